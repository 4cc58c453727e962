/*
 * Builds the game objects of room items and keeps a room's slots in step with its save record.
 * RoomObject::Initialize reads the record, fills the slots and subscribes to later changes, which
 * arrive as names and are looked up in RoomItemLoader. A RoomCategoryObject builds a model on
 * first use, pools it and from then on switches it on and off. RoomObject::SetRoomItem takes an
 * item directly and leaves the record alone, so an item can be shown without being saved.
 */
#include "progression/rooms/RoomObjects.h"

#include "core/Logger.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "core/rooms/RoomItemObject.h"
#include "pet/BathroomTouch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/rooms/RoomItemLoader.h"
#include "progression/rooms/RoomTextureChanger.h"

using CustomLogger::Logger;

namespace Rooms {

using Data::RoomItem;
using Data::RoomItemCategory;

// The root carries the tag, touch and variant components, and each part and named point becomes a
// child of it.
engine::GameObject* InstantiateModel(const RoomItem& item, engine::GameObject* parent, RoomType room) {
    const auto& model = item.item;
    auto* root = engine::GameObject::Create(item.itemName, parent);
    root->GetTransform()->SetLocalPosition(model.position);
    if (!model.tag.empty()) root->SetTag(model.tag);
    RoomTextureChanger* changer = nullptr;
    // Without variants the changer stays null, and the parts below keep their own sprites.
    if (item.ExistSubTexture()) {
        changer = root->AddComponent<RoomTextureChanger>();
        changer->roomType = room;
        changer->itemCategory = item.roomItemCategory;
        changer->itemName = item.itemName;
    }
    for (const auto& part : model.parts) {
        auto* g = engine::GameObject::Create(part.name, root);
        g->GetTransform()->SetLocalPosition(part.position);
        g->GetTransform()->SetLocalScale({part.scale.x, part.scale.y, 1.f});
        auto* sr = g->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::SpriteRegistry::Get(part.sprite));
        sr->SetSortingOrder(part.order);
        if (changer && part.textureType != RoomTextureType::None) {
            // Renderers are grouped by texture type: parts typed Wall, Door, Wall give two
            // entries, Wall with two renderers and Door with one.
            auto it = std::find_if(changer->targetRendererDict.begin(), changer->targetRendererDict.end(),
                                   [&](const RoomRenderers& r) { return r.key == part.textureType; });
            if (it == changer->targetRendererDict.end())
                it = changer->targetRendererDict.insert(changer->targetRendererDict.end(),
                                                        RoomRenderers{part.textureType, {}});
            it->value.emplace_back(sr);
        }
    }
    // Models without points get no RoomItemObject here; RoomObject::GetRoomItemObject adds one
    // when asked.
    if (!model.points.empty()) {
        auto* exposed = root->AddComponent<RoomItemObject>();
        for (const auto& [name, at] : model.points) {
            auto* point = engine::GameObject::Create(name, root);
            point->GetTransform()->SetLocalPosition(at);
            exposed->SetCustomObject(name, point);
        }
    }
    if (!model.touch.empty()) {
        auto* collider = root->AddComponent<engine::BoxCollider>();
        collider->SetSize(model.touchSize);
        if (model.touch == "Bathtub")
            root->AddComponent<Bathtub>();
        else if (model.touch == "Toilet")
            root->AddComponent<Toilet>();
    }
    // Runs after the part loop, so the changer starts with complete renderer lists.
    if (changer) changer->Initialize();
    return root;
}

// ---- RoomCategoryObject ----

void RoomCategoryObject::Initialize(const RoomItem* item) {
    // Only the first call counts; a later one is ignored even with a different item, so changes go
    // through SetRoomItem.
    if (_isInitialized) return;
    // Must be set before the next call, since SetRoomItem does nothing on an uninitialised slot.
    _isInitialized = true;
    SetRoomItem(item);
}

void RoomCategoryObject::SetRoomItem(const RoomItem* item) {
    if (!_isInitialized || !item) return;
    // A mismatch leaves the slot's current item and object as they were.
    if (item->roomItemCategory != roomItemCategory) {
        Logger::LogError("Room item category not match.", GetGameObject());
        return;
    }
    _currentRoomItem = item;
    // Also hides what the scene placed under the slot, which the pool does not know about. The new
    // object is switched on after this, or it would be hidden too.
    DisableAllChildren();
    if (auto* previous = _activated.Get()) previous->SetActive(false);
    engine::GameObject* instance = GetRoomItemObject(item);
    _activated = instance;
    if (instance) instance->SetActive(true);
}

// Pools by item address. Showing A, then B, then A again builds two models, and the third call
// returns the first one.
engine::GameObject* RoomCategoryObject::GetRoomItemObject(const RoomItem* item) {
    if (!item) return nullptr;
    auto it = _itemPool.find(item);
    // A pooled reference can have gone empty; the model is then built again and replaces the stale
    // entry.
    if (it != _itemPool.end() && it->second) return it->second.Get();
    // The room comes from the hierarchy above the slot; a slot with no RoomObject above it counts
    // as LivingRoom.
    const auto* room = GetGameObject()->GetComponentInParent<RoomObject>();
    engine::GameObject* instance =
        InstantiateModel(*item, GetGameObject(), room ? room->RType() : RoomType::LivingRoom);
    auto* id = instance->GetComponent<RoomItemIdentifier>();
    if (!id) id = instance->AddComponent<RoomItemIdentifier>();
    id->itemName = item->itemName;
    _itemPool[item] = instance;
    return instance;
}

void RoomCategoryObject::DisableAllChildren() {
    for (size_t i = 0; i < GetGameObject()->ChildCount(); ++i) GetGameObject()->GetChild(i)->SetActive(false);
}

void RoomCategoryObject::DestroyAllChildren() {
    for (size_t i = 0; i < GetGameObject()->ChildCount(); ++i) engine::Destroy(GetGameObject()->GetChild(i));
}

// ---- RoomObject ----

void RoomObject::Initialize(RoomType room) {
    // Keeps a second call from subscribing every slot twice.
    if (_isInitialized) return;
    // Must come before the slots are filled, because building a model reads RType() to tell the
    // texture changer its room.
    _rType = room;
    categoryObjects.clear();
    auto& record = ::Data::StaticData::Room();
    for (RoomCategoryObject* slot : GetGameObject()->GetComponentsInChildren<RoomCategoryObject>()) {
        const RoomItemCategory category = slot->roomItemCategory;
        // A slot with no saved item is also left out of categoryObjects and gets no subscriptions,
        // so Find reports it as missing.
        const auto name = record.GetCurrentRoomItem(room, category);
        if (!name) continue;  // the slot keeps what the scene placed under it
        const RoomItem* item = RoomItemLoader::Instance().GetRoomItem(*name);
        if (!item) {
            Logger::LogError("Room item \"" + *name + "\" is not known; the slot keeps what it shows.",
                             slot->GetGameObject());
        } else if (!slot->IsInitialized()) {
            slot->Initialize(item);
        }
        // Reached for an unknown item too: the slot stays uninitialised but is registered and
        // subscribed, and ShowNamed initialises it once a known name arrives.
        categoryObjects[category] = slot;
        // The handlers use this object, so their subscriptions are kept in its own _subscriptions.
        // The category is captured by copy because it ends with the loop pass.
        _subscriptions.Add(
            record.Subscribe(room, category, Data::RoomSaveData::ItemAdded([this, category](const auto& e) {
                                 ShowNamed(category, e.Value);
                             })));
        _subscriptions.Add(record.Subscribe(room, category,
                                            Data::RoomSaveData::ItemReplaced([this, category](const auto& e) {
                                                ShowNamed(category, e.NewValue);
                                            })));
        // A removal is only logged; the slot goes on showing its last item.
        _subscriptions.Add(record.Subscribe(room, category, Data::RoomSaveData::ItemRemoved([](const auto&) {
                                                Logger::LogWarning("Room item removed.");
                                            })));
    }
    _isInitialized = true;
}

void RoomObject::ShowNamed(RoomItemCategory category, const std::string& name) {
    const RoomItem* item = RoomItemLoader::Instance().GetRoomItem(name);
    if (!item) {
        Logger::LogError("Room item \"" + name + "\" is not known; the slot keeps what it shows.",
                         GetGameObject());
        return;
    }
    if (RoomCategoryObject* slot = Find(category)) {
        // SetRoomItem would ignore an uninitialised slot, so the first known item has to go
        // through Initialize.
        if (!slot->IsInitialized())
            slot->Initialize(item);
        else
            slot->SetRoomItem(item);
    }
}

// An unregistered category and a slot whose reference has gone empty are treated alike: an error
// is logged and nullptr returned. Before Initialize, every lookup ends this way.
RoomCategoryObject* RoomObject::Find(RoomItemCategory category) const {
    auto it = categoryObjects.find(category);
    RoomCategoryObject* slot = it == categoryObjects.end() ? nullptr : it->second.Get();
    if (!slot) Logger::LogError("Room category object not found.", GetGameObject());
    return slot;
}

void RoomObject::SetRoomItem(const RoomItem* item) {
    if (!item) return;
    // The slot is chosen by the item's own category, so callers do not name one.
    if (RoomCategoryObject* slot = Find(item->roomItemCategory)) {
        if (!slot->IsInitialized())
            slot->Initialize(item);
        else
            slot->SetRoomItem(item);
    }
}

// Gives the item last set on the slot, which can differ from the saved one after SetRoomItem.
const RoomItem* RoomObject::GetCurrentRoomItem(RoomItemCategory category) const {
    RoomCategoryObject* slot = Find(category);
    return slot ? slot->GetCurrentRoomItem() : nullptr;
}

RoomItemObject* RoomObject::GetRoomItemObject(RoomItemCategory category) const {
    RoomCategoryObject* slot = Find(category);
    if (!slot) return nullptr;
    engine::GameObject* shown = slot->ActivatedRoomItemObject();
    if (!shown) return nullptr;
    auto* exposed = shown->GetComponent<RoomItemObject>();
    // Added on demand, so nullptr means no slot or nothing shown, not a model without points. The
    // component stays on the pooled object for later calls.
    return exposed ? exposed : shown->AddComponent<RoomItemObject>();
}

}  // namespace Rooms
