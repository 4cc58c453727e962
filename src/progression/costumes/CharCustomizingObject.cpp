/*
 * Shows a character's equipped costumes as sprite objects attached to sockets, at most one per
 * slot. Initialize first loads the saved equipment and then subscribes to equip and unequip
 * events, which arrive at OnChanged and UnEquip. Names become items through Lookup, and Equip
 * builds the objects. The map of equipped items is the shared record of what hangs in each slot,
 * so whatever adds or removes a costume object updates it too.
 */
#include "progression/costumes/CharCustomizingObject.h"

#include "core/Logger.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/world/SpriteRenderer.h"

using CustomLogger::Logger;
using engine::GameObject;

namespace CharacterCustomizing {

namespace {
// A sprite 256 pixels wide covers one unit before the costume's scale is applied.
constexpr float kPixelsPerUnit = 256.f;
// Worn over the face, so glasses cover the eyes (drawn over the soap bubbles).
constexpr int kOverFaceOrder = 34;

engine::SpriteRenderer* AddPart(GameObject* parent, const char* name, const std::string& sprite, glm::vec3 at,
                                int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteRegistry::Get(sprite));
    sr->SetPixelsPerUnit(kPixelsPerUnit);
    sr->SetSortingOrder(order);
    return sr;
}
}  // namespace

void CharCustomizingObject::OnEnable() {
    Initialize();
}

// The callbacks capture this object, so their subscriptions must not outlive it.
void CharCustomizingObject::OnDestroy() {
    _subscriptions.clear();
}

// Enabling can happen repeatedly, and the flag keeps later calls from loading again and
// subscribing twice.
void CharCustomizingObject::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Load();
    auto subs = ::Data::StaticData::CharCustomizingData().SubscribeEquipData(
        characterType,
        [this](CharacterType, EquipType slot, const std::string& name) { OnChanged(slot, name); },
        [this](CharacterType, EquipType slot, const std::string&) { UnEquip(slot); });
    // The result may be empty, and then the object shows the saved items without following
    // changes. Otherwise the subscriptions are moved into the member to keep them alive.
    if (subs)
        for (auto& s : *subs) _subscriptions.push_back(std::move(s));
}

// Returns an item only if it also has a template, so callers need a single null check before
// Equip.
ItemPtr CharCustomizingObject::Lookup(const std::string& itemName) const {
    auto* loader = CharCustomizingDataLoader::Instance();
    ItemPtr item = loader ? loader->GetItemData(characterType, itemName) : nullptr;
    if (!item) {
        Logger::LogError("대응되는 Data가 없습니다", this);
        return nullptr;
    }
    if (!item->Prefab()) {
        Logger::LogError("prefab이 비어있습니다", this);
        return nullptr;
    }
    return item;
}

void CharCustomizingObject::Load() {
    auto pairs = ::Data::StaticData::CharCustomizingData().GetEquippedItem(characterType);
    if (!pairs) return;
    for (const auto& [slot, name] : *pairs) {
        if (name.empty()) {
            Logger::LogError(std::string(CharacterTypeName(characterType)) + " " + ToString(slot) +
                                 "에 대응되는 아이템이 없습니다",
                             this);
            continue;
        }
        // A name that cannot be resolved leaves its slot bare, and the remaining slots are still
        // loaded.
        if (ItemPtr item = Lookup(name)) Equip(slot, item);
    }
}

// Clears first, because Load touches only the slots named in the saved data and would leave a
// costume in a slot that is no longer used.
void CharCustomizingObject::ShowSaved() {
    UnEquipAll();
    Load();
}

void CharCustomizingObject::OnChanged(EquipType slot, const std::string& itemName) {
    if (itemName.empty()) {
        Logger::LogError("itemName이 비어있습니다", this);
        return;
    }
    ItemPtr item = Lookup(itemName);
    if (!item) return;
    // Equipping the same name again would destroy and rebuild an identical object, so it stops
    // here with a warning.
    if (ExistEquipItem(slot, itemName)) {
        Logger::LogWarning("이미 장착되어 있습니다", this);
        return;
    }
    Equip(slot, item);
}

// The socket and template are checked before the old costume is removed, so a failed call leaves
// the slot as it was.
void CharCustomizingObject::Equip(EquipType slot, const ItemPtr& item) {
    auto socket = customizingSocket.find(slot);
    if (socket == customizingSocket.end() || !socket->second) {
        Logger::LogError(std::string(ToString(slot)) + "에 해당하는 소켓이 없습니다", this);
        return;
    }
    if (!item || !item->Prefab()) return;
    if (auto it = _equipItems.find(slot); it != _equipItems.end()) {
        // Removed at once, so the old and new costume never hang in the same socket together.
        if (auto* shown = it->second.second.Get()) engine::DestroyImmediate(shown->GetGameObject());
        _equipItems.erase(it);
    }
    // The pointer returned by Prefab() is a temporary. The reference stays valid because the item,
    // which the caller holds, keeps its template alive.
    const CostumePrefab& prefab = *item->Prefab();
    GameObject* root = GameObject::Create(item->ItemName(), socket->second->GetGameObject());
    root->GetTransform()->SetLocalPosition(prefab.localPosition);
    root->GetTransform()->SetLocalEulerAngles(prefab.localEulerAngles);
    root->GetTransform()->SetLocalScale(prefab.localScale);
    // Both parts of one costume share this order. An accessory gets 34, any other slot 0.
    const int order = slot == EquipType::Accessory ? kOverFaceOrder : 0;
    AddPart(root, "Sprite", prefab.sprite, {0.f, 0.f, 0.f}, order);
    if (!prefab.secondSprite.empty())
        AddPart(root, "Second", prefab.secondSprite, prefab.secondOffset, order);
    // The marker gives the map something to refer to; the costume's root object is reached through
    // it when the slot is cleared.
    auto* marker = root->AddComponent<CharCustomizingItem>();
    _equipItems[slot] = {item->ItemName(), engine::Ref<CharCustomizingItem>(marker)};
}

// Clearing a slot that holds nothing only logs a warning.
void CharCustomizingObject::UnEquip(EquipType slot) {
    auto it = _equipItems.find(slot);
    if (it == _equipItems.end()) {
        Logger::LogWarning("장착되어 있지 않습니다", this);
        return;
    }
    if (auto* shown = it->second.second.Get()) engine::DestroyImmediate(shown->GetGameObject());
    _equipItems.erase(it);
}

void CharCustomizingObject::UnEquipAll() {
    for (auto& [slot, entry] : _equipItems)
        if (auto* shown = entry.second.Get()) engine::DestroyImmediate(shown->GetGameObject());
    // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
    _equipItems.clear();
}

bool CharCustomizingObject::ExistEquipItem(EquipType slot, const std::string& itemName) const {
    auto it = _equipItems.find(slot);
    return it != _equipItems.end() && it->second.first == itemName;
}

// Leaves out entries whose marker reference is empty, so the result names costumes that still have
// an object.
std::map<EquipType, std::string> CharCustomizingObject::Shown() const {
    std::map<EquipType, std::string> shown;
    for (const auto& [slot, entry] : _equipItems)
        if (entry.second) shown[slot] = entry.first;
    return shown;
}

}  // namespace CharacterCustomizing
