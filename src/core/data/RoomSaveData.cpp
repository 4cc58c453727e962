/*
 * Holds which item and which sub-texture each room shows per category, and which items the player
 * owns. OnLoaded fills in default rooms when the record has none; after that the lookups go
 * through FindRoom, whose null result the callers log and turn into an empty answer.
 * ChangeRoomItem, ChangeSubTextureInfo and AddRoomItem save the record themselves, while the
 * RoomData setters only change memory. Interested code follows a single category of a room through
 * the Subscribe overloads generated at the end.
 */
#include "core/data/RoomSaveData.h"

#include "core/Logger.h"
#include "core/data/SaveNLoadManager.h"
#include "core/rooms/RoomDataInitializer.h"

using CustomLogger::Logger;

namespace Rooms::Data {

void RoomData::SetRoomItem(RoomItemCategory category, const std::string& itemName) {
    roomItems.Set(category, itemName);
}

void RoomData::ReplaceItem(RoomItemCategory category, const std::string& itemName) {
    // Unlike SetRoomItem, this never adds a category: one the room does not have yet is left out
    // silently.
    if (roomItems.ContainsKey(category)) roomItems.Set(category, itemName);
}

void RoomSaveData::OnLoaded() {
    if (!_roomData) {
        // Runs only for a record without a room table; stored rooms are kept as they are. The
        // items shown by default are also entered as owned, and a name already owned is not
        // entered twice.
        _roomData = CreateInitializedRoomData();
        // Owned items a record kept without its room table stay owned: only the defaults are added.
        for (const auto& [room, data] : *_roomData)
            for (const auto& [category, name] : data.roomItems) _ownedRoomItems.insert(name);
    }
    // selectedSubTextureInfo is never absent here: each RoomData is made with an empty one.
}

std::map<RoomType, RoomData> RoomSaveData::CreateInitializedRoomData() {
    std::map<RoomType, RoomData> rooms;
    const auto& initializer = RoomDataInitializer::Instance();
    // A room for which the initializer has no data is left out of the map, so FindRoom later
    // returns null for it.
    for (RoomType room : {RoomType::LivingRoom, RoomType::Kitchen, RoomType::Bedroom, RoomType::Bathroom})
        if (auto data = initializer.CreateRoomData(room)) rooms.emplace(room, std::move(*data));
    return rooms;
}

RoomData* RoomSaveData::FindRoom(RoomType room) {
    // as_const selects the const overload, which holds the only copy of the lookup; without it
    // this method would call itself. Casting the const away is allowed because this object is not
    // const here.
    return const_cast<RoomData*>(std::as_const(*this).FindRoom(room));
}

const RoomData* RoomSaveData::FindRoom(RoomType room) const {
    if (!_roomData) return nullptr;
    auto it = _roomData->find(room);
    return it == _roomData->end() ? nullptr : &it->second;
}

void RoomSaveData::Save() const {
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

std::optional<std::string> RoomSaveData::GetCurrentRoomItem(RoomType room, RoomItemCategory category) const {
    if (!_roomData) {
        Logger::LogError("Room data is null.");
        return std::nullopt;
    }
    const RoomData* data = FindRoom(room);
    if (!data) {
        Logger::LogError("Room not found.");
        return std::nullopt;
    }
    std::string name;
    // A category without an item is only a warning, while a missing table or room is an error; the
    // caller gets nullopt in each case.
    if (!data->roomItems.TryGetValue(category, name)) {
        Logger::LogWarning("Room item not found.");
        return std::nullopt;
    }
    return name;
}

void RoomSaveData::ChangeRoomItem(RoomType room, RoomItemCategory category, const std::string& itemName) {
    RoomData* data = FindRoom(room);
    if (!data) {
        Logger::LogError("Room not found.");
        return;
    }
    // Ownership is not checked here: the name is stored even if AddRoomItem never received it.
    data->SetRoomItem(category, itemName);
    Save();
}

bool RoomSaveData::AddRoomItem(const std::string& itemName) {
    // The second part of the insert result is false for an item already owned. The record is saved
    // in that case too.
    const bool added = _ownedRoomItems.insert(itemName).second;
    Save();
    return added;
}

void RoomSaveData::ChangeSubTextureInfo(RoomType room, RoomItemCategory category, int index) {
    RoomData* data = FindRoom(room);
    if (!data) {
        Logger::LogError("Room not found.");
        return;
    }
    data->selectedSubTextureInfo.Set(category, index);
    Save();
}

int RoomSaveData::GetCurrentSubTextureIdx(RoomType room, RoomItemCategory category) const {
    const RoomData* data = FindRoom(room);
    if (!data) {
        Logger::LogError("Room not found.");
        return -1;
    }
    int index = -1;
    // A category without a chosen sub-texture gives -1 without a log, since a room starts with
    // none chosen; a missing room gives the same -1 but logs an error.
    return data->selectedSubTextureInfo.TryGetValue(category, index) ? index : -1;
}

namespace {

template <class Event, class Action>
engine::rx::Subscription Follow(RoomItemCategory category, Action action,
                                const engine::rx::Observable<Event>& events) {
    if (!action) {
        Logger::LogError("Action is null.");
        return {};
    }
    // The dictionary reports changes of every category, so the wrapper passes on only those whose
    // key matches. It keeps its own copy of the category and the action, which therefore outlive
    // this call.
    return events.Subscribe([category, action = std::move(action)](const Event& e) {
        if (e.Key == category) action(e);
    });
}

}  // namespace

// Generates one subscribing method per event kind. The room is looked up once, when subscribing,
// and a missing room gives an empty subscription before the action is looked at.
#define TIBBELOT_ROOM_FOLLOW(Method, Action, Dict, Observe)                                                  \
    engine::rx::Subscription RoomSaveData::Method(RoomType room, RoomItemCategory category, Action action) { \
        const RoomData* d = FindRoom(room);                                                                  \
        if (!d) {                                                                                            \
            Logger::LogError("Room not found.");                                                             \
            return {};                                                                                       \
        }                                                                                                    \
        return Follow(category, std::move(action), d->Dict.Observe());                                       \
    }

// The action's type picks the overload, so the two method names cover three events each: added,
// replaced and removed. The first three follow the room's items, the last three its sub-texture
// indexes.
TIBBELOT_ROOM_FOLLOW(Subscribe, ItemAdded, roomItems, ObserveAdd)
TIBBELOT_ROOM_FOLLOW(Subscribe, ItemReplaced, roomItems, ObserveReplace)
TIBBELOT_ROOM_FOLLOW(Subscribe, ItemRemoved, roomItems, ObserveRemove)
TIBBELOT_ROOM_FOLLOW(SubscribeSubTextureInfo, IndexAdded, selectedSubTextureInfo, ObserveAdd)
TIBBELOT_ROOM_FOLLOW(SubscribeSubTextureInfo, IndexReplaced, selectedSubTextureInfo, ObserveReplace)
TIBBELOT_ROOM_FOLLOW(SubscribeSubTextureInfo, IndexRemoved, selectedSubTextureInfo, ObserveRemove)

#undef TIBBELOT_ROOM_FOLLOW

}  // namespace Rooms::Data
