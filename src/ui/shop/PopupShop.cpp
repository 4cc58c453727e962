/*
 * Builds the shop popup in code and runs its money counters and tabs. BuildShop creates the
 * header, the tab buttons, a money page and a scrolling food page, and records them in the popup's
 * maps by ShopTab. A tap on a tab goes through SetTab to the tab controller, which reports the
 * chosen index to OnTabSelected, where the current tab and the button shades are updated. tabIndex
 * serves both directions, so a tab has to be registered there before it can be selected.
 */
#include "ui/shop/PopupShop.h"

#include <string>
#include <utility>

#include "core/ExtendClass.h"
#include "core/MoneyType.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/Text.h"
#include "ui/AnimatedValueTextController.h"
#include "ui/ButtonAnimator.h"
#include "ui/MoneyUIInitializer.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/shop/ShopFoodTabPage.h"
#include "ui/shop/ShopMoneyButton.h"

using namespace engine;
using namespace PopupLook;

// The counters are refreshed before the base class shows the popup, so it does not come up with
// old amounts.
void PopupShop::OnShow() {
    RefreshMoney();
    UIPopup::OnShow();
}

void PopupShop::RefreshMoney() {
    const auto& player = Data::StaticData::Player();
    const std::pair<UIItem*, int> counters[] = {{coinUIItem.Get(), player.GetCoin()},
                                                {gemUIItem.Get(), player.GetGem()}};
    for (const auto& [item, value] : counters) {
        if (!item) continue;
        // An animated counter takes precedence and receives the formatter along with the value; a
        // plain text is set directly. Both go through ToNumber, so an amount reads the same either
        // way.
        if (auto* counter = item->GetCustomComponent<AnimatedValueTextController>("value"))
            counter->InitValue(value, [](int v) { return ExtendClass::ToNumber(v); });
        else if (item->texts.count("value"))
            item->GetText("value")->SetText(ExtendClass::ToNumber(value));
    }
}

// None, a tab that is not registered and a missing controller are ignored without a message. The
// current tab is not stored here but in OnTabSelected, once the controller reports the selection.
void PopupShop::SetTab(ShopTab tab) {
    if (tab == ShopTab::None) return;
    auto it = tabIndex.find(tab);
    if (it == tabIndex.end() || !tabController) return;
    tabController->Select(it->second);
}

void PopupShop::OnTabSelected(int index) {
    // Looks the tab up backwards from the index that AddTab returned. An index that belongs to no
    // tab leaves the current one unchanged.
    for (const auto& [t, i] : tabIndex)
        if (i == index) _tab = t;
    // Each button is repainted from the current tab, so the result does not depend on which one
    // was selected before.
    for (auto& [t, button] : tabButtons) {
        if (!button || !button->images.count("back")) continue;
        Image* back = button->GetImage("back");
        back->SetColor(t == _tab ? Color::White() : Color::White().WithAlpha(0.55f));
    }
}

// The number goes to JumpToRow unchanged, so it is a row and not the position of an offer. With
// two cells per row, the offer at position 5 is reached with 2.
void PopupShop::ShopTabJumpToDataIndex(int index) {
    if (foodPage && foodPage->scrollControlelr) foodPage->scrollControlelr->JumpToRow(index);
}

namespace {

Text* Caption(GameObject* parent, const std::string& name, const std::string& key, glm::vec2 centre,
              glm::vec2 size, int fontSize, const Color& color, bool outlined) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    // The label starts empty; its wording comes from the localization component added next, which
    // is given the key.
    auto* text = Label(go, "Label", "", fontSize, color, outlined);
    text->GetGameObject()->AddComponent<Localization::LocalizeText>(key);
    return text;
}

// A header counter: counts to the player's coins or gems while the shop is open (at once while it is
// closed) and, tapped, brings the money tab.
UIItem* Counter(GameObject* parent, const std::string& name, const std::string& icon, glm::vec2 centre,
                const Color& accent, Data::MoneyType moneyType) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {280, 90});
    Pill(go, {280, 90}, Color::White(), Darker(accent, 0.15f), true);
    auto* item = go->AddComponent<UIItem>();
    item->images["icon"].Reset(Picture(go, "icon", icon, {-100, 0}, {80, 80}));
    auto* valueGo = Node("value", go);
    Centre(valueGo->GetComponent<RectTransform>(), {30, 0}, {180, 80});
    Text* text = Label(valueGo, "Label", "0", 42, kBrown, false);
    item->texts["value"].Reset(text);
    // The name "value" is used for both the text and its object, and it is the name RefreshMoney
    // asks for.
    item->comps["value"].Reset(valueGo);
    go->AddComponent<ButtonAnimator>();
    auto* money = go->AddComponent<MoneyUIInitializer>();
    // Set before Init, so that Init already runs with this counter's currency.
    money->moneyType = moneyType;
    money->Init();
    item->Clickable(engine::Delegate<void()>(money, &MoneyUIInitializer::OnClick));
    return item;
}

// One food cell: a card with the food, its name and a price pill that buys one.
ShopFoodItem* FoodCell(GameObject* row, float x) {
    auto* go = Node("ShopFoodItem", row);
    const glm::vec2 size{400, 300};
    Centre(go->GetComponent<RectTransform>(), {x, 0}, size);
    // The card itself takes no taps; buying happens through the pill below, which carries the
    // button.
    Box(go, size, 36, kCream, Darker(kOrange, 0.05f), 5, true)->SetRaycastTarget(false);
    auto* cell = go->AddComponent<ShopFoodItem>();
    auto* imageGo = Node("FoodImage", go);
    Centre(imageGo->GetComponent<RectTransform>(), {0, 60}, {128, 128});
    auto* image = imageGo->AddComponent<Image>();
    image->SetRaycastTarget(false);
    // The cell is handed its image, texts and button here but no food, so the name and price stay
    // blank until it is filled.
    cell->foodImage.Reset(image);
    auto* nameGo = Node("Name", go);
    Centre(nameGo->GetComponent<RectTransform>(), {0, -32}, {360, 56});
    cell->nameText.Reset(Label(nameGo, "Label", "", 40, kBrown, false));
    auto* buy = Node("BuyButton", go);
    Centre(buy->GetComponent<RectTransform>(), {0, -100}, {260, 84});
    Pill(buy, {260, 84}, kTeal, Darker(kTeal), true);
    buy->AddComponent<ButtonAnimator>();
    cell->buyButton.Reset(buy->AddComponent<Button>());
    auto* iconGo = Node("PriceIcon", buy);
    Centre(iconGo->GetComponent<RectTransform>(), {-80, 0}, {64, 64});
    // The price icons are drawn at their own size; this pill shows them a little smaller.
    iconGo->GetTransform()->SetLocalScale(glm::vec3(0.68f, 0.68f, 1.f));
    auto* icon = iconGo->AddComponent<Image>();
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    cell->priceIcon.Reset(icon);
    auto* priceGo = Node("Price", buy);
    Centre(priceGo->GetComponent<RectTransform>(), {30, 0}, {150, 70});
    cell->priceText.Reset(Label(priceGo, "Label", "", 42, Color::White(), true));
    return cell;
}

// One offer of the money page: its picture, its name and a pill with its price.
ShopMoneyButton* MoneyTile(GameObject* page, const std::string& key, const std::string& picture,
                           glm::vec2 centre, const Color& accent) {
    // The whole tile is the button here, unlike a food cell, where just the price pill is.
    const glm::vec2 size{400, 420};
    auto* go = Node(key, page);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    Box(go, size, 36, kCream, Darker(accent, 0.05f), 5, true);
    go->AddComponent<ButtonAnimator>();
    auto* button = go->AddComponent<Button>();
    Picture(go, "Picture", picture, {0, 80}, {150, 150});
    auto* tile = go->AddComponent<ShopMoneyButton>();
    // One key serves three purposes: the node's name, the tile's offer key and the localization
    // key of its title.
    tile->key = key;
    tile->button.Reset(button);
    tile->titleText.Reset(Caption(go, "Title", key, {0, -40}, {360, 70}, 40, kBrown, false));
    auto* pill = Node("Price", go);
    Centre(pill->GetComponent<RectTransform>(), {0, -140}, {260, 84});
    // The pill is decoration and lets taps through to the tile behind it.
    Pill(pill, {260, 84}, kTeal, Darker(kTeal), false)->SetRaycastTarget(false);
    auto* iconGo = Node("PriceIcon", pill);
    Centre(iconGo->GetComponent<RectTransform>(), {-80, 0}, {64, 64});
    iconGo->GetTransform()->SetLocalScale(glm::vec3(0.68f, 0.68f, 1.f));
    auto* icon = iconGo->AddComponent<Image>();
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    tile->priceIcon.Reset(icon);
    auto* priceGo = Node("Value", pill);
    Centre(priceGo->GetComponent<RectTransform>(), {30, 0}, {150, 70});
    tile->priceText.Reset(Label(priceGo, "Label", "", 42, Color::White(), true));
    // Comes last, once the key, texts, button and icon that the tile holds have been assigned.
    tile->SetUI();
    return tile;
}

}  // namespace

namespace ui {

UIPopup* BuildShop(GameObject* parent) {
    auto* root = Node(PopupShop::Kind, parent);
    Stretch(root->GetComponent<RectTransform>());
    // Switched off before the popup component and its children are added, so the half-built tree
    // is not on screen.
    root->SetActive(false);
    auto* popup = root->AddComponent<PopupShop>();
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    // Created before the panel, so it lies behind it and tints the rest of the screen.
    dim->AddComponent<Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, 0.45f});

    // Measured from the panel's centre, which has 750 above and below it, the header takes 580 to
    // 720, the tabs 470 to 570 and the pages -700 to 460. Changing one height means checking its
    // neighbours.
    const glm::vec2 panelSize{980, 1500};
    auto* panel = Node("Panel", root);
    Centre(panel->GetComponent<RectTransform>(), {0, -20}, panelSize);
    Box(panel, panelSize, 48, Color::White(), kPanelOutline, 6, true);
    auto* band = Node("Header", panel);
    Centre(band->GetComponent<RectTransform>(), {0, 650}, {900, 140});
    Box(band, {900, 140}, 40, Color::Lerp(kOrange, Color::White(), 0.55f), Darker(kOrange, 0.1f), 4, false)
        ->SetRaycastTarget(false);
    Caption(band, "Title", "shop_title", {-300, 0}, {280, 100}, 56, Color::White(), true);
    popup->coinUIItem.Reset(Counter(band, "Coin", "icon_coin", {40, 0}, kCoin, Data::MoneyType::Coin));
    popup->gemUIItem.Reset(Counter(band, "Gem", "icon_gem", {330, 0}, kGem, Data::MoneyType::Gem));

    auto* close = Node("CloseButton", panel);
    // The centre lies 30 inside the panel's corner on both axes, so the 100 wide button sticks out
    // by 20 at the right and at the top.
    Centre(close->GetComponent<RectTransform>(), {460, 720}, {100, 100});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    popup->CloseButton.Reset(close->AddComponent<Button>());
    // The button is part of the popup's own tree, so the plain pointer is not expected to outlive
    // the popup.
    popup->CloseButton->onClick().AddListener([popup] { popup->Hide(); });

    // The tabs.
    auto* tabControl = panel->AddComponent<TabControl>();
    popup->tabController.Reset(tabControl);
    // Connected before the first tab is added or selected, so the selection at the end of this
    // function also reaches the popup.
    tabControl->onTabSelected.Add(engine::Delegate<void(int)>(popup, &PopupShop::OnTabSelected));
    const std::pair<ShopTab, const char*> tabs[] = {{ShopTab::Money, "shop_tab_money"},
                                                    {ShopTab::Food, "shop_tab_food"}};
    // Keeps the order of the tabs array: element 0 is the money tab and element 1 the food tab.
    // The AddTab calls below use these fixed positions, so reordering the array means changing
    // them too.
    std::vector<GameObject*> tabObjects;
    // The two tabs are centred at -220 and 220. Each is 420 wide and the step is 440, which leaves
    // a gap of 20 in the middle.
    float x = -220;
    for (const auto& [tab, key] : tabs) {
        auto* t = Node(std::string("Tab") + key, panel);
        Centre(t->GetComponent<RectTransform>(), {x, 520}, {420, 100});
        auto* back = Pill(t, {420, 100}, tab == ShopTab::Food ? kOrange : kCoin, Darker(kOrange, 0.2f), true);
        auto* item = t->AddComponent<UIItem>();
        item->images["back"].Reset(back);
        Caption(t, "Label", key, {0, 0}, {380, 90}, 44, Color::White(), true)->SetGrowWidth(400);
        t->AddComponent<ButtonAnimator>();
        // The tab is copied into the lambda because the loop variable is gone by the time of the
        // tap. The form tab = tab is needed since a structured binding could not be captured by
        // its bare name before C++20.
        item->Clickable(engine::Delegate<void()>([popup, tab = tab] { popup->SetTab(tab); }));
        popup->tabButtons[tab].Reset(item);
        tabObjects.push_back(t);
        x += 440;
    }

    // The money tab: the price of each money offer of the shop table.
    auto* money = Node("MoneyPage", panel);
    Centre(money->GetComponent<RectTransform>(), {0, -120}, {900, 1160});
    struct Offer {
        const char* key;
        const char* picture;
        glm::vec2 centre;
        Color accent;
    };
    // Two by two tiles of 400 by 420: columns at -215 and 215 leave 30 between them, rows at 300
    // and -160 leave 40.
    const Offer offers[] = {{"shop_coin_ad", "icon_coin", {-215, 300}, kCoin},
                            {"shop_gem_ad", "icon_gem", {215, 300}, kGem},
                            {"shop_coin_small", "icon_coin", {-215, -160}, kCoin},
                            {"shop_coin_large", "icon_coin", {215, -160}, kCoin}};
    for (const auto& o : offers)
        popup->moneyButtons.emplace_back(MoneyTile(money, o.key, o.picture, o.centre, o.accent));
    popup->tabPages[ShopTab::Money].Reset(money);
    // The index that AddTab returns is stored, so SetTab and OnTabSelected do not rely on the
    // order in which tabs were added.
    popup->tabIndex[ShopTab::Money] = tabControl->AddTab(tabObjects[0], money);

    // The food tab: a scrolling grid of two cells per row.
    auto* food = Node("FoodPage", panel);
    Centre(food->GetComponent<RectTransform>(), {0, -120}, {900, 1160});
    food->AddComponent<Image>()->SetColor(Color::White().WithAlpha(0.01f));
    // Clips the rows to the page while they scroll; the image above gives the mask its area and is
    // not shown.
    food->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* scroll = food->AddComponent<ScrollRect>();
    auto* content = Node("Content", food);
    auto* contentRt = content->GetComponent<RectTransform>();
    contentRt->SetAnchorMin({0.5f, 1.f});
    contentRt->SetAnchorMax({0.5f, 1.f});
    contentRt->SetPivot({0.5f, 1.f});
    // Starts without height, and the pivot at the top keeps the first row in place when the
    // content is made taller.
    contentRt->SetSizeDelta({900, 0});
    contentRt->SetAnchoredPosition({0, 0});
    scroll->SetContent(contentRt);
    scroll->SetViewport(food->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);
    auto* controller = food->AddComponent<ShopFoodItemController>();
    controller->scroller.Reset(scroll);
    controller->content.Reset(contentRt);
    // ShopRowOf in FoodInventory.cpp divides by the same 2 to find a food's row, so the two have
    // to change together.
    controller->numberOfCellsPerRow = 2;
    controller->rowHeight = 330.f;
    // Must agree with the two settings above: it returns two cells and places rows 330 apart, with
    // row 0 at -10, row 1 at -340 and row 2 at -670. The cells at -215 and 215 are 400 wide, which
    // leaves 30 between them.
    controller->cellViewTemplate = [](GameObject* parentContent, int row) {
        auto* rowView = Node("Row", parentContent);
        auto* rt = rowView->GetComponent<RectTransform>();
        rt->SetAnchorMin({0.5f, 1.f});
        rt->SetAnchorMax({0.5f, 1.f});
        rt->SetPivot({0.5f, 1.f});
        rt->SetSizeDelta({900, 330});
        rt->SetAnchoredPosition({0, -330.f * static_cast<float>(row) - 10.f});
        return std::vector<ShopFoodItem*>{FoodCell(rowView, -215), FoodCell(rowView, 215)};
    };
    auto* page = food->AddComponent<ShopFoodTabPage>();
    // The page gets its controller, complete with content and template, before SetUp is called on
    // it.
    page->scrollControlelr.Reset(controller);
    popup->foodPage.Reset(page);
    popup->tabPages[ShopTab::Food].Reset(food);
    page->SetUp();
    popup->tabIndex[ShopTab::Food] = tabControl->AddTab(tabObjects[1], food);
    // Done at the very end because SetTab ignores a tab missing from tabIndex. This makes food the
    // tab a newly built shop starts with.
    popup->SetTab(ShopTab::Food);
    return popup;
}

}  // namespace ui
