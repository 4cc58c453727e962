#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

// One food of the stock list: the shop row's food id, sprite and name key.
struct FoodInvenItem {
    std::string foodID;
    std::string foodImage;
    std::string nameString;
};

// One cell of the stock list: the food, its name and how many the player has. An empty stock shows the
// food faded with a plus, which leads to the shop.
class InvenFoodItem : public engine::Component {
public:
    InvenFoodItem() = default;
    TIBBELOT_CLONEABLE(InvenFoodItem)
    using ClickedDelegate_Inven = std::function<void(InvenFoodItem*)>;

    static constexpr float kEmptyAlpha = 128.f / 255.f;

    std::string foodID;
    engine::Ref<engine::Image> foodImage, foodBg, foodPlusIcon;
    engine::Ref<engine::Text> nameText, countText;
    engine::Ref<engine::Button> foodButton;
    int count = 0;
    int dataIndex = -1;
    ClickedDelegate_Inven clicked;

    // Without an entry the cell has nothing to show: it is hidden and takes no tap.
    void SetData(const FoodInvenItem* entry, ClickedDelegate_Inven callback, int index);
    void SetFoodCount(int value);
    void SetFoodSprite(const std::string& sprite);
    void SetFoodName(const std::string& key);
    void SetDataIndex(int index) { dataIndex = index; }
    void SetFoodID(const std::string& id) { foodID = id; }
    // True while the cell shows an entry of the list.
    bool HasEntry() const { return dataIndex >= 0 && !foodID.empty(); }
    // The tap on the cell: reported to the callback when the cell shows an entry.
    void OnClick();

    void Start() override;

private:
    bool _listening = false;
};

// One row of the stock list: a fixed number of cells side by side.
class InvenFoodItemView : public engine::Component {
public:
    InvenFoodItemView() = default;
    TIBBELOT_CLONEABLE(InvenFoodItemView)
    std::vector<engine::Ref<InvenFoodItem>> items;
};

// The stock list's data source: one entry per food of the shop table (its gem offer is the same food),
// in table order, laid out numberOfCellsPerRow to a row.
class InvenFoodItemController : public engine::Component {
public:
    InvenFoodItemController() = default;
    TIBBELOT_CLONEABLE(InvenFoodItemController)
    // A copy builds its own rows.

    engine::Ref<engine::ScrollRect> scroller;
    engine::Ref<engine::RectTransform> content;
    // Builds one row view under the content.
    std::function<InvenFoodItemView*(engine::GameObject* content, int row)> cellViewTemplate;
    int numberOfCellsPerRow = 1;
    float rowHeight = 300.f;

    void SetClicked(InvenFoodItem::ClickedDelegate_Inven cb) { _clicked = std::move(cb); }
    // Fills the list on first use, then re-reads every cell's stock, keeping the scroll position.
    void LoadData();
    int DataCount() const { return static_cast<int>(_data.size()); }
    int GetListCount() const { return DataCount(); }
    // Rows: the entries over the cells per row, rounded up.
    int GetNumberOfCells() const;
    float GetCellViewSize(int /*row*/) const { return rowHeight; }
    // The row view of that row, filled from its entries (built when first asked for).
    InvenFoodItemView* GetCellView(int row);
    const std::vector<FoodInvenItem>& Data() const { return _data; }
    // Every cell of the built rows, row by row.
    std::vector<InvenFoodItem*> Cells() const;

private:
    void BuildList();

    engine::Fresh<std::vector<FoodInvenItem>> _data;
    engine::Fresh<InvenFoodItem::ClickedDelegate_Inven> _clicked;
    engine::Fresh<std::map<std::string, FoodInvenItem>> _foodItemDict;
    engine::Fresh<bool> _built = false;
    engine::Fresh<std::vector<engine::Ref<InvenFoodItemView>>> _rows;
};
