/*
 * Fills a grid of shop cells from the table rows whose type is "food" and sells one unit for each
 * accepted tap. Marking the page dirty leads to Refresh, which gathers the rows into Datas, has
 * the controller rebuild the grid and clears the mark. A tap goes the other way, from the cell's
 * button through the stored callback to BuyFoodItem, which charges the price held in the cell.
 * SetUp has to hand over the callback before the first load, because the controller copies it into
 * the cells while building them.
 */
#include "ui/shop/ShopFoodTabPage.h"

#include <algorithm>
#include <cmath>

#include "core/ExtendClass.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/PopupManager.h"

// ---- cell ----

void ShopFoodItem::Start() {
    if (buyButton)
        buyButton->onClick().AddListener([this] {
            // The callback is looked up at tap time, so SetData can replace it without adding
            // another listener to the button.
            if (clicked) clicked(this);
        });
}

void ShopFoodItem::SetData(const ShopData* row, ClickedDelegate callback, int) {
    clicked = std::move(callback);
    if (!row) return;
    SetFoodID(row->itemID);
    if (foodImage) {
        foodImage->SetSprite(engine::SpriteRegistry::Get(row->itemImage));
        foodImage->SetNativeSize();
    }
    SetPrice(row->priceType, row->price);
    SetFoodName(row->nameString);
}

void ShopFoodItem::SetPrice(const std::string& type, int amount) {
    priceType = type;
    price = amount;
    if (priceIcon) {
        const char* sprite = type == "coin"  ? "icon_coin"
                             : type == "gem" ? "icon_gem"
                             : type == "ad"  ? "icon_ad"
                                             : nullptr;
        // A type with no icon here keeps the sprite the image already had.
        if (sprite) priceIcon->SetSprite(engine::SpriteRegistry::Get(sprite));
        priceIcon->SetNativeSize();
    }
    if (priceText) priceText->SetText(ExtendClass::ToNumber(amount));
}

void ShopFoodItem::SetFoodName(const std::string& key) {
    if (nameText) nameText->SetText(Localization::Extend::ToLocalize(key));
}

std::string ShopFoodItem::ShownName() const {
    return nameText ? nameText->GetText() : std::string();
}

// ---- grid ----

int ShopFoodItemController::GetNumberOfCells() const {
    const int per = std::max(1, numberOfCellsPerRow);
    // Rounds up so that a partly filled last row counts: 7 entries at 3 per row give (7 + 2) / 3 =
    // 3 rows, and no entries give 0.
    return (DataCount() + per - 1) / per;
}

void ShopFoodItemController::LoadData(const std::vector<ShopData>& list) {
    _data = list;
    // The cells hang under these row views and go with them, so both lists of raw pointers are
    // emptied before anything can read them again.
    for (engine::GameObject* row : _rows) engine::Destroy(row);
    _rows.clear();
    _cells.clear();
    if (!cellViewTemplate || !content) return;
    const int per = std::max(1, numberOfCellsPerRow);
    for (int row = 0; row < GetNumberOfCells(); ++row) {
        std::vector<ShopFoodItem*> cells = cellViewTemplate(content->GetGameObject(), row);
        if (!cells.empty()) {
            engine::GameObject* rowView = cells.front()->GetGameObject()->Parent();
            // The name covers the full row even when the list ends inside it: at 3 per row, row 2
            // is "DataItem 6 to 8" with only 7 entries.
            rowView->SetName("DataItem " + std::to_string(row * per) + " to " +
                             std::to_string(row * per + per - 1));
            _rows.push_back(rowView);
        }
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            const int index = row * per + i;
            // With 7 entries at 3 per row, slot 1 of row 2 has index 7 and gets no entry.
            const ShopData* entry = index < DataCount() ? &_data[static_cast<size_t>(index)] : nullptr;
            cells[static_cast<size_t>(i)]->SetData(entry, _clicked, index);
            // A slot past the end of the list has nothing to sell.
            cells[static_cast<size_t>(i)]->GetGameObject()->SetActive(entry != nullptr);
            _cells.push_back(cells[static_cast<size_t>(i)]);
        }
    }
    // JumpToRow takes its scroll range from this height, so it must follow the row count: 3 rows
    // of 300 make 900.
    content->SetSizeDelta({content->SizeDelta().x, rowHeight * static_cast<float>(GetNumberOfCells())});
    if (scroller) scroller->SetVerticalNormalizedPosition(1.f);
}

void ShopFoodItemController::JumpToDataIndex(int index) {
    JumpToRow(index / std::max(1, numberOfCellsPerRow));
}

void ShopFoodItemController::JumpToRow(int row) {
    if (!content) return;
    const engine::RectTransform* view = scroller ? scroller->Viewport() : nullptr;
    const float viewHeight = view ? view->Rect().height : 0.f;
    const float room = std::max(0.f, content->SizeDelta().y - viewHeight);
    // Ten rows of 300 in a view 1000 high leave room for 2000, so row 8 asks for 2400 and stops at
    // 2000. Room is never negative, which keeps the clamp's bounds in order when the content is
    // shorter than the view.
    const float y = std::clamp(rowHeight * static_cast<float>(std::max(row, 0)), 0.f, room);
    content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

int ShopFoodItemController::FirstVisibleRow() const {
    if (!content || rowHeight <= 0.f) return 0;
    // Adding a half before the floor picks the nearest row: at a height of 300, an offset of 440
    // gives row 1 and 460 gives row 2.
    return static_cast<int>(std::floor(content->AnchoredPosition().y / rowHeight + 0.5f));
}

// ---- page ----

void ShopFoodTabPage::SetUp() {
    if (_setUp) return;
    _setUp = true;
    if (scrollControlelr) scrollControlelr->SetClicked([this](ShopFoodItem* item) { Clicked(item); });
    // Subscribed before the page is marked dirty below, so the first load runs through this
    // handler. The false that Refresh sets afterwards needs no work here.
    _dirtySubscription = _isDirty.Subscribe([this](const bool& dirty) {
        if (dirty) Refresh();
    });
    SetDirty(true);
}

void ShopFoodTabPage::OnDestroy() {
    // The handler captures this page, so it must not outlive it.
    _dirtySubscription.Dispose();
}

void ShopFoodTabPage::LoadData() {
    Datas.clear();
    DataTableLoader* loader = DataTableLoader::Instance();
    // Without a loader or a table Datas stays empty, and the grid is then rebuilt with no rows.
    if (const std::vector<ShopData>* rows = loader ? loader->GetData<ShopData>() : nullptr)
        for (const ShopData& row : *rows)
            if (row.shopType == "food") Datas.push_back(row);
}

void ShopFoodTabPage::Refresh() {
    LoadData();
    if (scrollControlelr) scrollControlelr->LoadData(Datas);
    SetDirty(false);
}

void ShopFoodTabPage::BuyFoodItem(ShopFoodItem* item) {
    if (!item) return;
    auto& player = Data::StaticData::Player();
    const bool coin = item->priceType == "coin";
    // Other price types, "ad" among them, end here before any food is given.
    if (!coin && item->priceType != "gem") return;
    PopupManager* popups = PopupManager::Instance();
    // Checked first, then the food is delivered and written, and only then is the money taken: a failed
    // write or a kill in between can give the food away, never take the money for nothing.
    if ((coin ? player.GetCoin() : player.GetGem()) < item->price) {
        if (popups)
            popups->ShowToast(Localization::Extend::ToLocalize(coin ? "not_enough_coin" : "not_enough_gem"),
                              false, UIAudioType::Toast, false);
        return;
    }
    auto& food = Data::StaticData::Food();
    if (!food.AddFood(item->foodID, 1)) return;
    if (!SaveNLoadManager::LastSaveWritten(std::string(Data::FoodData::SaveId))) return;
    // The success toast waits for the payment, so a refused one ends without a message.
    if (!(coin ? player.TrySubtractCoin(item->price) : player.TrySubtractGem(item->price))) return;
    if (popups)
        popups->ShowToast(Localization::Extend::ToLocalize("complete_buy_toast", item->ShownName()), true,
                          UIAudioType::Toast, false);
}
