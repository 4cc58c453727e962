/*
 * Builds the food stock panel in code: a frame with a header and a masked, scrolling grid.
 * BuildFoodInventory creates the nodes, points the list controller at them and hands it Row as the
 * factory for its rows; Row in turn fills a row with FoodCard cells. The cells are made blank here
 * and get their food, name and count from the controller. SetUp comes last because it fills the
 * list through that wiring.
 */
#include <string>

#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/food/FoodInventory.h"

using namespace engine;
using namespace PopupLook;

namespace {

// Four cards of 225 with three gaps of 12 take 936 of the grid's 960 width. A row height of 280
// leaves 20 between cards that are 260 high.
constexpr int kCellsPerRow = 4;
constexpr float kRowHeight = 280.f;
const glm::vec2 kCellSize{225, 260};
const glm::vec2 kPanelSize{1000, 700};
const glm::vec2 kGridSize{960, 560};

// One food card, in the look of the shop's cards: the food, its name and a count badge; a plus over
// the food when there is none left.
InvenFoodItem* FoodCard(GameObject* row, float x) {
    auto* go = Node("InvenFoodItem", row);
    Centre(go->GetComponent<RectTransform>(), {x, 0}, kCellSize);
    auto* bg = Box(go, kCellSize, 32, kCream, Darker(kOrange, 0.05f), 5, true);
    go->AddComponent<ButtonAnimator>();
    auto* cell = go->AddComponent<InvenFoodItem>();
    cell->foodBg.Reset(bg);
    // The button has to be in place before the cell's Start runs, since Start adds no tap listener
    // without one.
    cell->foodButton.Reset(go->AddComponent<Button>());

    auto* plate = Picture(go, "Plate", "food_plate", {0, 22}, {170, 86});
    plate->SetColor(Color::White().WithAlpha(0.9f));
    auto* imageGo = Node("FoodImage", go);
    Centre(imageGo->GetComponent<RectTransform>(), {0, 42}, {120, 120});
    auto* image = imageGo->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    cell->foodImage.Reset(image);
    // Same centre as the food image and created after it, so it lies on top. SetFoodCount switches
    // it on at zero stock and off otherwise.
    cell->foodPlusIcon.Reset(Picture(go, "PlusIcon", "food_plus", {0, 42}, {72, 72}));

    auto* badge = Node("Count", go);
    Centre(badge->GetComponent<RectTransform>(), {62, 106}, {96, 52});
    Picture(badge, "Badge", "food_count_badge", {0, 0}, {96, 52});
    cell->countText.Reset(Label(badge, "Label", "0", 34, kBrown, false));

    auto* nameGo = Node("Name", go);
    // Sized so the longest names of the shipped languages stay on one line.
    Centre(nameGo->GetComponent<RectTransform>(), {0, -78}, {215, 60});
    cell->nameText.Reset(Label(nameGo, "Label", "", 29, kBrown, false));
    return cell;
}

InvenFoodItemView* Row(GameObject* content, int row) {
    auto* rowGo = Node("Row", content);
    auto* rt = rowGo->GetComponent<RectTransform>();
    // Anchors and pivot sit at the top centre, so rows are placed downwards from the content's top
    // edge: row 0 at -10, row 1 at -290, row 2 at -570.
    rt->SetAnchorMin({0.5f, 1.f});
    rt->SetAnchorMax({0.5f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetSizeDelta({kGridSize.x, kRowHeight});
    rt->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(row) - 10.f});
    auto* view = rowGo->AddComponent<InvenFoodItemView>();
    const float step = kCellSize.x + 12.f;
    for (int i = 0; i < kCellsPerRow; ++i) {
        // Centres the cells around the middle of the row. With a step of 237 they land at -355.5,
        // -118.5, 118.5 and 355.5.
        const float x = (static_cast<float>(i) - (kCellsPerRow - 1) * 0.5f) * step;
        // Left to right order matters: the controller gives item i of a row the entry at the row's
        // first index plus i.
        view->items.emplace_back(FoodCard(rowGo, x));
    }
    return view;
}

}  // namespace

namespace ui {

FoodInventory* BuildFoodInventory(GameObject* parent) {
    auto* go = Node("FoodInventory", parent);
    Centre(go->GetComponent<RectTransform>(), {0, 820}, kPanelSize, {0.5f, 0.f});
    Box(go, kPanelSize, 48, Color::White(), kPanelOutline, 6, true);
    auto* inventory = go->AddComponent<FoodInventory>();

    auto* band = Node("Header", go);
    Centre(band->GetComponent<RectTransform>(), {0, 290}, {600, 96});
    Pill(band, {600, 96}, Color::Lerp(kOrange, Color::White(), 0.35f), Darker(kOrange, 0.1f), false)
        ->SetRaycastTarget(false);
    auto* title = Label(band, "Title", "", 48, Color::White(), true);
    title->GetGameObject()->AddComponent<Localization::LocalizeText>("shop_tab_food");
    inventory->texts["title"].Reset(title);

    auto* grid = Node("Grid", go);
    // Measured from the panel's centre, the grid reaches from -330 to 230, below the header that
    // starts at 242. Its 560 height shows two full rows.
    Centre(grid->GetComponent<RectTransform>(), {0, -50}, kGridSize);
    // The image gives the mask its shape; it is almost transparent and is not drawn itself.
    grid->AddComponent<Image>()->SetColor(Color::White().WithAlpha(0.01f));
    grid->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* scroll = grid->AddComponent<ScrollRect>();
    auto* content = Node("Content", grid);
    auto* contentRt = content->GetComponent<RectTransform>();
    contentRt->SetAnchorMin({0.5f, 1.f});
    contentRt->SetAnchorMax({0.5f, 1.f});
    contentRt->SetPivot({0.5f, 1.f});
    // The height stays 0 until LoadData knows the number of rows. With the pivot at the top, the
    // content then grows downwards.
    contentRt->SetSizeDelta({kGridSize.x, 0});
    contentRt->SetAnchoredPosition({0, 0});
    scroll->SetContent(contentRt);
    scroll->SetViewport(grid->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);

    auto* controller = grid->AddComponent<InvenFoodItemController>();
    controller->scroller.Reset(scroll);
    controller->content.Reset(contentRt);
    controller->numberOfCellsPerRow = kCellsPerRow;
    controller->rowHeight = kRowHeight;
    // GetCellView builds no row unless both the template and the content are set.
    controller->cellViewTemplate = &Row;
    inventory->foodItemController.Reset(controller);
    inventory->SetUp();
    return inventory;
}

}  // namespace ui
