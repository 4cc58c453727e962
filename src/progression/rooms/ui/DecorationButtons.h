#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/OwnedSubscriptions.h"
#include "core/rooms/RoomItemCategory.h"
#include "platform/engine/Color.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Ref.h"
#include "ui/UIItem.h"
#include "ui/widgets/GoActivator.h"

namespace engine {
class GameObject;
}

namespace Rooms {
namespace Data {
struct RoomItem;
}

namespace UI {

// One category button of the decoration view: its background shows whether its category is the one
// being browsed.
class CategoryUIItem : public UIItem {
public:
    enum class BgActivationType { None = 0, Selected = 1, Disable = 2 };

    TIBBELOT_CLONEABLE(CategoryUIItem)
    engine::Ref<GoActivator> bgActivator;

    // Once: keeps the category and follows the decorator's selected category.
    void Initialize(Data::RoomItemCategory category);
    void SetBgActivator(BgActivationType type);
    Data::RoomItemCategory Category() const { return _category; }
    bool IsInitialized() const { return _isInitialized; }

    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    core::OwnedSubscriptions _subscriptions;
    Data::RoomItemCategory _category = Data::RoomItemCategory::Etc;
    bool _isInitialized = false;
};

// The row of category buttons; a tap selects that category in the decorator.
class CategoryUIItemGroup : public UIItem {
public:
    TIBBELOT_CLONEABLE(CategoryUIItemGroup)
    std::map<Data::RoomItemCategory, engine::Ref<CategoryUIItem>> categoryUIItems;

    void Awake() override { Initialize(); }
    void Initialize();
    // Shows exactly the buttons of these categories (the room's offered ones).
    void Set(const std::set<Data::RoomItemCategory>& categories);
    void Set(const std::vector<Data::RoomItemCategory>& categories) {
        Set(std::set<Data::RoomItemCategory>(categories.begin(), categories.end()));
    }

private:
    bool _isInitialized = false;
};

// The row of colour-variant buttons of the item being browsed; the ring marks the stored variant.
class SubColorSetGroup : public UIItem {
public:
    TIBBELOT_CLONEABLE(SubColorSetGroup)
    // One colour button: a UIItem with the images "icon" and "circle".
    engine::Ref<UIItem> subColorSetButtonPrefab;
    engine::Ref<engine::GameObject> subColorSetButtonParent;
    engine::Color normalColor{1.f, 1.f, 1.f, 1.f};
    engine::Color selectedColor{1.f, 0.92156863f, 0.015686275f, 1.f};

    void Awake() override;
    void OnDestroy() override;
    void OnClickItem(int index);
    const std::vector<engine::Ref<UIItem>>& GeneratedItems() const { return _generatedItems; }

private:
    void OnSelectedRoomItemChanged(const Data::RoomItem* item);
    void UpdateRings();

    core::OwnedSubscriptions _subscriptions;
    std::vector<engine::Ref<UIItem>> _generatedItems;
    std::shared_ptr<engine::ObjectPool<engine::Ref<UIItem>>> _itemPool;
};

}  // namespace UI
}  // namespace Rooms
