// UIManager's floating items over the pet: their templates, pools and anchors.
#include <algorithm>

#include "core/EvolutionViewState.h"
#include "core/Logger.h"
#include "pet/CareBubble.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "ui/MiniGameBubble.h"
#include "ui/PopupLook.h"
#include "ui/UIManager.h"

using engine::GameObject;

namespace {
// Over the pet and the room's furniture alike.
constexpr int kBubbleOrder = 60;

// Creates a child that draws one sprite. A higher order draws over a lower one, and fewer pixels
// per unit make the sprite larger in the world.
engine::SpriteRenderer* SpriteChild(GameObject* parent, const char* name, const char* sprite, glm::vec3 at,
                                    int order,
                                    float pixelsPerUnit = engine::SpriteRenderer::kDefaultPixelsPerUnit) {
    auto* g = GameObject::Create(name, parent);
    g->GetTransform()->SetLocalPosition(at);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(engine::SpriteRegistry::Get(sprite));
    sr->SetSortingOrder(order);
    sr->SetPixelsPerUnit(pixelsPerUnit);
    return sr;
}

// A speech bubble with an icon in it; the bubble's tail points down at the pet.
template <class T>
T* BubbleTemplate(GameObject* parent, const char* name, const char* iconSprite, FloatingUIItemType type) {
    auto* root = GameObject::Create(name, parent);
    auto* bubbleTr = GameObject::Create("Bubble", root);
    // The bubble stands on its tail, the anchor point.
    bubbleTr->GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
    auto* art = GameObject::Create("Art", bubbleTr);
    // The art is raised by 0.55 while its parent stays at the origin, so scaling or turning the
    // parent pivots on the tail and not on the middle of the picture.
    art->GetTransform()->SetLocalPosition({0.f, 0.55f, 0.f});
    SpriteChild(art, "back", "bubble", {0.f, 0.f, 0.f}, kBubbleOrder);
    // The icon is kept in front of the bubble by the next sorting order, 61 over 60, and by a
    // small step in depth.
    auto* icon = SpriteChild(art, "icon", iconSprite, {0.f, 0.1f, -0.01f}, kBubbleOrder + 1);
    // The component is filled in as a plain value first and then handed to AddComponent.
    T item;
    item.ItemType = type;
    item.isLookAtCamera = true;
    item.isMaintainWorldScale = true;
    item.constantWorldScale = glm::vec3(0.075f);
    // Settled at compile time, so a bubble type without BubbleTr and BubbleIcon can use this
    // template too.
    if constexpr (std::is_same_v<T, CareBubble>) {
        item.BubbleTr.Reset(bubbleTr->GetTransform());
        item.BubbleIcon.Reset(icon);
    }
    return root->AddComponent<T>(item);
}
}  // namespace

// Builds the parent for pooled items and one template for each of three item types. It has to run
// before CreateFloatingUIItemPools, which makes pools just for the types it finds in
// FloatingUIItemTemplates.
void UIManager::BuildFloatingUIItems() {
    GameObject* go = GetGameObject();
    auto* pool = PopupLook::Node("UIObjectPool", go);
    PopupLook::Stretch(pool->GetComponent<engine::RectTransform>());
    UIObjectPool.Reset(pool->GetComponent<engine::RectTransform>());
    auto* templates = GameObject::Create("FloatingUIItemTemplates", go);
    // The inactive parent keeps the templates themselves from showing; copies are made under
    // UIObjectPool instead.
    templates->SetActive(false);

    FloatingUIItemTemplates[FloatingUIItemType::CareBubble].Reset(
        BubbleTemplate<CareBubble>(templates, "CareBubble", "Heart2", FloatingUIItemType::CareBubble));
    auto* mini = BubbleTemplate<MiniGameBubble>(templates, "MiniGameBubble", "talk_minigame",
                                                FloatingUIItemType::MiniGameBubble);
    // The whole bubble takes the tap, so a tap on it never pets the pet behind it.
    auto* collider = mini->GetGameObject()->AddComponent<engine::BoxCollider>();
    // The centre matches the raised art, not the tail. The box reaches from -0.8 to 0.8 across and
    // from -0.15 to 1.25 in height.
    collider->SetCenter({0.f, 0.55f, 0.f});
    collider->SetSize({1.6f, 1.4f, 0.2f});
    FloatingUIItemTemplates[FloatingUIItemType::MiniGameBubble].Reset(mini);

    auto* sleepy = GameObject::Create("SleepyEffect", templates);
    SleepyEffect effect;
    effect.ItemType = FloatingUIItemType::SleepyEffect;
    effect.isLookAtCamera = true;
    effect.isMaintainWorldScale = false;
    // One "z z z" sprite, sized in canvas units; the settings scale the whole effect to the world.
    effect.letters.emplace_back(SpriteChild(sleepy, "Zzz", "sleepy_z", {0.f, 0.f, 0.f}, kBubbleOrder, 1.f));
    FloatingUIItemTemplates[FloatingUIItemType::SleepyEffect].Reset(
        sleepy->AddComponent<SleepyEffect>(effect));
}

// Makes one pool for each template, with callbacks that create, hand out, take back and destroy a
// copy. Types that already have a pool are skipped, so a repeated call keeps the existing pools
// and the items in them.
void UIManager::CreateFloatingUIItemPools() {
    for (const auto& [type, templ] : FloatingUIItemTemplates) {
        if (objectPools.count(type)) continue;
        // The create callback runs long after this loop, so it captures its own Ref and not the
        // loop's reference to the map entry.
        engine::Ref<FloatingUIItem> source = templ;
        objectPools[type] = std::make_unique<FloatingPool>(
            [this, source]() -> engine::Ref<FloatingUIItem> {
                FloatingUIItem* t = source.Get();
                if (!t) return {};
                GameObject* copy = engine::Instantiate(
                    t->GetGameObject(), UIObjectPool ? UIObjectPool->GetGameObject() : nullptr);
                // A new copy starts inactive, and the next callback switches it on when the pool
                // hands it out.
                copy->SetActive(false);
                return engine::Ref<FloatingUIItem>(copy->GetComponent<FloatingUIItem>());
            },
            [](engine::Ref<FloatingUIItem>& item) {
                if (FloatingUIItem* i = item.Get()) i->GetGameObject()->SetActive(true);
            },
            [this](engine::Ref<FloatingUIItem>& item) {
                if (FloatingUIItem* i = item.Get()) {
                    i->GetGameObject()->SetActive(false);
                    // Moving the item back under UIObjectPool takes it out of its target's
                    // hierarchy, so it is not destroyed along with the target while it lies in the
                    // pool.
                    if (UIObjectPool) i->GetGameObject()->SetParent(UIObjectPool->GetGameObject(), false);
                }
            },
            [](engine::Ref<FloatingUIItem>& item) {
                if (FloatingUIItem* i = item.Get()) engine::Destroy(i->GetGameObject());
            },
            true, 10, 10000);
    }
}

engine::Camera* UIManager::MainCamera() const {
    return engine::Camera::main();
}

// Attaches a pooled item to the target and records it in activeFloatingUIItems. Returns null while
// the evolution view is open or an evolution runs, for a null target, and for a type that has no
// pool, so callers must check the result. The pool keeps the item: give it back through
// RemoveFloatingUIItem and do not destroy it.
FloatingUIItem* UIManager::CreateFloatingUIItem(FloatingUIItemType itemType, engine::Transform* target,
                                                const FloatingUIItemSettings* settings) {
    const auto& view = EvolutionViewStatus::Current().Value();
    if (view && view->IsOpened) return nullptr;
    if (CharacterManager::HasInstance())
        if (CharacterManager* pets = CharacterManager::Instance(); pets && pets->IsEvolution())
            return nullptr;
    if (!target) return nullptr;
    auto it = objectPools.find(itemType);
    if (it == objectPools.end()) return nullptr;
    engine::Ref<FloatingUIItem> item = it->second->Get();
    // A kept copy destroyed with a scene is dropped; the pool makes a new one.
    while (!item) item = it->second->Get();
    FloatingUIItem* i = item.Get();
    i->GetGameObject()->SetParent(target->GetGameObject(), false);
    // A reused item may still have the offset of its last use. The settings come after this reset,
    // so a position they set is kept.
    i->GetTransform()->SetLocalPosition(glm::vec3(0.f));
    activeFloatingUIItems[target].push_back(item);
    if (settings) settings->ApplySettings(i);
    return i;
}

// Returns true just when the item was listed under this very target. A second call for the same
// item finds nothing and returns false, so the item is not released to its pool twice.
bool UIManager::RemoveFloatingUIItem(engine::Transform* target, FloatingUIItem* itemToRemove) {
    if (!target || !itemToRemove) return false;
    auto it = activeFloatingUIItems.find(target);
    if (it == activeFloatingUIItems.end()) return false;
    auto& list = it->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == itemToRemove; });
    if (found == list.end()) return false;
    // Copied before the erase, which destroys the list's own Ref and leaves the iterator invalid.
    engine::Ref<FloatingUIItem> item = *found;
    list.erase(found);
    if (auto pool = objectPools.find(itemToRemove->ItemType); pool != objectPools.end())
        pool->second->Release(item);
    return true;
}

// The list is moved out and its map entry erased before anything is released, so the releases work
// on a local list. An unknown target is ignored.
void UIManager::RemoveAllFloatingUIItems(engine::Transform* target) {
    auto it = activeFloatingUIItems.find(target);
    if (it == activeFloatingUIItems.end()) return;
    std::vector<engine::Ref<FloatingUIItem>> items = std::move(it->second);
    activeFloatingUIItems.erase(it);
    for (auto& item : items) {
        FloatingUIItem* i = item.Get();
        // An item already destroyed has no type left to find its pool by, so its Ref is just
        // dropped.
        if (!i) continue;
        if (auto pool = objectPools.find(i->ItemType); pool != objectPools.end()) pool->second->Release(item);
    }
}

// The targets are copied first because the overload called for each one erases its entry, which
// would break a loop running over the map itself.
void UIManager::RemoveAllFloatingUIItems() {
    std::vector<engine::Transform*> targets;
    for (const auto& [target, items] : activeFloatingUIItems) targets.push_back(target);
    for (engine::Transform* target : targets) RemoveAllFloatingUIItems(target);
}

// Gives plain pointers to the items still alive under the target, or an empty list for an unknown
// one. They own nothing, so they should not be kept past a removal.
std::vector<FloatingUIItem*> UIManager::ActiveFloatingUIItems(engine::Transform* target) const {
    std::vector<FloatingUIItem*> out;
    if (auto it = activeFloatingUIItems.find(target); it != activeFloatingUIItems.end())
        for (const auto& r : it->second)
            if (FloatingUIItem* i = r.Get()) out.push_back(i);
    return out;
}
