#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/RoomType.h"
#include "core/data/ISavable.h"
#include "platform/engine/rx/ReactiveDictionary.h"

namespace Rooms::Data {

enum class RoomItemCategory {
    Etc = 0,
    Wall = 1,
    Floor = 2,
    Cushion = 3,
    Props = 4,
    Refrigerator = 5,
    Sink = 6,
    DiningTable = 7,
    Lamp = 8,
    Bed = 9,
    WallNFloor = 10,
    Bathtub = 11,
    Toilet = 12,
};

// One room's decoration: the item name of each slot and the colour-variant index of each slot.
struct RoomData {
    engine::rx::ReactiveDictionary<RoomItemCategory, std::string> roomItems;
    RoomType roomType = RoomType::LivingRoom;
    engine::rx::ReactiveDictionary<RoomItemCategory, int> selectedSubTextureInfo;

    template <class V>
    void VisitFields(V& v) {
        v("roomItems", roomItems);
        v("roomType", roomType);
        v("selectedSubTextureInfo", selectedSubTextureInfo);
    }
};

// Room decoration (save id "RoomSaveData"): the owned items and each room's slots. A new game gets its
// rooms from the default items when the decoration layer loads them; the constructor has no room table.
class RoomSaveData : public core::Savable<RoomSaveData> {
public:
    static constexpr std::string_view TypeName = "Rooms.Data.RoomSaveData";
    static constexpr std::string_view SaveId = "RoomSaveData";

    std::set<std::string> _ownedRoomItems;
    std::optional<std::map<RoomType, RoomData>> _roomData;

    template <class V>
    void VisitFields(V& v) {
        v("_ownedRoomItems", _ownedRoomItems);
        v("_roomData", _roomData);
    }

    void Init() override {}
    void OnLoaded() override {}

    bool IsAlreadyOwned(const std::string& roomItemName) const {
        return _ownedRoomItems.contains(roomItemName);
    }
};

}  // namespace Rooms::Data
