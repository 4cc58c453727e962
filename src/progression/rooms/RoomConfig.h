#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/RoomType.h"
#include "core/data/tables/SingletonDataAsset.h"
#include "progression/rooms/RoomItem.h"

namespace Rooms {

namespace Data {
// One room's decoration offer: its categories in button order (the first shows on entry) and the
// items of each category in browsing order.
struct RoomSetting {
    std::vector<RoomItemCategory> roomCategories;
    std::map<RoomItemCategory, std::vector<const RoomItem*>> roomItems;
};
}  // namespace Data

class RoomConfigAttribute : public ::Data::SingletonAttribute {
public:
    RoomConfigAttribute() : SingletonAttribute("SO/Room Config") {}
};

// The decoration offer of the four rooms. Item names resolve through the item loader; an unknown
// name throws when the asset is read.
class RoomConfig : public ::Data::SingletonDataAsset<RoomConfig, RoomConfigAttribute> {
public:
    RoomConfig() = default;
    Data::RoomSetting livingRoomSetting, kitchenSetting, bedroomSetting, bathroomSetting;

    void FromJson(const nlohmann::ordered_json& json);
    const std::map<RoomType, const Data::RoomSetting*>& RoomSettings();
    const Data::RoomSetting* TryGetRoomSetting(RoomType room);

private:
    std::map<RoomType, const Data::RoomSetting*> _roomSettings;
};

}  // namespace Rooms
