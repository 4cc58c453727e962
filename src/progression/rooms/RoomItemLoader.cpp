/*
 * Fills and searches the item table; returned pointers lead into the map, so loading again makes
 * earlier ones invalid.
 */
#include "progression/rooms/RoomItemLoader.h"

namespace Rooms {

void RoomItemLoader::FromJson(const nlohmann::ordered_json& json) {
    roomItems.clear();
    for (const auto& [name, item] : json.at("items").items())
        roomItems.emplace(name, Data::RoomItem::FromJson(name, item));
}

const Data::RoomItem* RoomItemLoader::GetRoomItem(const std::string& name) const {
    auto it = roomItems.find(name);
    return it == roomItems.end() ? nullptr : &it->second;
}

}  // namespace Rooms
