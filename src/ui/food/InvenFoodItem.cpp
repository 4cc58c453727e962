/*
 * Fills the food stock list from the shop table and the player's stock. The controller's BuildList
 * reduces the shop rows to one entry per food, and LoadData then walks the rows, where GetCellView
 * creates missing views and passes each cell its entry through SetData. The cell reads its count
 * from the food data at that moment, so running LoadData again is how a changed stock reaches the
 * screen. A tap travels back from OnClick through the callback that SetData stored.
 */
#include "ui/food/InvenFoodItem.h"

#include <algorithm>
#include <set>

#include "core/Logger.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/ShopData.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

// ---- cell ----

void InvenFoodItem::Start() {
    // The flag keeps a repeated Start from adding a second listener, which would report one tap
    // twice. Without a button it stays unset, so a later Start can still connect.
    if (_listening || !foodButton) return;
    _listening = true;
    foodButton->onClick().AddListener([this] { OnClick(); });
}

void InvenFoodItem::OnClick() {
    // Calling an empty std::function throws, so the callback is tested before use.
    if (clicked && HasEntry()) clicked(this);
}

void InvenFoodItem::SetData(const FoodInvenItem* entry, ClickedDelegate_Inven callback, int index) {
    clicked = std::move(callback);
    if (!entry) {
        // A slot past the end of the list: nothing to show, nothing to feed.
        SetDataIndex(-1);
        SetFoodID("");
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    SetDataIndex(index);
    SetFoodID(entry->foodID);
    const auto& stock = Data::StaticData::Food().FoodDict;
    const auto it = stock.find(entry->foodID);
    SetFoodSprite(entry->foodImage);
    // A food with no record in the stock counts as 0 and gets the faded look with the plus.
    SetFoodCount(it == stock.end() ? 0 : it->second);
    SetFoodName(entry->nameString);
}

void InvenFoodItem::SetFoodCount(int value) {
    count = value;
    if (countText) countText->SetText(std::to_string(value));
    if (foodImage) foodImage->SetColor(engine::Color::White().WithAlpha(value != 0 ? 1.f : kEmptyAlpha));
    if (foodPlusIcon) foodPlusIcon->GetGameObject()->SetActive(value == 0);
}

void InvenFoodItem::SetFoodSprite(const std::string& sprite) {
    if (foodImage) foodImage->SetSprite(engine::SpriteRegistry::Get(sprite));
}

void InvenFoodItem::SetFoodName(const std::string& key) {
    if (nameText) nameText->SetText(Localization::Extend::ToLocalize(key));
}

// ---- data source ----

void InvenFoodItemController::BuildList() {
    if (_built) return;
    DataTableLoader* loader = DataTableLoader::Instance();
    const std::vector<ShopData>* rows = loader ? loader->GetData<ShopData>() : nullptr;
    // Before the tables have loaded there is nothing to list yet; the next load tries again.
    if (!rows) return;
    _built = true;
    std::set<std::string> seenIds;
    for (const ShopData& row : *rows) {
        if (row.shopType != "food") continue;
        // This set holds the ids as written in the table, so a coin and a gem offer of one food
        // pass as different; just an exact repeat is reported.
        if (!seenIds.insert(row.itemID).second) {
            CustomLogger::Logger::LogError("InvenFoodItemController: repeated food item id \"" + row.itemID +
                                           "\" in the shop table; the first row is kept");
            continue;
        }
        // A gem offer sells the same food as the coin one and shares its stock: one entry per food.
        const std::string food = Data::FoodData::WithoutGem(row.itemID);
        if (_foodItemDict.count(food)) continue;
        // The first offer of a food supplies its picture and name. The vector beside the map keeps
        // the table's order, which the map, sorted by key, would lose.
        _foodItemDict[food] = FoodInvenItem{food, row.itemImage, row.nameString};
        _data.push_back(_foodItemDict[food]);
    }
}

void InvenFoodItemController::LoadData() {
    BuildList();
    for (int row = 0; row < GetNumberOfCells(); ++row) GetCellView(row);
    // Nine entries at four per row make three rows, so a row height of 280 gives a content height
    // of 840. The width is kept as it was.
    if (content)
        content->SetSizeDelta({content->SizeDelta().x, rowHeight * static_cast<float>(GetNumberOfCells())});
}

// Adding per - 1 rounds the division up: with four per row, 9 entries give 12 / 4 = 3 rows, 8 give
// 11 / 4 = 2, and none give 0. The minimum of 1 prevents a division by zero.
int InvenFoodItemController::GetNumberOfCells() const {
    const int per = std::max(1, numberOfCellsPerRow);
    return (DataCount() + per - 1) / per;
}

InvenFoodItemView* InvenFoodItemController::GetCellView(int row) {
    if (row < 0) return nullptr;
    // Views are created in order up to the requested row, so asking for row 2 first also builds
    // rows 0 and 1. A null result leaves the function, as the loop could otherwise never finish.
    while (static_cast<int>(_rows.size()) <= row) {
        InvenFoodItemView* view =
            cellViewTemplate && content
                ? cellViewTemplate(content->GetGameObject(), static_cast<int>(_rows.size()))
                : nullptr;
        if (!view) return nullptr;
        _rows.emplace_back(view);
    }
    InvenFoodItemView* view = _rows[static_cast<size_t>(row)].Get();
    if (!view) return nullptr;
    const int per = std::max(1, numberOfCellsPerRow);
    const int first = row * per;
    view->GetGameObject()->SetName("DataItem " + std::to_string(first) + " to " +
                                   std::to_string(first + per - 1));
    for (int i = 0; i < static_cast<int>(view->items.size()); ++i) {
        InvenFoodItem* cell = view->items[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        const int index = first + i;
        // Slots beyond the last entry get null and hide themselves: with nine entries, row 2 shows
        // index 8 and hides 9 to 11. The template should create numberOfCellsPerRow cells, or the
        // indexes of neighbouring rows no longer join up.
        cell->SetData(index < DataCount() ? &_data[static_cast<size_t>(index)] : nullptr, _clicked, index);
    }
    return view;
}

// Hidden slots of the last row are included, so a caller that wants foods has to check HasEntry.
std::vector<InvenFoodItem*> InvenFoodItemController::Cells() const {
    std::vector<InvenFoodItem*> cells;
    for (const auto& row : _rows)
        if (row)
            for (const auto& cell : row->items)
                if (cell) cells.push_back(cell.Get());
    return cells;
}
