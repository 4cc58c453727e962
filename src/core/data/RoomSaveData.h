#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/RoomType.h"
#include "core/data/ISavable.h"
#include "core/rooms/RoomItemCategory.h"
#include "platform/engine/rx/ReactiveDictionary.h"
#include "platform/engine/rx/Subscription.h"

namespace Rooms::Data {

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

    // Replaces the slot's name (a replace event, also for the same name) or adds it (an add event).
    void SetRoomItem(RoomItemCategory category, const std::string& itemName);
    // Sets the name only when the slot has one.
    void ReplaceItem(RoomItemCategory category, const std::string& itemName);
};

// Room decoration (save id "RoomSaveData"): the owned items and each room's slots. A new game gets its
// rooms from the default items in OnLoaded; the constructor has no room table.
class RoomSaveData : public core::Savable<RoomSaveData> {
public:
    static constexpr std::string_view TypeName = "Rooms.Data.RoomSaveData";
    static constexpr std::string_view SaveId = "RoomSaveData";

    using ItemAdded =
        std::function<void(const engine::rx::DictionaryAddEvent<RoomItemCategory, std::string>&)>;
    using ItemReplaced =
        std::function<void(const engine::rx::DictionaryReplaceEvent<RoomItemCategory, std::string>&)>;
    using ItemRemoved =
        std::function<void(const engine::rx::DictionaryRemoveEvent<RoomItemCategory, std::string>&)>;
    using IndexAdded = std::function<void(const engine::rx::DictionaryAddEvent<RoomItemCategory, int>&)>;
    using IndexReplaced =
        std::function<void(const engine::rx::DictionaryReplaceEvent<RoomItemCategory, int>&)>;
    using IndexRemoved = std::function<void(const engine::rx::DictionaryRemoveEvent<RoomItemCategory, int>&)>;

    std::set<std::string> _ownedRoomItems;
    std::optional<std::map<RoomType, RoomData>> _roomData;

    template <class V>
    void VisitFields(V& v) {
        v("_ownedRoomItems", _ownedRoomItems);
        v("_roomData", _roomData);
    }

    void Init() override {}
    // Without a room table (a new game, or a record saved without one) the four default rooms are made
    // and their items are added to the owned ones, which are kept.
    void OnLoaded() override;

    // The slot's saved item name; nullopt (logged) when the room table, the room or the slot is missing.
    std::optional<std::string> GetCurrentRoomItem(RoomType room, RoomItemCategory category) const;
    // Makes the item the slot's saved item and saves the record.
    void ChangeRoomItem(RoomType room, RoomItemCategory category, const std::string& itemName);
    // Owns the name and saves the record (also when nothing changed); true when it was new.
    bool AddRoomItem(const std::string& itemName);
    bool IsAlreadyOwned(const std::string& roomItemName) const {
        return _ownedRoomItems.contains(roomItemName);
    }
    void ChangeSubTextureInfo(RoomType room, RoomItemCategory category, int index);
    // The slot's stored colour-variant index; -1 when none is stored.
    int GetCurrentSubTextureIdx(RoomType room, RoomItemCategory category) const;

    // The slot's add, replace and remove events of the saved item (empty, logged, for an absent room or
    // no action).
    engine::rx::Subscription Subscribe(RoomType room, RoomItemCategory category, ItemAdded onAdd);
    engine::rx::Subscription Subscribe(RoomType room, RoomItemCategory category, ItemReplaced onReplace);
    engine::rx::Subscription Subscribe(RoomType room, RoomItemCategory category, ItemRemoved onRemove);
    engine::rx::Subscription SubscribeSubTextureInfo(RoomType room, RoomItemCategory category,
                                                     IndexAdded onAdd);
    engine::rx::Subscription SubscribeSubTextureInfo(RoomType room, RoomItemCategory category,
                                                     IndexReplaced onReplace);
    engine::rx::Subscription SubscribeSubTextureInfo(RoomType room, RoomItemCategory category,
                                                     IndexRemoved onRemove);

    // The four default rooms, LivingRoom, Kitchen, Bedroom, Bathroom.
    static std::map<RoomType, RoomData> CreateInitializedRoomData();

private:
    RoomData* FindRoom(RoomType room);
    const RoomData* FindRoom(RoomType room) const;
    void Save() const;
};

}  // namespace Rooms::Data
