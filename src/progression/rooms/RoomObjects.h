#pragma once
#include <map>
#include <string>

#include "core/OwnedSubscriptions.h"
#include "core/RoomType.h"
#include "core/rooms/RoomItemCategory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Rooms {

class RoomItemObject;
namespace Data {
struct RoomItem;
}

// Put on every instance a category object makes: the item it shows.
class RoomItemIdentifier : public engine::Component {
public:
    TIBBELOT_CLONEABLE(RoomItemIdentifier)
    std::string itemName;
};

// One slot of a room: shows exactly one item instance at a time, made on first use and reused.
class RoomCategoryObject : public engine::Component {
public:
    TIBBELOT_CLONEABLE(RoomCategoryObject)
    Data::RoomItemCategory roomItemCategory = Data::RoomItemCategory::Etc;

    bool IsInitialized() const { return _isInitialized; }
    void Initialize(const Data::RoomItem* item);
    void SetRoomItem(const Data::RoomItem* item);
    const Data::RoomItem* GetCurrentRoomItem() const { return _currentRoomItem; }
    // The instance of the item, made under this slot on first use.
    engine::GameObject* GetRoomItemObject(const Data::RoomItem* item);
    engine::GameObject* ActivatedRoomItemObject() const { return _activated.Get(); }
    void DisableAllChildren();
    void DestroyAllChildren();
    size_t PoolSize() const { return _itemPool.size(); }

private:
    std::map<const Data::RoomItem*, engine::Ref<engine::GameObject>> _itemPool;
    const Data::RoomItem* _currentRoomItem = nullptr;
    engine::Ref<engine::GameObject> _activated;
    bool _isInitialized = false;
};

// One room: its slots follow the save record's items of that room.
class RoomObject : public engine::Component {
public:
    TIBBELOT_CLONEABLE(RoomObject)
    std::map<Data::RoomItemCategory, engine::Ref<RoomCategoryObject>> categoryObjects;

    void Initialize(RoomType room);
    bool IsInitialized() const { return _isInitialized; }
    RoomType RType() const { return _rType; }
    void SetRoomItem(const Data::RoomItem* item);
    const Data::RoomItem* GetCurrentRoomItem(Data::RoomItemCategory category) const;
    // The item object of the instance shown (added when the instance has none); nullptr, logged,
    // without a registered category object.
    RoomItemObject* GetRoomItemObject(Data::RoomItemCategory category) const;

    // The record subscriptions end with the room object.
    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    RoomCategoryObject* Find(Data::RoomItemCategory category) const;
    void ShowNamed(Data::RoomItemCategory category, const std::string& name);

    core::OwnedSubscriptions _subscriptions;
    RoomType _rType = RoomType::LivingRoom;
    bool _isInitialized = false;
};

// Builds an item's model under a parent: its sprite parts, named points, tag and touch part.
engine::GameObject* InstantiateModel(const Data::RoomItem& item, engine::GameObject* parent, RoomType room);

}  // namespace Rooms
