#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/data/tables/ShopData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

// One cell of the food shop: the food, its name and its price; a tap buys one unit.
class ShopFoodItem : public engine::Component {
public:
    ShopFoodItem() = default;
    TIBBELOT_CLONEABLE(ShopFoodItem)
    using ClickedDelegate = std::function<void(ShopFoodItem*)>;

    std::string foodID;
    engine::Ref<engine::Image> foodImage, priceIcon;
    engine::Ref<engine::Text> priceText, nameText;
    engine::Ref<engine::Button> buyButton;
    ClickedDelegate clicked;
    std::string priceType;
    int price = 0;

    // Without a row only the callback changes.
    void SetData(const ShopData* row, ClickedDelegate callback, int index);
    void SetPrice(const std::string& type, int amount);
    void SetFoodName(const std::string& key);
    void SetFoodID(const std::string& id) { foodID = id; }
    std::string ShownName() const;

    void Start() override;
};

// The food shop's grid: rows of a fixed number of cells filled from the entries.
class ShopFoodItemController : public engine::Component {
public:
    ShopFoodItemController() = default;
    TIBBELOT_CLONEABLE(ShopFoodItemController)

    engine::Ref<engine::ScrollRect> scroller;
    engine::Ref<engine::RectTransform> content;
    int numberOfCellsPerRow = 1;
    float rowHeight = 300.f;
    // Builds one row view of numberOfCellsPerRow cells under the content.
    std::function<std::vector<ShopFoodItem*>(engine::GameObject* content, int row)> cellViewTemplate;

    void SetClicked(ShopFoodItem::ClickedDelegate cb) { _clicked = std::move(cb); }
    int DataCount() const { return static_cast<int>(_data.size()); }
    int GetNumberOfCells() const;
    float GetCellViewSize() const { return rowHeight; }
    // Replaces the entries and reloads the grid at the top.
    void LoadData(const std::vector<ShopData>& list);
    void JumpToDataIndex(int index);
    // Scrolls at once so that the row stands at the top of the view (as near as the list's end allows).
    void JumpToRow(int row);
    // The row at the top of the view.
    int FirstVisibleRow() const;
    const std::vector<ShopFoodItem*>& Cells() const { return _cells; }

private:
    std::vector<ShopData> _data;
    ShopFoodItem::ClickedDelegate _clicked;
    engine::Fresh<std::vector<engine::GameObject*>> _rows;
    engine::Fresh<std::vector<ShopFoodItem*>> _cells;
};

// The shop's food tab: every food row of the shop table (coin and gem offers alike); one tap buys one.
class ShopFoodTabPage : public engine::Component {
public:
    ShopFoodTabPage() = default;
    TIBBELOT_CLONEABLE(ShopFoodTabPage)
    // A copy is set up on its own.

    engine::Ref<ShopFoodItemController> scrollControlelr;
    std::vector<ShopData> Datas;

    bool isDirty() const { return _isDirty.Value(); }
    void SetDirty(bool dirty) { _isDirty.SetValue(dirty); }
    void Refresh();
    void LoadData();
    void Clicked(ShopFoodItem* item) { BuyFoodItem(item); }
    void BuyFoodItem(ShopFoodItem* item);

    // Once, when the page has its grid: the cell callback, the reload on dirty, and the first load.
    void SetUp();
    void OnDestroy() override;

private:
    engine::Fresh<engine::rx::ReactiveProperty<bool>> _isDirty{false};
    engine::Fresh<engine::rx::Subscription> _dirtySubscription;
    engine::Fresh<bool> _setUp = false;
};
