#include "ui/MainUiCareParts.h"

#include <string>

#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/CollectiblesItemRedDot.h"
#include "ui/CountdownText.h"
#include "ui/MainViews.h"
#include "ui/PopupLook.h"
#include "ui/ShowerView.h"
#include "ui/food/FoodInventory.h"

using namespace engine;
using namespace PopupLook;

namespace ui {

namespace {

Image* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 centre,
              glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
    return Picture(parent, name, sprite, centre, size, anchor);
}

// A speech-like hint pill with an icon and a localised text.
UIItem* Hint(GameObject* parent, const std::string& name, const std::string& key, const std::string& icon,
             glm::vec2 centre, glm::vec2 anchor, const Color& accent) {
    auto* go = Node(name, parent);
    const glm::vec2 size{760, 120};
    Centre(go->GetComponent<RectTransform>(), centre, size, anchor);
    Pill(go, size, Color::White(), Darker(accent, 0.1f), true)->SetRaycastTarget(false);
    auto* item = go->AddComponent<UIItem>();
    item->images["icon"].Reset(Sprite(go, "icon", icon, {-300, 0}, {92, 92}));
    auto* textGo = Node("Text", go);
    Centre(textGo->GetComponent<RectTransform>(), {50, 0}, {600, 100});
    auto* text = Label(textGo, "Label", "", 44, kBrown, false);
    text->GetGameObject()->AddComponent<Localization::LocalizeText>(key);
    item->texts["text"].Reset(text);
    return item;
}

// A sleep skip of the bedroom: its icon on a pill of the accent colour, and under the pill a small label
// saying what it costs (a text key makes the label follow the language).
UIItem* SkipButton(GameObject* parent, const std::string& name, const std::string& icon,
                   const std::string& label, const std::string& labelKey, float x, const Color& accent) {
    auto* go = Node(name, parent);
    const glm::vec2 size{300, 120};
    Centre(go->GetComponent<RectTransform>(), {x, 0}, size);
    Pill(go, size, Color::Lerp(accent, Color::White(), 0.25f), Darker(accent, 0.25f), true);
    go->AddComponent<ButtonAnimator>();
    auto* item = go->AddComponent<UIItem>();
    item->images["icon"].Reset(Sprite(go, "icon", icon, {0, 0}, {84, 84}));
    auto* labelGo = Node("Price", go);
    Centre(labelGo->GetComponent<RectTransform>(), {0, -size.y / 2 - 34}, {size.x, 60});
    Text* text = Label(labelGo, "Label", label, 38, Color::White(), true);
    text->SetOutline(kBrown, 3.f);
    text->SetRaycastTarget(false);
    if (!labelKey.empty()) text->GetGameObject()->AddComponent<Localization::LocalizeText>(labelKey);
    item->texts["price"].Reset(text);
    return item;
}

UIItem* CornerButton(GameObject* parent, const std::string& name, const std::string& icon, glm::vec2 centre,
                     glm::vec2 anchor, const Color& accent) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {140, 140}, anchor);
    Circle(go, 140, Color::White(), Darker(accent, 0.1f), true);
    go->AddComponent<ButtonAnimator>();
    auto* item = go->AddComponent<UIItem>();
    item->images["icon"].Reset(Sprite(go, "icon", icon, {0, 0}, {88, 88}));
    return item;
}

CanvasGroup* Group(GameObject* parent, const std::string& name) {
    auto* go = Node(name, parent);
    Stretch(go->GetComponent<RectTransform>());
    return go->AddComponent<CanvasGroup>();
}

// The island's mini-game button, top left where the home's menus are on the island: the pet's
// thumbnail in a bright ring while a game can be played, greyed with the cooldown's countdown under it
// while not.
void BuildMiniGameButton(GameObject& root, TopView& top) {
    GameObject* topGo = top.GetGameObject();
    if (!topGo) topGo = &root;
    auto* go = Node("MiniGame", topGo);
    Centre(go->GetComponent<RectTransform>(), {120, -330}, {180, 180}, {0.f, 1.f});
    Circle(go, 180, Color::White(), kSoftGrey, true);  // takes the touch under either face
    go->AddComponent<ButtonAnimator>();
    auto* item = go->AddComponent<UIItem>();

    auto* playable = Node("playable", go);
    Stretch(playable->GetComponent<RectTransform>());
    Circle(playable, 180, Color::White(), kPink, true)->SetRaycastTarget(false);
    item->images["char"].Reset(Sprite(playable, "char", "thumbnail_Cheese", {0, 4}, {132, 132}));
    Sprite(playable, "badge", "icon_minigame", {58, -58}, {64, 64});
    item->comps["playable"].Reset(playable);

    auto* unable = Node("unablePlay", go);
    Stretch(unable->GetComponent<RectTransform>());
    Circle(unable, 180, Color::FromHex(0xEFE7DF), kSoftGrey, true)->SetRaycastTarget(false);
    Image* uChar = Sprite(unable, "uChar", "thumbnail_Cheese", {0, 4}, {132, 132});
    uChar->SetColor(Color(0.55f, 0.52f, 0.5f, 0.75f));
    item->images["uChar"].Reset(uChar);
    auto* timerGo = Node("timer", unable);
    Centre(timerGo->GetComponent<RectTransform>(), {0, -100}, {170, 60});
    Pill(timerGo, {170, 60}, kBlue, Darker(kBlue), true)->SetRaycastTarget(false);
    auto* timer = timerGo->AddComponent<CountdownText>();
    timer->text.Reset(Label(timerGo, "Label", "", 34, Color::White(), true));
    item->comps["timer"].Reset(timerGo);
    item->comps["unablePlay"].Reset(unable);
    unable->SetActive(false);

    go->SetActive(false);
    top.MiniGame.Reset(item);
}

ShowerView* BuildShowerView(GameObject* root) {
    auto* go = Node("ShowerView", root);
    Stretch(go->GetComponent<RectTransform>());
    auto* view = go->AddComponent<ShowerView>();
    view->_CanvasGroup.Reset(go->AddComponent<CanvasGroup>());

    view->DragSoapText.Reset(
        Hint(go, "DragSoapText", "hint_drag_soap", "care_soap", {0, 560}, {0.5f, 0.f}, kTeal));
    view->DragShoweHeadText.Reset(
        Hint(go, "DragShoweHeadText", "hint_drag_shower", "shower_head", {0, 560}, {0.5f, 0.f}, kBlue));
    view->DragSoapText->GetGameObject()->SetActive(false);
    view->DragShoweHeadText->GetGameObject()->SetActive(false);

    auto* head = Node("ShowerHead", go);
    Centre(head->GetComponent<RectTransform>(), {60, -520}, {300, 300}, {0.5f, 1.f});
    auto* headImage = head->AddComponent<Image>();
    headImage->SetSprite(SpriteRegistry::Get("shower_head"));
    headImage->SetPreserveAspect(true);
    auto* controller = head->AddComponent<ShowerController>();
    auto* point = Node("WaterPoint", head);
    Centre(point->GetComponent<RectTransform>(), {-70, -120}, {10, 10});
    controller->waterObjectCreatePoint.Reset(point->GetTransform());
    auto* drop = Node("WaterDrop", point);
    Centre(drop->GetComponent<RectTransform>(), {0, 0}, {44, 66});
    auto* dropImage = drop->AddComponent<Image>();
    dropImage->SetSprite(SpriteRegistry::Get("water_drop"));
    dropImage->SetRaycastTarget(false);
    drop->AddComponent<WaterDrop>();
    drop->SetActive(false);
    controller->waterObjectTemplate.Reset(drop);
    view->showerControll.Reset(controller);
    view->SetVisible(false);
    return view;
}

}  // namespace

void BuildCareParts(GameObject& root, TopView& top, BottomView& bottom, MainUiRoot& mainRoot) {
    GameObject* bottomGo = bottom.GetGameObject();

    // The cleaning gauge's glow, pulsed by each cleaning touch at the toilet.
    if (CareItem* clean = bottom.CareClearness.Get()) {
        auto* glow = Sprite(clean->GetGameObject(), "CareActionGauge", "care_glow", {0, -78}, {220, 60});
        glow->SetPreserveAspect(false);
        glow->SetColor(Color::White().WithAlpha(0.f));
        clean->images["CareActionGauge"].Reset(glow);
    }

    // The bedroom: the three ways to wake the pet at once.
    auto* bedroom = Group(bottomGo, "BedroomCanvasGroup");
    bottom.BedroomCanvasGroup.Reset(bedroom);
    auto* skips = Node("SleepSkip", bedroom->GetGameObject());
    // Low on the screen: the care bar is hidden while the pet sleeps.
    Centre(skips->GetComponent<RectTransform>(), {0, 200}, {1000, 140}, {0.5f, 0.f});
    bottom.CoinSkipSleepTime.Reset(
        SkipButton(skips, "CoinSkipSleepTime", "icon_coin", "2,000", "", -330, kCoin));
    bottom.GemSkipSleepTime.Reset(SkipButton(skips, "GemSkipSleepTime", "icon_gem", "1", "", 0, kGem));
    bottom.AdSkipSleepTime.Reset(
        SkipButton(skips, "AdSkipSleepTime", "icon_ad", "Ad", "ad_label", 330, kAlert));
    for (UIItem* b :
         {bottom.CoinSkipSleepTime.Get(), bottom.GemSkipSleepTime.Get(), bottom.AdSkipSleepTime.Get()})
        b->GetGameObject()->SetActive(false);

    // The toilet: a hint while the pet sits. The hints stand above the evolution bar (centred at 400).
    bottom.PressTouchText.Reset(Hint(bottomGo, "PressTouchText", "hint_press_touch", "icon_toilet_tap",
                                     {0, 560}, {0.5f, 0.f}, kTeal));
    bottom.PressTouchText->GetGameObject()->SetActive(false);

    // The bathroom: the pet asks for a wash when it is dirty; the words stand on the wall above it, where
    // they cover neither the pet nor the poops on the floor.
    auto* bathroom = Group(bottomGo, "BathroomGroup");
    bathroom->SetAlpha(0.f);
    bottom.BathroomGroup.Reset(bathroom);
    bottom.WashMeText.Reset(Hint(bathroom->GetGameObject(), "WashMeText", "hint_wash_me",
                                 "icon_care_cleanliness", {0, 1240}, {0.5f, 0.f}, kTeal));
    bottom.WashMeText->GetGameObject()->SetActive(false);

    // The kitchen's food list panel of the bar stays hidden; the carousel is the kitchen's way to feed.
    FoodInventory* inventory = BuildFoodInventory(bottomGo);
    bottom.FoodInventory.Reset(inventory);
    inventory->GetGameObject()->SetActive(false);

    // The mini games: the right column under the way to the island.
    auto* games = Group(bottomGo, "MiniGameCanvasGroup");
    bottom.MiniGameCanvasGroup.Reset(games);
    bottom.MinigameUIButton.Reset(CornerButton(games->GetGameObject(), "MinigameUIButton", "icon_minigame",
                                               {-90, 1240}, {1.f, 0.f}, kPink));

    // The way to the island, under the shop.
    if (GameObject* shop =
            top.Shop ? top.Shop->GetGameObject()->GetTransform()->Parent()->GetGameObject() : nullptr) {
        top.ToIslandButton.Reset(
            CornerButton(shop, "ToIslandButton", "icon_island", {0, -210}, {0.5f, 0.5f}, kTeal));
        // Its badge: lit while the island has landmarks the player has not been shown yet.
        auto* badge = Node("RedDot", top.ToIslandButton->GetGameObject());
        Centre(badge->GetComponent<RectTransform>(), {48, 48}, {48, 48});
        auto* badgeImage = badge->AddComponent<Image>();
        badgeImage->SetSprite(SpriteRegistry::Get("icon_red_dot"));
        badgeImage->SetRaycastTarget(false);
        badge->SetActive(false);
        top.ToIslandButton->GetGameObject()
            ->AddComponent<RedDots::CollectiblesItemRedDot>()
            ->redDotImage.Reset(badge);
        // On the island the same place leads home.
        top.ToHomeButton.Reset(
            CornerButton(shop, "ToHomeButton", "icon_home", {0, -210}, {0.5f, 0.5f}, kOrange));
        top.ToHomeButton->GetGameObject()->SetActive(false);
    }
    BuildMiniGameButton(root, top);

    mainRoot.shower.Reset(BuildShowerView(&root));
}

}  // namespace ui
