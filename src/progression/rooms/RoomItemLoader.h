#pragma once
#include <map>
#include <string>

#include "core/data/tables/SingletonDataAsset.h"
#include "progression/rooms/RoomItem.h"

namespace Rooms {

class RoomItemLoaderAttribute : public ::Data::SingletonAttribute {
public:
    RoomItemLoaderAttribute() : SingletonAttribute("SO/Room Item Loader") {}
};

// Every decoration item by name; every item a save record may name is registered here.
class RoomItemLoader : public ::Data::SingletonDataAsset<RoomItemLoader, RoomItemLoaderAttribute> {
public:
    RoomItemLoader() = default;
    std::map<std::string, Data::RoomItem> roomItems;

    void FromJson(const nlohmann::ordered_json& json);
    // nullptr when the name is not registered.
    const Data::RoomItem* GetRoomItem(const std::string& name) const;
};

}  // namespace Rooms
