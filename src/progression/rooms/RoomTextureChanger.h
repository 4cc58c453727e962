#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/OwnedSubscriptions.h"
#include "core/RoomType.h"
#include "core/rooms/RoomItemCategory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "progression/rooms/RoomItem.h"

namespace engine {
class SpriteRenderer;
}

namespace Rooms {

struct RoomRenderers {
    RoomTextureType key = RoomTextureType::None;
    std::vector<engine::Ref<engine::SpriteRenderer>> value;
};

// On an item model whose sprites follow the slot's colour variant and the pet's sleep (night looks).
class RoomTextureChanger : public engine::Component {
public:
    TIBBELOT_CLONEABLE(RoomTextureChanger)
    RoomType roomType = RoomType::LivingRoom;
    Data::RoomItemCategory itemCategory = Data::RoomItemCategory::Etc;
    std::string itemName;
    std::vector<RoomRenderers> targetRendererDict;

    // Starts following sleep and the slot's variant, and applies them; once.
    void Initialize();
    void OnDestroy() override { _subscriptions.Dispose(); }
    bool IsSleep() const { return _isSleep; }

private:
    void ApplyIndex(int index);
    void ApplyTextures(const std::map<RoomTextureType, RoomTextureInfo>* infos);
    void SetTextures();

    std::map<RoomTextureType, RoomTextureInfo> _roomSubTextureInfos;
    bool _isSleep = false;
    bool _isInitialized = false;
    core::OwnedSubscriptions _subscriptions;
};

// Mirrors a slot's saved item elsewhere (a copy of its model under spawnParent), following Select and Buy.
class SpawnSelectedRoomItem : public engine::Component {
public:
    TIBBELOT_CLONEABLE(SpawnSelectedRoomItem)
    RoomType roomType = RoomType::LivingRoom;
    Data::RoomItemCategory roomItemCategory = Data::RoomItemCategory::Etc;
    engine::Ref<engine::GameObject> spawnParent;
    int spawnObjectLayer = 0;
    std::map<std::string, glm::vec3> spawnPositionCustomize;

    void Initialize();
    void OnDestroy() override { _subscriptions.Dispose(); }
    engine::GameObject* SpawnObject() const { return _spawnObject.Get(); }

private:
    void Spawn(const std::string& name);

    engine::Ref<engine::GameObject> _spawnObject;
    core::OwnedSubscriptions _subscriptions;
    bool _isInitialized = false;
};

}  // namespace Rooms
