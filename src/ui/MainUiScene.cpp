/*
 * Builds the home screen's interface in code: a top bar with level, coins and gems, menu buttons
 * at both sides, and a bottom bar with four care gauges. BuildMainUi makes the node tree from
 * small helpers that place and style one piece each, and stores the results in TopView, BottomView
 * and MainUiRoot, through which other code reaches them. BuildCareParts then hangs its parts on
 * what is already there, BuildOtherBottomParts uses a group made by it, and the entry animation
 * comes last. The menu buttons look PopupManager up at the tap, so the tree does not need one
 * while it is built.
 */
#include "ui/MainUiScene.h"

#include <string>
#include <utility>

#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/tween/Tween.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AnimatedValueTextController.h"
#include "ui/ButtonAnimator.h"
#include "ui/CareItem.h"
#include "ui/MainUiCareParts.h"
#include "ui/MainViews.h"
#include "ui/MoneyUIInitializer.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimationProperties.h"
#include "ui/UIAnimationSequence.h"
#include "ui/shop/ShopTab.h"

using namespace engine;
using namespace PopupLook;

namespace ui {

namespace {

Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 centre,
            float size) {
    return Picture(parent, name, sprite, centre, {size, size});
}

// Makes a bold, centred text that starts without a string; whoever holds the returned pointer
// fills it. It is no raycast target, so a touch on the digits goes to what lies behind them.
Text* Value(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size, int fontSize) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    auto* text = go->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetBold(true);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// A counter pill of the top bar: an icon at its left end, the value, and a small plus bubble.
// A horizontal gauge: a pale pill holding a filled pill in the accent colour; returns the fill.
Image* PillGauge(GameObject* parent, const std::string& backName, const std::string& fillName,
                 const std::string& sprite, glm::vec2 centre, glm::vec2 backSize, glm::vec2 fillSize,
                 Color accent) {
    // The fill is centred in a larger back, and the difference is the visible rim: the level
    // gauge, 186 by 24 in 200 by 36, keeps 7 units at each end and 6 above and below.
    auto* back = Node(backName, parent);
    Centre(back->GetComponent<RectTransform>(), centre, backSize);
    Pill(back, backSize, Color::FromHex(0xF3E7DA), Darker(accent, 0.2f), false)->SetRaycastTarget(false);
    auto* fillGo = Node(fillName, back);
    Centre(fillGo->GetComponent<RectTransform>(), {0, 0}, fillSize);
    ShapeStyle style;
    style.fill = accent;
    style.fillBottom = Darker(accent, 0.12f);
    auto* fill = fillGo->AddComponent<Image>();
    // The sprite is rasterised at the fill's own size, with any fraction of a unit cut off by the
    // casts.
    fill->SetSprite(
        ShapeRaster::Pill(sprite, static_cast<int>(fillSize.x), static_cast<int>(fillSize.y), style));
    // As a filled image the pill is revealed from one side by its fill amount, so the gauge moves
    // without its rect being resized or its round ends squashed.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    return fill;
}

// Makes one currency counter. The value is registered twice on the item, as a text and as the
// object that carries the animated counter, so both can be looked up under "value". The tap is not
// set here; BuildMainUi binds it to the MoneyUIInitializer added below.
UIItem* MoneyPill(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 centre,
                  const Color& accent) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {300, 100});
    Pill(go, {300, 100}, Color::White(), Darker(accent, 0.15f), true);
    auto* item = go->AddComponent<UIItem>();
    go->AddComponent<ButtonAnimator>();
    item->images["icon"].Reset(Icon(go, "icon", sprite, {-118, 0}, 92));
    auto* text = Value(go, "value", {10, 0}, {180, 80}, 46);
    auto* counter = text->GetGameObject()->AddComponent<AnimatedValueTextController>();
    counter->valueText.Reset(text);
    item->texts["value"].Reset(text);
    item->comps["value"].Reset(text->GetGameObject());
    // The name picks the currency: exactly "Gem" gives gems and another name gives coins, so
    // renaming the node can change what the pill counts.
    go->AddComponent<MoneyUIInitializer>()->moneyType =
        name == "Gem" ? Data::MoneyType::Gem : Data::MoneyType::Coin;
    auto* plus = Node("Plus", go);
    Centre(plus->GetComponent<RectTransform>(), {118, 0}, {56, 56});
    Circle(plus, 56, accent, Darker(accent), false)->SetRaycastTarget(false);
    Label(plus, "Text", "+", 44, Color::White(), true);
    return item;
}

// Makes the look and the UIItem of a menu button but no action; BuildMainUi attaches the tap once
// the button is stored in the view.
UIItem* RoundButton(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 centre,
                    const Color& accent) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {124, 124});
    Circle(go, 124, Color::White(), Darker(accent, 0.1f), true);
    go->AddComponent<ButtonAnimator>();
    auto* item = go->AddComponent<UIItem>();
    item->images["icon"].Reset(Icon(go, "icon", sprite, {0, 0}, 76));
    return item;
}

// Assembles one care gauge and hands the button, fill, low badge, arrows and percent text to its
// CareItem. Only x, type, icon and accent differ between the four items; the inner layout is the
// same for each.
CareItem* BuildCareItem(GameObject* parent, const std::string& name, CareType type, const std::string& sprite,
                        float x, const Color& accent) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), {x, 10}, {230, 250});
    auto* item = go->AddComponent<CareItem>();
    item->ItemCareType = type;
    auto* button = Node("Button", go);
    Centre(button->GetComponent<RectTransform>(), {0, 40}, {150, 150});
    // The circle takes the touch; the click is the item's own (UIItem::Clickable), so no button here
    // may catch it first.
    Circle(button, 150, Color::Lerp(accent, Color::White(), 0.55f), Darker(accent, 0.2f), true);
    item->comps["button"].Reset(button);
    Icon(button, "icon", sprite, {0, 0}, 96);

    // The item's name goes into the sprite name, as in "gauge_CarePlay", because each fill is
    // drawn in its own accent colour and the four must stay distinct.
    item->ImgCareGauge.Reset(
        PillGauge(go, "Gauge", "Fill", "gauge_" + name, {0, -78}, {196, 44}, {180, 30}, accent));

    auto* low = Node("Low", go);
    Centre(low->GetComponent<RectTransform>(), {58, 96}, {44, 44});
    auto* lowImage = Circle(low, 44, kAlert, Color::White(), true);
    lowImage->SetRaycastTarget(false);
    item->ImgCareLowGauge.Reset(lowImage);

    // Both arrows take the same spot at the button's left edge and start inactive. The lambda
    // captures by reference, which is fine only because it is used up before this call returns.
    auto arrow = [&](const char* arrowName, const char* glyph, const Color& color) {
        auto* a = Node(arrowName, go);
        Centre(a->GetComponent<RectTransform>(), {-66, 0}, {64, 64});
        auto* img = Circle(a, 64, color, Darker(color), false);
        img->SetRaycastTarget(false);
        Label(a, "Text", glyph, 40, Color::White(), false);
        a->SetActive(false);
        return a;
    };
    item->UpArrowParticle.Reset(arrow("UpArrow", "▲", Color::FromHex(0x7BD67B)));
    item->DownArrowParticle.Reset(arrow("DownArrow", "▼", kAlert));

    // White with a brown outline, so that it reads over the cream room above the bar; it shows only while
    // it counts.
    auto* percent = Value(go, "Percent", {0, 150}, {200, 60}, 44);
    // Zero alpha keeps the digits unseen while their object stays active, so showing them is a
    // matter of colour and not of activation.
    percent->SetColor(Color{0, 0, 0, 0});
    percent->SetOutline(kBrown, 4.f);
    item->carePercentText.Reset(percent);
    return item;
}

// Makes a group that covers its whole parent, so children anchor to the parent's edges as if they
// were placed in it directly. An alpha of 0 starts the group invisible with its object still
// active.
CanvasGroup* Group(GameObject* parent, const std::string& name, float alpha) {
    auto* go = Node(name, parent);
    Stretch(go->GetComponent<RectTransform>());
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// The "new" badge at the top right of a round menu button, hidden until its menu has news.
void AlertBadge(UIItem* item) {
    // The offset puts the badge's centre about 67 units from the button's centre, just past the
    // rim of a 124-unit circle with its radius of 62. A button of another size needs another
    // offset.
    auto* badge = Picture(item->GetGameObject(), "icon_new", "icon_new", {42, 52}, {84, 42});
    badge->SetRaycastTarget(false);
    badge->GetGameObject()->SetActive(false);
    item->images["icon_new"].Reset(badge);
}

// The avoid-poops button, the island's groups and the developer buttons' group of the bottom bar.
void BuildOtherBottomParts(BottomView& bottom) {
    GameObject* bottomGo = bottom.GetGameObject();
    // This group is made by BuildCareParts, which therefore has to run first. With the group unset
    // the avoid-poops button is left out and the rest is still built.
    if (CanvasGroup* games = bottom.MiniGameCanvasGroup.Get()) {
        // Across from the mini games' button, in the left column under the home's menus.
        auto* go = Node("AvoidPoopsUIButton", games->GetGameObject());
        // Mirrors the mini-game button, which stands 90 units in from the right edge at the same
        // height of 1240.
        Centre(go->GetComponent<RectTransform>(), {90, 1240}, {124, 124}, {0.f, 0.f});
        Circle(go, 124, Color::White(), Darker(kOrange, 0.1f), true);
        go->AddComponent<ButtonAnimator>();
        auto* item = go->AddComponent<UIItem>();
        item->images["icon"].Reset(Icon(go, "icon", "poop", {0, 0}, 76));
        item->Clickable(engine::Delegate<void()>([] {
            if (auto* m = PopupManager::Instance()) m->ShowAvoidPoops();
        }));
        bottom.AvoidPoopsUIButton.Reset(item);
    }
    bottom.CollectiblesCanvasGroup.Reset(Group(bottomGo, "CollectiblesCanvasGroup", 0.f));
    // The island's photograph mode: the focused item's name over the bar and a way to skip it.
    auto* focusing = Group(bottomGo, "FocusingUIGroup", 0.f);
    bottom.FocusingUIGroup.Reset(focusing);
    auto* name = Node("FocusingItemName", focusing->GetGameObject());
    Centre(name->GetComponent<RectTransform>(), {0, 420}, {760, 110}, {0.5f, 0.f});
    Pill(name, {760, 110}, Color::White(), kPanelOutline, true)->SetRaycastTarget(false);
    auto* nameItem = name->AddComponent<UIItem>();
    nameItem->texts["text"].Reset(Label(name, "text", "", 48, kBrown, false));
    bottom.FocusingItemName.Reset(nameItem);
    auto* skip = Node("SkipButton", focusing->GetGameObject());
    Centre(skip->GetComponent<RectTransform>(), {-90, 420}, {124, 124}, {1.f, 0.f});
    Circle(skip, 124, Color::White(), Darker(kTeal, 0.1f), true);
    skip->AddComponent<ButtonAnimator>();
    auto* skipItem = skip->AddComponent<UIItem>();
    skipItem->images["icon"].Reset(Icon(skip, "icon", "icon_arrow_right", {0, 0}, 76));
    bottom.SkipButton.Reset(skipItem);
    bottom.CheatGroup.Reset(Group(bottomGo, "CheatGroup", 1.f));
}

// At each arrival at home the top bar drops in from above the screen and the care bar rises from below.
UIAnimationSequence* BuildEntryAnimation(GameObject* root, GameObject* topBar, GameObject* careBar) {
    // Both moves are put into a single step, not into two that would follow one another.
    auto* entry = root->AddComponent<UIAnimationSequence>();
    AnimationStep step;
    // Each pair is a start and an end position. The bar's centre starts 120 above the screen's top
    // edge, so its 150-unit height is wholly outside; the care bar, 290 high, starts at -200 with
    // its top at -55. The ends, -95 and 175, repeat the resting places given in BuildMainUi, and a
    // bar moved there must be moved here too, or the animation leaves it at the old place.
    const std::pair<GameObject*, std::pair<glm::vec3, glm::vec3>> moves[] = {
        {topBar, {{0, 120, 0}, {0, -95, 0}}}, {careBar, {{0, -200, 0}, {0, 175, 0}}}};
    for (const auto& [go, offsets] : moves) {
        auto* move = go->AddComponent<UIAnimationProperties>();
        move->uiElement.Reset(go->GetComponent<RectTransform>());
        move->animationType = UIAnimationProperties::AnimationType::Move;
        move->animationDuration = 0.4f;
        move->startOffset = offsets.first;
        move->endOffset = offsets.second;
        move->easeType = tween::Ease::OutBack;
        step.animations.emplace_back(move);
    }
    entry->animationSteps.push_back(std::move(step));
    return entry;
}

// Binds a button to a PopupManager opener that takes no argument and returns nothing; one with
// another signature, such as ShowShop with its tab, needs a delegate of its own. The manager is
// looked up at each tap, and without one the tap does nothing.
void Tap(UIItem* item, void (PopupManager::*open)()) {
    item->Clickable(engine::Delegate<void()>([open] {
        if (auto* m = PopupManager::Instance()) (m->*open)();
    }));
}

}  // namespace

// Each call adds a new tree under the canvas without looking for an earlier one. Nothing is
// returned: the way in is the MainUiRoot component on the new node.
void BuildMainUi(GameObject& mainCanvas) {
    auto* root = Node("MainUI", &mainCanvas);
    Stretch(root->GetComponent<RectTransform>());
    auto* mainRoot = root->AddComponent<MainUiRoot>();

    // ---- the top bar ----
    auto* topGo = Node("TopView", root);
    Stretch(topGo->GetComponent<RectTransform>());
    auto* top = topGo->AddComponent<TopView>();
    top->_CanvasGroup.Reset(topGo->AddComponent<CanvasGroup>());
    auto* bar = Node("Bar", topGo);
    // Anchored to the middle of the top edge: with its centre 95 below and a height of 150, the
    // bar keeps a gap of 20.
    Centre(bar->GetComponent<RectTransform>(), {0, -95}, {1040, 150}, {0.5f, 1.f});
    Box(bar, {1040, 150}, 48, Color::White().WithAlpha(0.9f), kPanelOutline, 5, true)
        ->SetRaycastTarget(false);

    auto* level = Node("LevelInfo", bar);
    // The bar's 1040 units are shared out by hand around its centre: the level runs from -495 to
    // -165, the coins from -110 to 190 and the gems from 218 to 518. Widening one means shifting
    // its neighbours.
    Centre(level->GetComponent<RectTransform>(), {-330, 0}, {330, 100});
    Pill(level, {330, 100}, Color::White(), Darker(kPink, 0.15f), false);
    auto* levelItem = level->AddComponent<UIItem>();
    level->AddComponent<ButtonAnimator>();
    auto* star = Node("Star", level);
    Centre(star->GetComponent<RectTransform>(), {-118, 0}, {96, 96});
    Circle(star, 96, kPink, Darker(kPink), false)->SetRaycastTarget(false);
    auto* levelText = Label(star, "level", "1", 46, Color::White(), true);
    levelItem->texts["level"].Reset(levelText);
    levelItem->images["gauge"].Reset(
        PillGauge(level, "ExpBack", "gauge", "gauge_exp", {50, 0}, {200, 36}, {186, 24}, kPink));
    top->LevelInfo.Reset(levelItem);

    top->Coin.Reset(MoneyPill(bar, "Coin", "icon_main_coin", {40, 0}, kCoin));
    top->Gem.Reset(MoneyPill(bar, "Gem", "icon_main_gem", {368, 0}, kGem));

    auto* left = Node("LeftTopButtons", topGo);
    // Three buttons of 124 units stand 140 apart, which leaves 16 between them.
    Centre(left->GetComponent<RectTransform>(), {90, -400}, {140, 420}, {0.f, 1.f});
    top->DailyMission.Reset(RoundButton(left, "DailyMission", "question", {0, 140}, kOrange));
    top->AttendanceCheck.Reset(RoundButton(left, "AttendanceCheck", "boxblue", {0, 0}, kBlue));
    top->CharCollection.Reset(RoundButton(left, "CharCollection", "Heart2", {0, -140}, kPink));
    // Only these two buttons get an "icon_new" image; the collection button has none to switch on.
    AlertBadge(top->DailyMission.Get());
    AlertBadge(top->AttendanceCheck.Get());
    auto* right = Node("RightTopButtons", topGo);
    // BuildCareParts uses the shop button's parent, this node, to place the island button at -210,
    // one more step of 140 below the shop at -70. The shop has to stay a direct child for that to
    // hold.
    Centre(right->GetComponent<RectTransform>(), {-90, -330}, {140, 280}, {1.f, 1.f});
    top->Option.Reset(RoundButton(right, "Option", "icon_option", {0, 70}, kTeal));
    top->Shop.Reset(RoundButton(right, "Shop", "icon_coin", {0, -70}, kCoin));

    Tap(top->Option.Get(), &PopupManager::ShowOption);
    Tap(top->DailyMission.Get(), &PopupManager::ShowDailyMission);
    Tap(top->CharCollection.Get(), &PopupManager::ShowCharCollection);
    Tap(top->LevelInfo.Get(), &PopupManager::ShowPlayerLevel);
    top->AttendanceCheck->Clickable(engine::Delegate<void()>([] {
        if (auto* m = PopupManager::Instance()) m->ShowAttendanceCheck();
    }));
    // The shop button keeps the shop's tab; the counters bring the money tab.
    top->Shop->Clickable(engine::Delegate<void()>([] {
        if (auto* m = PopupManager::Instance()) m->ShowShop(static_cast<int>(ShopTab::None));
    }));
    // MoneyPill put the initializer on the counter's own object, so the lookup finds it; the
    // delegate calls that component directly and needs it to be there.
    for (UIItem* counter : {top->Coin.Get(), top->Gem.Get()}) {
        auto* money = counter->GetGameObject()->GetComponent<MoneyUIInitializer>();
        counter->Clickable(engine::Delegate<void()>(money, &MoneyUIInitializer::OnClick));
    }

    // ---- the bottom bar ----
    auto* bottomGo = Node("BottomView", root);
    Stretch(bottomGo->GetComponent<RectTransform>());
    auto* bottom = bottomGo->AddComponent<BottomView>();
    bottom->_CanvasGroup.Reset(bottomGo->AddComponent<CanvasGroup>());
    auto* care = Node("CareCanvasGroup", bottomGo);
    // Anchored to the bottom edge: a centre at 175 and a height of 290 leave 30 units beneath and
    // put the top at 320.
    Centre(care->GetComponent<RectTransform>(), {0, 175}, {1040, 290}, {0.5f, 0.f});
    Box(care, {1040, 290}, 56, Color::White().WithAlpha(0.92f), kPanelOutline, 5, true)
        ->SetRaycastTarget(false);
    bottom->CareCanvasGroup.Reset(care->AddComponent<CanvasGroup>());
    // The four items stand 256 apart and are 230 wide, so 26 units separate them and the outer
    // edges, at 499 either side, stay inside the bar's 520.
    bottom->CarePlay.Reset(BuildCareItem(care, "CarePlay", CareType::Play, "icon_care_play", -384, kPink));
    bottom->CareHungry.Reset(
        BuildCareItem(care, "CareHungry", CareType::Hungry, "icon_care_hunger", -128, kOrange));
    bottom->CareSleepy.Reset(
        BuildCareItem(care, "CareSleepy", CareType::Sleepy, "icon_care_sleepiness", 128, kBlue));
    bottom->CareClearness.Reset(
        BuildCareItem(care, "CareClearness", CareType::Clearness, "icon_care_cleanliness", 384, kTeal));

    auto* wake = Node("WakeupTime", bottomGo);
    // The pill covers 335 to 425 above the bottom edge, just clear of the care bar's top at 320.
    Centre(wake->GetComponent<RectTransform>(), {0, 380}, {420, 90}, {0.5f, 0.f});
    auto* wakeItem = wake->AddComponent<UIItem>();
    Pill(wake, {420, 90}, kBlue, Darker(kBlue), true)->SetRaycastTarget(false);
    wakeItem->texts["WakeupTime"].Reset(Label(wake, "WakeupTime", "", 44, Color::White(), true));
    wake->SetActive(false);
    bottom->WakeupTime.Reset(wakeItem);

    mainRoot->top.Reset(top);
    mainRoot->bottom.Reset(bottom);
    // Runs after both bars because it reads the shop button and the cleanness item from the views;
    // called earlier it would find neither and pass over the parts that hang on them.
    BuildCareParts(*root, *top, *bottom, *mainRoot);
    BuildOtherBottomParts(*bottom);
    // The bar is passed rather than the whole top view, so the menu buttons at the sides stay in
    // place while it drops in.
    mainRoot->entryAnimation.Reset(BuildEntryAnimation(root, bar, care));
}

}  // namespace ui
