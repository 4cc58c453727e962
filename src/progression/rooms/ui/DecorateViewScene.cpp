/*
 * Builds the decoration screen in code: the decorate button in the bottom bar, then the view with
 * its title, panel, tabs, colour swatches and action buttons. Each widget is created under its
 * parent and stored in a reference on the component that drives it; texts and images are also
 * registered under string keys, which the view later uses to find them. Positions are canvas
 * units, and several of them have to agree with constants in the view and with the entry animation
 * set up at the end.
 */
#include "progression/rooms/ui/DecorateViewScene.h"

#include <string>

#include "core/localization/LocalizeText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/rooms/ui/DecorateView.h"
#include "progression/rooms/ui/DecorationButtons.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UIAnimationProperties.h"
#include "ui/UIAnimationSequence.h"
#include "ui/widgets/GoActivator.h"

using namespace engine;
using namespace PopupLook;
using Rooms::Data::RoomItemCategory;

namespace Rooms {

namespace {

const Color kMint = Color::FromHex(0x7BD67B);

Image* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 centre,
              float size) {
    return Picture(parent, name, sprite, centre, {size, size});
}

UIItem* CircleButton(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 centre,
                     float size, glm::vec2 anchor = {0.5f, 0.5f}) {
    // The anchor defaults to the parent's centre; the close button passes the top right corner
    // instead, so its offset is measured from there.
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, {size, size}, anchor);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(SpriteRegistry::Get(sprite));
    image->SetPreserveAspect(true);
    go->AddComponent<ButtonAnimator>();
    return go->AddComponent<UIItem>();
}

// A wide action pill with its label; the label is registered under textKey.
UIItem* ActionPill(GameObject* parent, const std::string& name, const Color& fill, const std::string& textKey,
                   const std::string& text, bool button) {
    auto* go = Node(name, parent);
    // Every action pill gets the same place and size, so they lie on top of each other and the
    // view has to show the one that fits the item.
    Centre(go->GetComponent<RectTransform>(), {0, -175}, {560, 140});
    Pill(go, {560, 140}, fill, Darker(fill), true);
    auto* item = go->AddComponent<UIItem>();
    // Pills that only state something, such as placed or not reached, get no press animation; the
    // view gives them no click handler either.
    if (button) go->AddComponent<ButtonAnimator>();
    Text* label = Label(go, "text", text, 54, Color::White(), true, 12);
    label->SetOutline(Darker(fill, 0.45f), 4.f);
    // With an empty key the label exists but can't be reached through GetText, which suits the buy
    // button, whose own label is switched off.
    if (!textKey.empty()) item->texts[textKey].Reset(label);
    return item;
}

// One category tab: its icon over three backgrounds (None, Selected, Disable).
UI::CategoryUIItem* CategoryTab(GameObject* row, RoomItemCategory category) {
    // The category's numeric value goes into the object name and, further down, the icon's sprite
    // name, so renumbering the enum would change which icon a tab loads.
    auto* go = Node("Category_" + std::to_string(static_cast<int>(category)), row);
    Centre(go->GetComponent<RectTransform>(), {0, 0}, {210, 120});
    auto* layout = go->AddComponent<LayoutElement>();
    layout->SetPreferredWidth(210);
    layout->SetPreferredHeight(120);
    auto* hit = go->AddComponent<Image>();
    // A fully transparent image over the whole tab takes the touches, since the visible
    // backgrounds have their raycasts turned off.
    hit->SetColor(Color::White().WithAlpha(0.f));
    go->AddComponent<ButtonAnimator>();
    auto* tab = go->AddComponent<UI::CategoryUIItem>();
    auto* activator = go->AddComponent<GoActivator>();
    struct Bg {
        const char* name;
        Color fill, outline;
    };
    for (const Bg& bg : {Bg{"None", kCream, kPanelOutline}, Bg{"Selected", Color::FromHex(0xFFD9E4), kPink},
                         Bg{"Disable", Color::FromHex(0xEDE6DF), kSoftGrey}}) {
        auto* b = Node(bg.name, go);
        Stretch(b->GetComponent<RectTransform>());
        Box(b, {210, 120}, 36, bg.fill, bg.outline, 5, false)->SetRaycastTarget(false);
        // All three backgrounds start inactive and are handed to the activator in the order None,
        // Selected, Disable. Anything that picks one by position depends on that order.
        b->SetActive(false);
        activator->activationGroup.emplace_back(b);
    }
    // Added after the backgrounds so that it draws over whichever of them is active.
    Sprite(go, "icon", "icon_deco_" + std::to_string(static_cast<int>(category)), {0, 0}, 92);
    tab->bgActivator.Reset(activator);
    return tab;
}

}  // namespace

void BuildDecorateView(GameObject& mainCanvas) {
    GameObject* mainUi = mainCanvas.Find("MainUI");
    // Without a MainUI child, everything is built straight under the canvas.
    GameObject* root = mainUi ? mainUi : &mainCanvas;

    // ---- the decorate button, part of the bottom bar ----
    if (GameObject* bottom = root->Find("BottomView")) {
        auto* holder = Node("DecorateButtonHolder", bottom);
        // Under the top bar's right column and the mini-game button, clear of the evolution bar and the
        // kitchen's food row.
        Centre(holder->GetComponent<RectTransform>(), {-90, 1080}, {150, 170}, {1.f, 0.f});
        // The rule sits on the holder and not on the button, because it switches the button's
        // object on and off; its own object stays active throughout.
        auto* rule = holder->AddComponent<DecorateButtonRule>();
        UIItem* button = CircleButton(holder, "DecorateButton", "icon_deco", {0, 0}, 150);
        rule->decorateButton.Reset(button);
    }

    // ---- the view ----
    auto* viewGo = Node("DecorateView", root);
    Stretch(viewGo->GetComponent<RectTransform>());
    auto* view = viewGo->AddComponent<DecorateView>();
    view->_CanvasGroup.Reset(viewGo->AddComponent<CanvasGroup>());

    // The title with the close button, and the panel, each in a full-screen place the view moves.
    auto* titlePlace = Node("TitlePlace", viewGo);
    Stretch(titlePlace->GetComponent<RectTransform>());
    view->titlePlace.Reset(titlePlace->GetComponent<RectTransform>());
    auto* panelPlace = Node("PanelPlace", viewGo);
    Stretch(panelPlace->GetComponent<RectTransform>());
    view->panelPlace.Reset(panelPlace->GetComponent<RectTransform>());

    auto* banner = Node("Title", titlePlace);
    // Below the top bar, whose counters stay in sight while decorating.
    Centre(banner->GetComponent<RectTransform>(), {-40, -262}, {560, 130}, {0.5f, 1.f});
    Pill(banner, {560, 130}, kPink, Darker(kPink), true)->SetRaycastTarget(false);
    Sprite(banner, "icon", "icon_deco", {-215, 4}, 100);
    Text* title = Label(banner, "titleText", "", 58, Color::White(), true, 10);
    title->GetGameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({40, 0});
    title->SetOutline(Darker(kPink, 0.45f), 4.f);
    // Bind looks this component up on the title's own object and initializes it, so it must stay
    // beside the Text.
    title->GetGameObject()->AddComponent<Localization::LocalizeText>("decorate_title", false);
    view->titleText.Reset(title);
    view->closeButton.Reset(
        CircleButton(titlePlace, "closeButton", "icon_close", {-110, -262}, 130, {1.f, 1.f}));

    auto* panel = Node("Panel", panelPlace);
    // Centre 320 and height 600 put the panel at 20 to 620 from the bottom. PanelGoesUp repeats
    // these numbers and adds kPanelUp for 1140 to 1740, so moving or resizing the panel means
    // changing them too.
    Centre(panel->GetComponent<RectTransform>(), {0, 320}, {1040, 600}, {0.5f, 0.f});
    Box(panel, {1040, 600}, 56, Color::White().WithAlpha(0.95f), kPanelOutline, 5, true);

    // Category tabs: only the room's categories show, laid out in one centred row.
    // Built inactive: the group sets its tabs up when it wakes, so they must all be there by then.
    auto* tabsGo = Node("categoryUIItemGroup", panel);
    tabsGo->SetActive(false);
    // Heights inside the panel are measured from its centre, which leaves 300 each way. The tabs
    // take 140 to 270, the colours 55 to 135, the arrows -70 to 50 and the action pill -245 to
    // -105, so enlarging one row soon runs into the next.
    Centre(tabsGo->GetComponent<RectTransform>(), {0, 205}, {980, 130});
    auto* row = tabsGo->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(24);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    // With control and expansion off, the row only positions the tabs and they keep their 210 by
    // 120. Four tabs with 24 between them need 912 of the 980 units; five would need 1146.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* tabs = tabsGo->AddComponent<UI::CategoryUIItemGroup>();
    for (RoomItemCategory c :
         {RoomItemCategory::Wall, RoomItemCategory::Floor, RoomItemCategory::Cushion, RoomItemCategory::Props,
          RoomItemCategory::WallNFloor, RoomItemCategory::Refrigerator, RoomItemCategory::Sink,
          RoomItemCategory::DiningTable, RoomItemCategory::Bed, RoomItemCategory::Lamp,
          RoomItemCategory::Bathtub, RoomItemCategory::Toilet})
        tabs->categoryUIItems[c].Reset(CategoryTab(tabsGo, c));
    tabsGo->SetActive(true);
    view->categoryUIItemGroup.Reset(tabs);

    // Colour variants of the item on show (a row of round swatches).
    auto* colours = Node("subColorSetGroup", panel);
    Centre(colours->GetComponent<RectTransform>(), {0, 95}, {900, 80});
    auto* colourRow = Node("Buttons", colours);
    Stretch(colourRow->GetComponent<RectTransform>());
    auto* colourLayout = colourRow->AddComponent<HorizontalLayoutGroup>();
    colourLayout->SetSpacing(20);
    colourLayout->SetChildAlignment(TextAnchor::MiddleCenter);
    // Swatches keep their own size as the tabs do. Nine of 76 with gaps of 20 take 844 of the 900
    // units, and a tenth would run over.
    colourLayout->SetChildControlWidth(false);
    colourLayout->SetChildControlHeight(false);
    colourLayout->SetChildForceExpandWidth(false);
    colourLayout->SetChildForceExpandHeight(false);
    auto* swatch = Node("ColourButton", colours);
    Centre(swatch->GetComponent<RectTransform>(), {0, 0}, {76, 76});
    swatch->AddComponent<LayoutElement>()->SetPreferredWidth(76);
    auto* swatchItem = swatch->AddComponent<UIItem>();
    swatchItem->images["circle"].Reset(Circle(swatch, 76, Color::White(), kPanelOutline, false));
    swatchItem->images["icon"].Reset(Sprite(swatch, "icon", "button_circle", {0, 0}, 56));
    // This swatch is the pattern handed to the group as its prefab. It stays inactive and sits
    // beside the button row, not in it, so it neither shows nor takes up room among the real
    // swatches.
    swatch->SetActive(false);
    auto* colourGroup = colours->AddComponent<UI::SubColorSetGroup>();
    colourGroup->subColorSetButtonPrefab.Reset(swatchItem);
    colourGroup->subColorSetButtonParent.Reset(colourRow);
    view->subColorSetGroup.Reset(colourGroup);

    // The item's name between the two arrows, with the lock and the check badges beside it.
    view->leftButton.Reset(CircleButton(panel, "leftButton", "icon_arrow_left", {-430, -10}, 120));
    view->rightButton.Reset(CircleButton(panel, "rightButton", "icon_arrow_right", {430, -10}, 120));
    auto* name = Node("nameText", panel);
    Centre(name->GetComponent<RectTransform>(), {0, -10}, {660, 110});
    Pill(name, {660, 110}, kCream, kPanelOutline, false)->SetRaycastTarget(false);
    auto* nameItem = name->AddComponent<UIItem>();
    Text* nameLabel = Label(name, "text", "", 50, kBrown, false, 14);
    nameLabel->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({-150, -10});
    nameItem->texts["text"].Reset(nameLabel);
    view->nameText.Reset(nameItem);
    auto badge = [&](const char* badgeName, const char* sprite, float x) {
        auto* go = Node(badgeName, name);
        Centre(go->GetComponent<RectTransform>(), {x, 0}, {84, 84});
        auto* item = go->AddComponent<UIItem>();
        item->images["icon"].Reset(Sprite(go, "icon", sprite, {0, 0}, 84));
        // Hidden until the view has an item to judge: the lock follows the player's level, the
        // check follows the placed item.
        go->SetActive(false);
        return item;
    };
    // At 272 from the centre and 84 wide, each badge reaches 314, just inside the name pill's end
    // at 330.
    view->lockIcon.Reset(badge("lockIcon", "icon_lock", -272));
    view->checkIcon.Reset(badge("checkIcon", "icon_check", 272));

    // The one action button: buy (icon and price), place, placed, or the level it unlocks at.
    UIItem* buy = ActionPill(panel, "buyButton", kOrange, "", "", true);
    // The pill's standard label is not needed here; the content node below shows a currency icon
    // and the price in its place.
    buy->GetGameObject()->Find("text")->SetActive(false);
    auto* content = Node("Content", buy->GetGameObject());
    Stretch(content->GetComponent<RectTransform>());
    // The coin is only a starting sprite. The view looks this image up as "icon" and sets the coin
    // or the gem for each item.
    buy->images["icon"].Reset(Sprite(content, "icon", "icon_main_coin", {-105, 0}, 96));
    auto* priceGo = Node("price", content);
    Centre(priceGo->GetComponent<RectTransform>(), {45, 0}, {280, 110});
    auto* price = priceGo->AddComponent<Text>();
    price->SetFontSize(62);
    price->SetBold(true);
    price->SetColor(Color::White());
    price->SetOutline(Darker(kOrange, 0.45f), 4.f);
    price->SetAlignment(TextAnchor::MiddleCenter);
    price->SetRaycastTarget(false);
    // Registered by hand under the key the view writes the price to, since this text was not made
    // by ActionPill.
    buy->texts["price"].Reset(price);
    view->buyButton.Reset(buy);

    UIItem* select = ActionPill(panel, "selectButton", kTeal, "text", "", true);
    select->GetText("text")->GetGameObject()->AddComponent<Localization::LocalizeText>("decorate_select");
    view->selectButton.Reset(select);
    UIItem* selected = ActionPill(panel, "selectedButton", kMint, "text", "", false);
    selected->GetText("text")->GetGameObject()->AddComponent<Localization::LocalizeText>("decorate_selected");
    view->selectedButton.Reset(selected);
    // Unlike the two pills above it has no localization component, because the view writes its
    // text itself with the required level filled in.
    view->notReachedButton.Reset(ActionPill(panel, "notReachedButton", kSoftGrey, "text", "", false));
    // On entry the panel slides up from the bottom edge and the title pops in.
    auto* entry = viewGo->AddComponent<UIAnimationSequence>();
    auto* slide = panel->AddComponent<UIAnimationProperties>();
    slide->uiElement.Reset(panel->GetComponent<RectTransform>());
    slide->animationType = UIAnimationProperties::AnimationType::Move;
    slide->animationDuration = 0.3f;
    // At -320 the panel's box lies between -620 and -20, wholly below the bottom edge. The end
    // offset has to equal the panel's centre set earlier, or the panel would come to rest
    // somewhere PanelGoesUp doesn't expect.
    slide->startOffset = {0, -320, 0};
    slide->endOffset = {0, 320, 0};
    slide->easeType = tween::Ease::OutCubic;
    auto* pop = banner->AddComponent<UIAnimationProperties>();
    pop->uiElement.Reset(banner->GetComponent<RectTransform>());
    pop->animationType = UIAnimationProperties::AnimationType::Scale;
    pop->animationDuration = 0.3f;
    pop->startScale = glm::vec3(0.6f);
    pop->endScale = glm::vec3(1.f);
    // OutBack overshoots the end value a little before settling, so the title grows slightly past
    // full size and then returns to 1.
    pop->easeType = tween::Ease::OutBack;
    AnimationStep step;
    // Both animations belong to one step and last 0.3 seconds each, so neither has to wait for a
    // later step.
    step.animations.emplace_back(slide);
    step.animations.emplace_back(pop);
    entry->animationSteps.push_back(std::move(step));
    view->entryAnimation.Reset(entry);

    // No item has been chosen yet, so no action applies; the view turns on the fitting pill when
    // the first selected item arrives.
    for (UIItem* part : {buy, select, selected, view->notReachedButton.Get()})
        part->GetGameObject()->SetActive(false);
}

}  // namespace Rooms
