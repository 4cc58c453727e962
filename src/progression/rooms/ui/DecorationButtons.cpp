/*
 * Drives the category row and the colour row of the decoration view from the state RoomDecorator
 * holds. A tap calls into RoomDecorator. The category backgrounds then follow through the
 * subscription each button made, while the colour row redraws its rings itself right after the
 * call. Selecting a room item rebuilds the colour row from pooled buttons. The subscriptions
 * capture this, so the classes that hold them dispose them in OnDestroy.
 */
#include "progression/rooms/ui/DecorationButtons.h"

#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Image.h"
#include "progression/rooms/RoomDecorator.h"
#include "progression/rooms/RoomItem.h"

namespace Rooms::UI {

using Data::RoomItem;
using Data::RoomItemCategory;

// ---- CategoryUIItem ----

void CategoryUIItem::Initialize(RoomItemCategory category) {
    // A second call would add another subscription, so it is ignored and the category of the first
    // call stays.
    if (_isInitialized) return;
    _isInitialized = true;
    _category = category;
    _subscriptions.Add(RoomDecorator::SubscribeSelectedRoomItemCategory([this](const RoomItemCategory& c) {
        SetBgActivator(c == _category ? BgActivationType::Selected : BgActivationType::None);
    }));
}

void CategoryUIItem::SetBgActivator(BgActivationType type) {
    if (GoActivator* activator = bgActivator.Get()) activator->Activate(static_cast<int>(type));
}

// ---- CategoryUIItemGroup ----

void CategoryUIItemGroup::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    for (auto& [category, button] : categoryUIItems) {
        CategoryUIItem* item = button.Get();
        if (!item) continue;
        item->Initialize(category);
        // A plain copy for the lambda, since C++17 does not let a lambda capture a structured
        // binding.
        const RoomItemCategory c = category;
        item->Clickable([c] { RoomDecorator::SelectRoomItemCategory(c); });
    }
}

void CategoryUIItemGroup::Set(const std::set<RoomItemCategory>& categories) {
    // Set can come before Awake, so the buttons are wired here first; the flag turns the later
    // call into a no-op.
    Initialize();
    for (auto& [category, button] : categoryUIItems)
        if (CategoryUIItem* item = button.Get())
            item->GetGameObject()->SetActive(categories.count(category) > 0);
}

// ---- SubColorSetGroup ----

void SubColorSetGroup::Awake() {
    // The factory reaches the group through a checked Ref, so it yields an empty button instead of
    // using a destroyed group.
    engine::Ref<SubColorSetGroup> self(this);
    _itemPool = std::make_shared<engine::ObjectPool<engine::Ref<UIItem>>>(
        [self]() -> engine::Ref<UIItem> {
            SubColorSetGroup* group = self.Get();
            UIItem* prefab = group ? group->subColorSetButtonPrefab.Get() : nullptr;
            if (!prefab) return {};
            return engine::Ref<UIItem>(engine::Instantiate(prefab, group->subColorSetButtonParent.Get()));
        },
        [](engine::Ref<UIItem>& item) {
            if (UIItem* i = item.Get()) {
                i->GetGameObject()->SetActive(true);
                // A reused button keeps its old place among its siblings. Moving it to the end
                // makes the row follow the order in which buttons are taken, which is the variant
                // order.
                i->GetGameObject()->SetAsLastSibling();
            }
        },
        [](engine::Ref<UIItem>& item) {
            if (UIItem* i = item.Get()) i->GetGameObject()->SetActive(false);
        },
        [](engine::Ref<UIItem>& item) {
            if (UIItem* i = item.Get()) engine::Destroy(i->GetGameObject());
        },
        false, 10, 10000);
    // The pool must exist before this, as the handler returns early without one.
    _subscriptions.Add(RoomDecorator::SubscribeSelectedRoomItem(
        [this](const RoomItem* const& item) { OnSelectedRoomItemChanged(item); }));
}

void SubColorSetGroup::OnDestroy() {
    _subscriptions.Dispose();
}

void SubColorSetGroup::OnSelectedRoomItemChanged(const RoomItem* item) {
    // With no item selected the row is left as it was, earlier buttons included.
    if (!item || !_itemPool) return;
    // Old buttons go back before new ones are taken, so they can serve again: going from four
    // variants to three reuses three and leaves the fourth hidden.
    for (auto& used : _generatedItems) _itemPool->Release(used);
    _generatedItems.clear();
    for (size_t i = 0; i < item->roomSubTextureInfos.size(); ++i) {
        engine::Ref<UIItem> button = _itemPool->Get();
        UIItem* b = button.Get();
        if (!b) continue;
        const int index = static_cast<int>(i);
        engine::Ref<SubColorSetGroup> self(this);
        b->Clickable([self, index] {
            if (SubColorSetGroup* group = self.Get()) group->OnClickItem(index);
        });
        if (engine::Image* icon = b->GetImage("icon"))
            icon->SetSprite(engine::SpriteRegistry::Get(item->roomSubTextureInfos[i].buttonIcon));
        _generatedItems.push_back(button);
    }
    UpdateRings();
}

void SubColorSetGroup::UpdateRings() {
    if (_generatedItems.empty()) return;
    // The index is stored per room type and category, not per item.
    int selected = ::Data::StaticData::Room().GetCurrentSubTextureIdx(
        RoomDecorator::GetSelectedRoomType(), RoomDecorator::SelectedRoomItemCategoryValue());
    // A negative index counts as the first variant, so -1 rings button 0.
    if (selected < 0) selected = 0;
    // A stored index past this item's variants (kept from an item with more) rings no button: none of
    // these variants is the one applied.
    for (size_t i = 0; i < _generatedItems.size(); ++i) {
        UIItem* b = _generatedItems[i].Get();
        if (!b) continue;
        if (engine::Image* circle = b->GetImage("circle"))
            circle->SetColor(static_cast<int>(i) == selected ? selectedColor : normalColor);
    }
}

void SubColorSetGroup::OnClickItem(int index) {
    // The rings are drawn from the stored index, so the change has to come first.
    RoomDecorator::ChangeSelectedItemSubTextureInfo(index);
    UpdateRings();
}

}  // namespace Rooms::UI
