/*
 * Builds the evolution UI in code and joins it to the rest of the game. RegisterEvolution
 * registers EvolutionUiService and adds a step to the Ingame scene; that step calls
 * BuildEvolutionUi, which makes the bar under BottomView and the choice view under MainUI and
 * hands both to an EvolutionUiRoot. The builders create objects and fill the refs the components
 * read later; the bar's listeners and live values come in with EvolutionUiRoot::Start. The tree
 * and confirm popups have builders of their own, which return the popup to the caller.
 */
#include "ui/evolution/EvolutionUiScene.h"

#include <string>

#include "core/Services.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "pet/CareUi.h"
#include "pet/CharacterManager.h"
#include "pet/IEvolutionUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/MainViews.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"
#include "ui/evolution/EvolutionBar.h"
#include "ui/evolution/EvolutionView.h"
#include "ui/evolution/PopupEvolutionTree.h"

using namespace engine;
using namespace PopupLook;

namespace ui {

namespace {

const Color kPurple = Color::FromHex(0xB58CFF);
const Color kGold = Color::FromHex(0xFFC83D);

std::string L(const std::string& key) {
    return Localization::Extend::ToLocalize(key);
}

// Makes a bold, centred label on a child node. It takes no touches, so a label on a button does
// not get between the finger and the button.
Text* Words(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 centre,
            glm::vec2 size, int fontSize, const Color& color, bool outlined) {
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetBold(true);
    t->SetColor(color);
    if (outlined) t->SetOutline(kBrown, 4.f);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

// A grey veil over a button, shown by its "ui" tint.
void Veil(UIItem* item, GameObject* go, glm::vec2 size, float radius) {
    auto* veil = Node("ui", go);
    Centre(veil->GetComponent<RectTransform>(), {0, 0}, size);
    auto* image = Box(veil, size, radius, Color::FromHex(0x7A6A5C), Color::FromHex(0x7A6A5C), 0, false);
    // The veil starts at alpha 0 while its object stays active, so raising the colour's alpha is
    // enough to show it.
    image->SetColor(image->GetColor().WithAlpha(0.f));
    image->SetRaycastTarget(false);
    item->comps["ui"].Reset(veil);
}

// Builds the bar and the level-up text, and returns the bar with its refs set. No click handler or
// data subscription is hooked here: EvolutionBar::Init does that through these refs, so they must
// be in place before it runs.
EvolutionBar* BuildBar(GameObject* bottomGo, BottomView* bottom) {
    auto* go = Node("EvolutionBar", bottomGo);
    Centre(go->GetComponent<RectTransform>(), {0, 400}, {1000, 130}, {0.5f, 0.f});
    Pill(go, {1000, 130}, Color::White().WithAlpha(0.95f), Darker(kPurple, 0.1f), true)
        ->SetRaycastTarget(false);
    auto* bar = go->AddComponent<EvolutionBar>();

    // The pet's thumbnail.
    auto* thumbGo = Node("Character", go);
    Centre(thumbGo->GetComponent<RectTransform>(), {-432, 0}, {150, 150});
    Circle(thumbGo, 150, Color::FromHex(0xFFF4E6), Darker(kPurple, 0.1f), true);
    thumbGo->AddComponent<ButtonAnimator>();
    auto* thumb = thumbGo->AddComponent<UIItem>();
    // The key "thumbnail" must match the one the appearance listener in EvolutionBar::Init looks
    // for, or the portrait is not replaced. The picture starts without a sprite and that listener
    // supplies it.
    thumb->images["thumbnail"].Reset(
        Picture(thumbGo, "thumbnail", std::shared_ptr<Sprite>(), {0, 4}, {122, 122}));
    bar->characterUIItem.Reset(thumb);

    // The species collected so far: a small round button on the bar's top edge, by the thumbnail.
    auto* treeGo = Node("TreeButton", go);
    Centre(treeGo->GetComponent<RectTransform>(), {-300, 72}, {96, 96});
    Circle(treeGo, 96, Color::FromHex(0xEFFFF0), Darker(Color::FromHex(0x7CCB7A), 0.1f), true);
    treeGo->AddComponent<ButtonAnimator>();
    auto* tree = treeGo->AddComponent<UIItem>();
    Picture(treeGo, "icon", SpriteRegistry::Get("evo_tree"), {0, 2}, {70, 70});
    bar->treeButton.Reset(tree);

    // The bar: a pale track with the purple fill, its light band, and a star at its end.
    auto* normalGo = Node("LevelNormal", go);
    Centre(normalGo->GetComponent<RectTransform>(), {-20, 0}, {640, 120});
    auto* normal = normalGo->AddComponent<UIItem>();
    bar->levelNormalUI.Reset(normal);
    auto* track = Node("Track", normalGo);
    Centre(track->GetComponent<RectTransform>(), {0, 0}, {620, 64});
    Pill(track, {620, 64}, Color::FromHex(0xF1E8FF), Darker(kPurple, 0.2f), false)->SetRaycastTarget(false);
    auto* fillGo = Node("Fill", track);
    Centre(fillGo->GetComponent<RectTransform>(), {0, 0}, {600, 46});
    ShapeStyle style;
    style.fill = kPurple;
    style.fillBottom = Darker(kPurple, 0.15f);
    auto* fill = fillGo->AddComponent<Image>();
    fill->SetSprite(ShapeRaster::Pill("evo_bar_fill", 600, 46, style));
    // This type and method let SetFillAmount cut the pill along its length; 0 leaves it empty
    // until the first SetProgress.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.f);
    fill->SetRaycastTarget(false);
    auto* shimmer = fillGo->AddComponent<BarAnimation>();
    auto* bandGo = Node("Shine", fillGo);
    Centre(bandGo->GetComponent<RectTransform>(), {0, 0}, {70, 40});
    ShapeStyle bandStyle;
    bandStyle.fill = Color::White().WithAlpha(0.75f);
    auto* band = bandGo->AddComponent<Image>();
    band->SetSprite(ShapeRaster::Pill("evo_bar_shine", 70, 40, bandStyle));
    band->SetRaycastTarget(false);
    shimmer->_barImage.Reset(fill);
    shimmer->_uiEffect.Reset(band);
    // Prepare switches the band off through _uiEffect, so it has to follow the line that sets that
    // ref; any earlier, the band would stay lit with no sweep running.
    shimmer->Prepare();
    bar->barAnimation.Reset(shimmer);
    // The fill is 600 wide and centred, so x 300 is its right end, the point a full bar reaches.
    Picture(normalGo, "Star", SpriteRegistry::Get("evo_sparkle"), {300, 26}, {64, 64});

    auto* maxGo = Node("LevelMax", go);
    Centre(maxGo->GetComponent<RectTransform>(), {-20, 0}, {640, 120});
    auto* maxItem = maxGo->AddComponent<UIItem>();
    Words(maxGo, "Text", L("max"), {0, 0}, {600, 100}, 60, kGold, true);
    maxGo->SetActive(false);
    bar->levelMaxUI.Reset(maxItem);

    // The evolve button.
    auto* evolveGo = Node("EvolutionButton", go);
    Centre(evolveGo->GetComponent<RectTransform>(), {410, 0}, {150, 150});
    Circle(evolveGo, 150, Color::Lerp(kPurple, Color::White(), 0.45f), Darker(kPurple, 0.2f), true);
    evolveGo->AddComponent<ButtonAnimator>();
    auto* evolve = evolveGo->AddComponent<UIItem>();
    // SetIcon and Pulse both reach this picture through the key "icon"; without it the button
    // neither changes its icon nor pulses.
    evolve->images["icon"].Reset(
        Picture(evolveGo, "icon", SpriteRegistry::Get("evo_icon_default"), {0, 0}, {100, 100}));
    bar->evolutionButton.Reset(evolve);
    bar->evolutionDefaultIcon = SpriteRegistry::Get("evo_icon_default");
    bar->evolutionAvailableIcon = SpriteRegistry::Get("evo_icon_available");
    bar->evolutionMaxLevelIcon = SpriteRegistry::Get("evo_icon_max");
    bottom->EvolutionBar.Reset(go);

    // The text after a level-up (the tap hint is the bottom bar's own PressTouchText).

    auto* mentGo = Node("EvolutionFinishMent", bottomGo);
    Centre(mentGo->GetComponent<RectTransform>(), {0, 560}, {760, 150}, {0.5f, 0.f});
    Pill(mentGo, {760, 150}, kGold, Darker(kGold), true)->SetRaycastTarget(false);
    auto* ment = mentGo->AddComponent<UIItem>();
    ment->texts["text"].Reset(
        Words(mentGo, "text", L("levelup_ui") + "!", {0, 0}, {560, 120}, 66, Color::White(), true));
    Picture(mentGo, "StarL", SpriteRegistry::Get("evo_star"), {-330, 20}, {100, 100});
    Picture(mentGo, "StarR", SpriteRegistry::Get("evo_star"), {330, 20}, {100, 100});
    mentGo->SetActive(false);
    bottom->EvolutionFinishMent.Reset(ment);
    return bar;
}

// One choice card of the evolution view.
UIItem* ChoiceCard(GameObject* parent, const std::string& name, glm::vec2 centre, const Color& accent,
                   const std::string& glyph, const std::string& title) {
    // The two cards are placed at x -250 and 250. With a width of 460 their inner edges lie at -20
    // and 20, which leaves a gap of 40; a wider card eats into it.
    const glm::vec2 size{460, 560};
    auto* go = Node(name, parent);
    Centre(go->GetComponent<RectTransform>(), centre, size, {0.5f, 0.f});
    Box(go, size, 48, Color::White(), Darker(accent, 0.1f), 6, true);
    go->AddComponent<ButtonAnimator>();
    auto* item = go->AddComponent<UIItem>();
    auto* halo = Node("Halo", go);
    Centre(halo->GetComponent<RectTransform>(), {0, 110}, {260, 260});
    Circle(halo, 260, Color::Lerp(accent, Color::White(), 0.7f), Color::Lerp(accent, Color::White(), 0.4f),
           false)
        ->SetRaycastTarget(false);
    Picture(go, "Glyph", SpriteRegistry::Get(glyph), {0, 110}, {180, 180});
    Text* desc = Words(go, "desc", title, {0, -70}, {420, 90}, 50, kBrown, false);
    desc->SetGrowWidth(440);  // to the card's edges
    item->texts["desc"].Reset(desc);
    auto* priceGo = Node("Price", go);
    Centre(priceGo->GetComponent<RectTransform>(), {0, -190}, {340, 110});
    Pill(priceGo, {340, 110}, accent, Darker(accent), true)->SetRaycastTarget(false);
    // The coin and the "0" are starting values: BuildView swaps the coin for a gem on the
    // new-species card, and the price label is reached through the "price" key.
    item->images["icon"].Reset(
        Picture(priceGo, "icon", SpriteRegistry::Get("icon_main_coin"), {-110, 0}, {80, 80}));
    item->texts["price"].Reset(Words(priceGo, "price", "0", {30, 0}, {220, 90}, 54, Color::White(), true));
    // Added last so that the veil lies over the card's other parts, and given the card's own size
    // and corner radius so that its outline matches.
    Veil(item, go, size, 48);
    return item;
}

// Assembles the choice view and returns it hidden. Parts added later are drawn over earlier ones,
// so the rays come before the pet, and the pet before the cards.
EvolutionView* BuildView(GameObject* root) {
    auto* go = Node("EvolutionView", root);
    Stretch(go->GetComponent<RectTransform>());
    auto* view = go->AddComponent<EvolutionView>();
    view->_CanvasGroup.Reset(go->AddComponent<CanvasGroup>());

    // The pet large on a warm glow, a title card above it, the two choices below it: the room's pet
    // stands behind the cards, so the view shows its own.
    Picture(go, "Rays", SpriteRegistry::Get("evo_rays"), {0, 250}, {860, 860})
        ->SetColor(Color::White().WithAlpha(0.55f));
    Picture(go, "Sparkle", SpriteRegistry::Get("evo_sparkle"), {-270, 430}, {110, 110});
    Picture(go, "Star", SpriteRegistry::Get("evo_star"), {290, 90}, {90, 90});
    view->petImage.Reset(Picture(go, "Pet", std::shared_ptr<Sprite>(), {0, 250}, {540, 540}));
    auto* levelGo = Node("PetLevel", go);
    Centre(levelGo->GetComponent<RectTransform>(), {0, -10}, {220, 84});
    Pill(levelGo, {220, 84}, kPurple, Darker(kPurple), true)->SetRaycastTarget(false);
    view->petLevelText.Reset(Words(levelGo, "Text", "Lv.1", {0, 0}, {200, 76}, 46, Color::White(), true));
    auto* titleGo = Node("Title", go);
    Centre(titleGo->GetComponent<RectTransform>(), {-20, -170}, {780, 210}, {0.5f, 1.f});
    Box(titleGo, {780, 210}, 48, Color::White().WithAlpha(0.95f), Darker(kPurple, 0.1f), 6, true)
        ->SetRaycastTarget(false);
    // The title's lines may grow to the box's rounded corners before they shrink.
    Text* title = Words(titleGo, "Text", L("evo_view_title"), {0, 36}, {720, 100}, 66, kPurple, false);
    title->SetOutline(Color::White(), 4.f);
    title->SetGrowWidth(760);
    Words(titleGo, "Desc", L("evo_view_desc"), {0, -56}, {720, 70}, 40, kBrown, false)->SetGrowWidth(760);
    Picture(titleGo, "SparkL", SpriteRegistry::Get("evo_sparkle"), {-370, 90}, {90, 90});
    Picture(titleGo, "SparkR", SpriteRegistry::Get("evo_star"), {350, -100}, {70, 70});

    auto* closeGo = Node("closeButton", go);
    Centre(closeGo->GetComponent<RectTransform>(), {-80, -80}, {120, 120}, {1.f, 1.f});
    CloseFace(closeGo);
    closeGo->AddComponent<ButtonAnimator>();
    auto* close = closeGo->AddComponent<UIItem>();
    view->closeButton.Reset(close);

    view->levelUpButton.Reset(
        ChoiceCard(go, "levelUpButton", {-250, 480}, kOrange, "evo_levelup", L("levelup_ui")));
    auto* newSkin = ChoiceCard(go, "newSkinButton", {250, 480}, kGem, "evo_newspecies", L("evo_new_friend"));
    newSkin->images["icon"]->SetSprite(SpriteRegistry::Get("icon_main_gem"));
    view->newSkinButton.Reset(newSkin);

    auto* skinGo = Node("skinChangeButton", go);
    // The cards stand at y 480 and are 560 high, so they end at 200; this button, centred at 110
    // and 120 high, reaches up to 170 and clears them by 30.
    Centre(skinGo->GetComponent<RectTransform>(), {0, 110}, {520, 120}, {0.5f, 0.f});
    Pill(skinGo, {520, 120}, kPink, Darker(kPink), true);
    skinGo->AddComponent<ButtonAnimator>();
    auto* skin = skinGo->AddComponent<UIItem>();
    Picture(skinGo, "icon", SpriteRegistry::Get("evo_skin"), {-200, 0}, {90, 90});
    Words(skinGo, "Text", L("evo_change_look"), {40, 0}, {400, 100}, 48, Color::White(), true);
    view->skinChangeButton.Reset(skin);
    // Hides the view through its CanvasGroup, which therefore had to be set above. The object
    // itself stays active.
    view->SetVisible(false);
    return view;
}

}  // namespace

// Joins the built parts to the running game. Without a UIManager the view is not attached and the
// sleep state is not applied, but the bar is still started.
void EvolutionUiRoot::Start() {
    auto* manager = UIManager::Instance();
    if (manager) manager->AttachEvolutionView(view.Get());
    if (auto* b = bar.Get()) {
        // Init goes first: it prepares the bar and hooks the listeners for later changes.
        // UpdateBarUI then draws the values as they are now, without waiting for one to change.
        b->Init();
        b->UpdateBarUI();
    }
    // The bar hides while the pet sleeps, with the rest of the bar's night look.
    if (manager) manager->ApplySleepState(Data::StaticData::Character().CareData.GetIsSleep());
}

// Needs a canvas that already holds MainUI with a BottomView child carrying the BottomView
// component. If one of these is missing nothing is added, so whatever builds the bottom bar has to
// run earlier.
void BuildEvolutionUi(GameObject& mainCanvas) {
    GameObject* mainUi = mainCanvas.Find("MainUI");
    GameObject* bottomGo = mainUi ? mainUi->Find("BottomView") : nullptr;
    BottomView* bottom = bottomGo ? bottomGo->GetComponent<BottomView>() : nullptr;
    if (!mainUi || !bottom) return;
    auto* root = mainUi->AddComponent<EvolutionUiRoot>();
    root->bar.Reset(BuildBar(bottomGo, bottom));
    root->view.Reset(BuildView(mainUi));
}

UIPopup* BuildEvolutionTree(GameObject* parent) {
    auto* root = Node(PopupEvolutionTree::Kind, parent);
    Stretch(root->GetComponent<RectTransform>());
    root->SetActive(false);
    auto* dim = Node("Dim", root);
    Stretch(dim->GetComponent<RectTransform>());
    dim->AddComponent<Image>()->SetColor(Color{0.18f, 0.12f, 0.08f, 0.45f});
    auto* popup = root->AddComponent<PopupEvolutionTree>();

    const glm::vec2 panelSize{980, 1560};
    auto* panel = Node("Panel", root);
    Centre(panel->GetComponent<RectTransform>(), {0, 0}, panelSize);
    Box(panel, panelSize, 48, kCream, Darker(kPurple, 0.1f), 6, true);
    auto* band = Node("Band", panel);
    Centre(band->GetComponent<RectTransform>(), {0, 680}, {900, 140});
    Box(band, {900, 140}, 40, kPurple, Darker(kPurple), 0, false)->SetRaycastTarget(false);
    Picture(band, "Tree", SpriteRegistry::Get("evo_tree"), {-360, 0}, {110, 110});
    Words(band, "Title", L("evo_tree_title"), {40, 0}, {640, 110}, 64, Color::White(), true);

    auto* closeGo = Node("CloseButton", panel);
    Centre(closeGo->GetComponent<RectTransform>(), {440, 740}, {110, 110});
    CloseFace(closeGo);
    closeGo->AddComponent<ButtonAnimator>();
    popup->CloseButton.Reset(closeGo->AddComponent<Button>());

    // Three columns of six: a locked species shows as a dark silhouette behind a lock.
    auto* loader = UITextureLoader::Instance();
    // The cells take the values 0 to 17 of CharacterType in turn, so the enum's order is the order
    // on screen.
    for (int i = 0; i < 18; ++i) {
        const auto species = static_cast<CharacterType>(i);
        // Filled row by row: species 7 has column 7 % 3 = 1 and row 7 / 3 = 2, so x is 0 and y is
        // 480 - 392 = 88. Rows are 196 apart and cells 180 high, a gap of 16; the last row ends at
        // -590, just above the text box, whose top is at -610.
        const glm::vec2 centre{-300.f + 300.f * static_cast<float>(i % 3),
                               480.f - 196.f * static_cast<float>(i / 3)};
        auto* cell = Node(std::string("Cell_") + std::string(CharacterTypeName(species)), panel);
        Centre(cell->GetComponent<RectTransform>(), centre, {272, 180});
        Box(cell, {272, 180}, 32, Color::White(), kPanelOutline, 4, false)->SetRaycastTarget(false);
        std::shared_ptr<Sprite> portrait = loader ? loader->GetThumbnailSprite(species) : nullptr;
        // The loader may be absent or may not have this portrait yet; the registry is then asked
        // directly, as EvolutionBar does for its thumbnail.
        if (!portrait) portrait = SpriteRegistry::Get(UITextureLoader::ThumbnailSpriteName(species));
        Picture(cell, "Silhouette", portrait, {0, 6}, {150, 150})->SetColor(Color{0.33f, 0.25f, 0.2f, 0.45f});
        Picture(cell, "Lock", SpriteRegistry::Get("evo_lock"), {88, -52}, {56, 56});
        // Item is as large as the cell and added after the silhouette and the lock, so it covers
        // them while active; switching it off is enough to show the locked look.
        auto* itemGo = Node("Item", cell);
        Centre(itemGo->GetComponent<RectTransform>(), {0, 0}, {272, 180});
        Box(itemGo, {272, 180}, 32, Color::Lerp(kPurple, Color::White(), 0.85f), Darker(kPurple, 0.05f), 4,
            false);
        itemGo->AddComponent<ButtonAnimator>();
        auto* item = itemGo->AddComponent<UIItem>();
        item->images["portrait"].Reset(Picture(itemGo, "Portrait", portrait, {0, 12}, {150, 150}));
        auto* lvGo = Node("Level", itemGo);
        Centre(lvGo->GetComponent<RectTransform>(), {80, -60}, {110, 50});
        Pill(lvGo, {110, 50}, kPurple, Darker(kPurple), false)->SetRaycastTarget(false);
        item->texts["level"].Reset(Words(lvGo, "Text", "Lv.1", {0, 0}, {104, 46}, 30, Color::White(), false));
        popup->CharUIItems[species].Reset(item);
    }
    auto* descGo = Node("Desc", panel);
    Centre(descGo->GetComponent<RectTransform>(), {0, -680}, {880, 140});
    Box(descGo, {880, 140}, 40, Color::White(), kPanelOutline, 4, false)->SetRaycastTarget(false);
    popup->DescText.Reset(Words(descGo, "Text", "", {0, 0}, {840, 120}, 44, kBrown, false));
    return popup;
}

// Reuses the yes/no popup and changes just the object's name, which tells it apart from others
// made by BuildYesNo. A null from BuildYesNo is passed on to the caller.
UIPopup* BuildEvolutionConfirm(GameObject* parent) {
    UIPopup* popup = BuildYesNo(parent);
    if (popup) popup->GetGameObject()->SetName("PopupEvolutionConfirm");
    return popup;
}

namespace {

// What the evolution show asks of the screen and the popups.
class EvolutionUiService : public pet::IEvolutionUi {
public:
    // Floating items hang on two anchors of the pet, the bubble and the sleepy effect. Each is
    // cleared on its own because either can be absent, and without a CharacterManager there is no
    // anchor to ask for.
    void RemoveAllFloatingUIItems() override {
        auto* pets = CharacterManager::Instance();
        if (!pets) return;
        auto& careUi = core::Services::Get<pet::ICareUi>();
        if (auto* anchor = pets->CharacterBubbleTr()) careUi.RemoveAllFloatingUIItems(anchor);
        if (auto* anchor = pets->CharacterSleepyEffectTr()) careUi.RemoveAllFloatingUIItems(anchor);
    }
    // Like the other calls here that go to UIManager, it does nothing when there is none, so the
    // caller needs no check of its own.
    void SetUIVisibility(bool visible) override {
        if (auto* m = UIManager::Instance()) m->SetUIVisibility(visible);
    }
    void SetActiveFadeScreen(bool active) override {
        if (auto* m = UIManager::Instance()) m->SetActiveFadeScreen(active);
    }
    void SetColorFadeScreen(const Color& color) override {
        if (auto* m = UIManager::Instance()) m->SetColorFadeScreen(color);
    }
    Color GetColorFadeScreen() override {
        auto* m = UIManager::Instance();
        return m ? m->GetColorFadeScreen() : Color::Clear();
    }
    void FadeToScreen(float alpha, float duration) override {
        if (auto* m = UIManager::Instance()) m->FadeToScreen(alpha, duration);
    }
    void CloseAllPopups() override {
        auto* popups = PopupManager::Instance();
        if (!popups) return;
        // The count is read once because each Pop is meant to shrink the stack. Asked again in the
        // loop condition, four popups would end the loop after two: i is 2 by then and 2 are left.
        const int count = popups->PopupStackCount();
        for (int i = 0; i < count; ++i) popups->Pop(false);
    }
    void SetReadyEvolution(bool ready) override {
        if (auto* m = UIManager::Instance()) m->SetReadyEvolution(ready);
    }
    void PlayEvolutionFinishMent() override {
        if (auto* m = UIManager::Instance()) m->PlayEvolutionFinishMent();
    }
    void ShowToast(const std::string& key) override {
        if (auto* popups = PopupManager::Instance())
            popups->ShowToast(L(key), true, UIAudioType::Toast, false);
    }
};

}  // namespace

// Puts the service in place at once; the UI itself is built later by the lambda, when the Ingame
// scene runs its contributions.
void RegisterEvolution() {
    // The registry is handed a pointer to this object, so it must outlive the call; a static lives
    // until the program ends.
    static EvolutionUiService service;
    core::Services::Register<pet::IEvolutionUi>(&service);
    // After the bars, over the home.
    SceneManager::AddSceneContribution(std::string(ToString(SceneName::Ingame)), 210, [](Scene& scene) {
        BuildEvolutionUi(*boot::SceneRoot(scene, boot::kMainCanvas));
    });
}

}  // namespace ui
