/*
 * Keeps room visuals in step with the save record: one component swaps a model's sprites for the
 * colour variant and for day or night, the other rebuilds a copy of a slot's saved item. Both
 * subscribe once in Initialize, then apply the stored value themselves. For sprites, a variant
 * index becomes a set of texture names held in a member, and those names are resolved again
 * whenever the variant or the sleep state changes. The callbacks capture this, so OnDestroy has to
 * dispose the subscriptions before the component goes.
 */
#include "progression/rooms/RoomTextureChanger.h"

#include "core/Logger.h"
#include "core/data/CharacterData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/rooms/RoomItemLoader.h"
#include "progression/rooms/RoomObjects.h"

using CustomLogger::Logger;

namespace Rooms {

void RoomTextureChanger::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _subscriptions.Add(::Data::StaticData::Character().CareData.SubscribeIsSleep([this](const bool& sleep) {
        _isSleep = sleep;
        SetTextures();
    }));
    if (itemName.empty()) return;
    auto& record = ::Data::StaticData::Room();
    if (record._roomData && record._roomData->contains(roomType)) {
        _subscriptions.Add(record.SubscribeSubTextureInfo(
            roomType, itemCategory,
            Data::RoomSaveData::IndexAdded([this](const auto& e) { ApplyIndex(e.Value); })));
        _subscriptions.Add(record.SubscribeSubTextureInfo(
            roomType, itemCategory,
            Data::RoomSaveData::IndexReplaced([this](const auto& e) { ApplyIndex(e.NewValue); })));
    }
    // No room data gives -1, and a negative index falls back to variant 0, so a model without a
    // stored choice still gets its first look.
    const int stored = record._roomData ? record.GetCurrentSubTextureIdx(roomType, itemCategory) : -1;
    ApplyIndex(stored < 0 ? 0 : stored);
}

void RoomTextureChanger::ApplyIndex(int index) {
    const Data::RoomItem* item = RoomItemLoader::Instance().GetRoomItem(itemName);
    if (!item || !item->ExistSubTexture()) return;
    // Each model follows the slot's index within its own variants; others leave it as it is.
    if (index < 0 || index >= static_cast<int>(item->roomSubTextureInfos.size())) return;
    // With two variants, index 1 passes the check above and is applied, while index 2 returns
    // early and keeps the present sprites.
    ApplyTextures(&item->roomSubTextureInfos[static_cast<size_t>(index)].roomTextureInfos);
}

void RoomTextureChanger::ApplyTextures(const std::map<RoomTextureType, RoomTextureInfo>* infos) {
    if (!infos) {
        Logger::LogError("Texture info is null.", GetGameObject());
        return;
    }
    // Copied into the member so that a later sleep change can pick day or night names without
    // looking the item up again.
    _roomSubTextureInfos = *infos;
    SetTextures();
}

void RoomTextureChanger::SetTextures() {
    for (const auto& [type, info] : _roomSubTextureInfos) {
        if (type == RoomTextureType::None) {
            Logger::LogWarning("Room texture type is none.", GetGameObject());
            continue;
        }
        // The list is searched in order, so if two entries share a key only the first one receives
        // sprites.
        auto it = std::find_if(targetRendererDict.begin(), targetRendererDict.end(),
                               [type = type](const RoomRenderers& r) { return r.key == type; });
        if (it == targetRendererDict.end() || it->value.empty()) {
            Logger::LogError("Target renderer not found.", GetGameObject());
            continue;
        }
        // The night name needs both sleep and the info's own flag; a part without a night look
        // keeps its day texture while the pet sleeps.
        const std::string& name = _isSleep && info.isUseNightTexture ? info.nightTexture : info.dayTexture;
        for (const auto& ref : it->value) {
            engine::SpriteRenderer* renderer = ref.Get();
            if (!renderer) {
                Logger::LogError("Target renderer not found.", GetGameObject());
                continue;
            }
            // Fetched again for each renderer because SetSprite takes the pointer over by move. A
            // missing sprite is logged and leaves that renderer's current one in place.
            auto sprite = name.empty() ? nullptr : engine::SpriteRegistry::Get(name);
            if (!sprite) {
                Logger::LogError("Texture is null.", GetGameObject());
                continue;
            }
            renderer->SetSprite(std::move(sprite));
        }
    }
}

// ---- SpawnSelectedRoomItem ----

void SpawnSelectedRoomItem::Initialize() {
    if (_isInitialized) return;
    // Set before the record is checked, so the room's data must be loaded by the first call; later
    // calls return at once.
    _isInitialized = true;
    auto& record = ::Data::StaticData::Room();
    if (!record._roomData || !record._roomData->contains(roomType)) return;
    _subscriptions.Add(
        record.Subscribe(roomType, roomItemCategory,
                         Data::RoomSaveData::ItemReplaced([this](const auto& e) { Spawn(e.NewValue); })));
    if (auto name = record.GetCurrentRoomItem(roomType, roomItemCategory)) Spawn(*name);
}

namespace {
void SetLayerRecursively(engine::GameObject* g, int layer) {
    g->SetLayer(layer);
    for (size_t i = 0; i < g->ChildCount(); ++i) SetLayerRecursively(g->GetChild(i), layer);
}
}  // namespace

void SpawnSelectedRoomItem::Spawn(const std::string& name) {
    engine::GameObject* parent = spawnParent.Get();
    if (!parent) {
        Logger::LogError("spawnParent가 null입니다", GetGameObject());
        return;
    }
    // The old copy goes before the new name is looked up, so an unknown name leaves nothing
    // mirrored. A missing parent returns earlier and keeps the old copy.
    if (auto* previous = _spawnObject.Get()) engine::Destroy(previous);
    _spawnObject.Reset();
    const Data::RoomItem* item = RoomItemLoader::Instance().GetRoomItem(name);
    if (!item) {
        Logger::LogError("roomItem이 null입니다", GetGameObject());
        return;
    }
    engine::GameObject* copy = InstantiateModel(*item, parent, roomType);
    auto custom = spawnPositionCustomize.find(name);
    // Applied after the model is built, replacing its local position; items without an entry stay
    // where InstantiateModel put them.
    if (custom != spawnPositionCustomize.end()) copy->GetTransform()->SetLocalPosition(custom->second);
    SetLayerRecursively(copy, spawnObjectLayer);
    _spawnObject = copy;
}

}  // namespace Rooms
