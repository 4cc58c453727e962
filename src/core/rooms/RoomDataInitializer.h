#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/RoomType.h"
#include "core/data/tables/SingletonDataAsset.h"
#include "core/rooms/RoomItemCategory.h"

namespace Rooms {

namespace Data {
struct RoomData;
}

class RoomDataInitializerAttribute : public ::Data::SingletonAttribute {
public:
    RoomDataInitializerAttribute() : SingletonAttribute("SO/Room Data Initializer") {}
};

// The new-game default item of every slot, by room and category (item names; the item loader of the
// decoration layer resolves them).
class RoomDataInitializer
    : public ::Data::SingletonDataAsset<RoomDataInitializer, RoomDataInitializerAttribute> {
public:
    RoomDataInitializer() = default;
    using RoomItemDict = std::map<Data::RoomItemCategory, std::string>;
    std::map<RoomType, RoomItemDict> roomDataInfoDict;

    // {"LivingRoom": {"Wall": "name", ...}, ...}; unknown room or category names throw.
    void FromJson(const nlohmann::ordered_json& json);

    // None when the room has no default table.
    std::unique_ptr<Data::RoomData> CreateRoomData(RoomType room) const;
};

// Names of the enumerations as the content files spell them; nullopt-like -1 for an unknown name.
int RoomTypeFromName(const std::string& name);
int RoomItemCategoryFromName(const std::string& name);
const char* ToString(RoomType room);
const char* ToString(Data::RoomItemCategory category);

}  // namespace Rooms
