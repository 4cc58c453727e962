/*
 * Reads the decoration offer of the four rooms from JSON and answers lookups by room. Category and
 * item names are resolved while reading, so later code works with enum values and item pointers
 * and meets no unknown names. The lookup table is built on first use and points into this object's
 * own settings.
 */
#include "progression/rooms/RoomConfig.h"

#include <stdexcept>

#include "core/rooms/RoomDataInitializer.h"
#include "progression/rooms/RoomItemLoader.h"

namespace Rooms {

namespace {

// Needs both "categories" and "items" in the JSON, since at() throws when a key is absent. Array
// order is kept, because it sets the order of buttons and of browsing.
Data::RoomSetting ReadSetting(const nlohmann::ordered_json& json, const std::string& room) {
    Data::RoomSetting setting;
    const auto& loader = RoomItemLoader::Instance();
    for (const auto& c : json.at("categories")) {
        const int category = RoomItemCategoryFromName(c.get<std::string>());
        if (category < 0) throw std::runtime_error("Room Config " + room + ": unknown category " + c.dump());
        setting.roomCategories.push_back(static_cast<Data::RoomItemCategory>(category));
    }
    for (const auto& [categoryName, names] : json.at("items").items()) {
        const int category = RoomItemCategoryFromName(categoryName);
        if (category < 0)
            throw std::runtime_error("Room Config " + room + ": unknown category " + categoryName);
        // The entry is created even when the category's array is empty, so a category can be
        // present with no items.
        auto& list = setting.roomItems[static_cast<Data::RoomItemCategory>(category)];
        for (const auto& n : names) {
            // The settings keep the loader's pointers and not copies, so the loader's items must
            // outlive this config.
            const auto* item = loader.GetRoomItem(n.get<std::string>());
            if (!item) throw std::runtime_error("Room Config " + room + ": unknown item " + n.dump());
            list.push_back(item);
        }
    }
    return setting;
}

}  // namespace

void RoomConfig::FromJson(const nlohmann::ordered_json& json) {
    // Emptied so that the next RoomSettings call builds the table again.
    _roomSettings.clear();
    livingRoomSetting = ReadSetting(json.at("livingRoomSetting"), "livingRoomSetting");
    kitchenSetting = ReadSetting(json.at("kitchenSetting"), "kitchenSetting");
    bedroomSetting = ReadSetting(json.at("bedroomSetting"), "bedroomSetting");
    bathroomSetting = ReadSetting(json.at("bathroomSetting"), "bathroomSetting");
}

const std::map<RoomType, const Data::RoomSetting*>& RoomConfig::RoomSettings() {
    if (_roomSettings.empty())
        _roomSettings = {{RoomType::LivingRoom, &livingRoomSetting},
                         {RoomType::Kitchen, &kitchenSetting},
                         {RoomType::Bedroom, &bedroomSetting},
                         {RoomType::Bathroom, &bathroomSetting}};
    return _roomSettings;
}

// Gives null for a room outside the four, which callers must check.
const Data::RoomSetting* RoomConfig::TryGetRoomSetting(RoomType room) {
    const auto& settings = RoomSettings();
    auto it = settings.find(room);
    return it == settings.end() ? nullptr : it->second;
}

}  // namespace Rooms
