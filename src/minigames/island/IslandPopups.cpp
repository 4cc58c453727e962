/*
 * Builds the island's three popups in code and fills them each time they are shown. Each build
 * function makes an inactive object tree and stores references to its parts in the popup
 * component; IslandPopupOwner hands that function to a PopupSlot and then shows the popup it gets
 * back. The two announcements share one continue event, which has to be set before they are shown,
 * because the owner copies the current one into the popup at each show. The landmark page and the
 * list keep their rows in pools and refill them, so a row can carry state from an earlier show
 * until it is overwritten.
 */
#include "minigames/island/IslandPopups.h"

#include <algorithm>

#include "core/GameEvents/AbstractGameEvent.h"
#include "core/audio/PlayUISound.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/PopupSlot.h"
#include "ui/UIItem.h"
#include "ui/UITextureLoader.h"

namespace CollectiblesLand::Scripts::UI {

using namespace PopupLook;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Returns a reference so that SetContinueEvent can assign through it. The pointer is null until
// then, and the popups test their copy before raising it.
std::shared_ptr<AbstractGameEvent>& CurrentContinueEvent() {
    static std::shared_ptr<AbstractGameEvent> event;
    return event;
}

// The loader is asked first, but only once it has finished loading; a missing loader, an
// unfinished one or an unknown name all fall through to the registry.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    if (auto* loader = UITextureLoader::Instance(); loader && loader->isLoaded)
        if (auto s = loader->GetSprite(name)) return s;
    return engine::SpriteRegistry::Get(name);
}

// Same order as Sprite, except that the loader is asked without the isLoaded test. The fallback
// finds the picture by the sprite name derived from the type.
std::shared_ptr<engine::Sprite> Thumbnail(CharacterType type) {
    if (auto* loader = UITextureLoader::Instance())
        if (auto s = loader->GetThumbnailSprite(type)) return s;
    return engine::SpriteRegistry::Get(UITextureLoader::ThumbnailSpriteName(type));
}

// A popup's root over the whole screen; with a dim the world behind it is shaded and untouchable.
GameObject* Root(const std::string& name, GameObject* parent, float dimAlpha = 0.45f) {
    auto* go = Node(name, parent);
    Stretch(go->GetComponent<RectTransform>());
    // Inactive from the start, so nothing of a half-built popup is on screen while the caller adds
    // the rest.
    go->SetActive(false);
    auto* dim = Node("Dim", go);
    Stretch(dim->GetComponent<RectTransform>());
    auto* shade = dim->AddComponent<engine::Image>();
    shade->SetColor(Color{0.18f, 0.12f, 0.08f, dimAlpha});
    // Without a shade the page leaves the capture button beside the pet within reach.
    shade->SetRaycastTarget(dimAlpha > 0.f);
    return go;
}

GameObject* Panel(GameObject* root, glm::vec2 centre, glm::vec2 size) {
    auto* panel = Node("Panel", root);
    Centre(panel->GetComponent<RectTransform>(), centre, size);
    Box(panel, size, 44, Color::White(), kPanelOutline, 6, true);
    return panel;
}

// The label starts empty and is returned, so a fixed title can be set once at build while the
// landmark page keeps the label and changes it at every show.
engine::Text* Title(GameObject* panel, glm::vec2 centre, glm::vec2 size, int fontSize) {
    auto* band = Node("TitleBand", panel);
    Centre(band->GetComponent<RectTransform>(), centre, size);
    Box(band, size, 36, kCream, kCream, 0, false)->SetRaycastTarget(false);
    return Label(band, "title", "", fontSize, kBrown, false, 16);
}

UIItem* Button(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
               const Color& fill, const std::string& text) {
    // PillButton hands the label back through this pointer. It starts as null, so the item gets a
    // "text" entry only if a label was made.
    engine::Text* label = nullptr;
    auto* button = PillButton(parent, name, centre, size, fill, &label, text);
    auto* item = button->GetGameObject()->AddComponent<UIItem>();
    if (label) item->texts["text"].Reset(label);
    return item;
}

UIItem* CloseButton(GameObject* panel, glm::vec2 centre) {
    auto* go = Node("CloseButton", panel);
    Centre(go->GetComponent<RectTransform>(), centre, {110, 110});
    CloseFace(go);
    go->AddComponent<ButtonAnimator>();
    return go->AddComponent<UIItem>();
}

UIPopup* BuildOpenItem(GameObject* parent) {
    auto* root = Root("PopupOpenItem", parent);
    // Awake attaches the click handler through okButton and skips an empty reference, so the
    // button must be assigned before Awake runs. The texts below are localised once, at build, and
    // not again at each show.
    auto* popup = root->AddComponent<PopupOpenItem>();
    auto* panel = Panel(root, {0, 60}, {900, 760});
    Title(panel, {0, 270}, {820, 140}, 56)->SetText(Localization::Extend::ToLocalize("island_open_title"));
    Picture(panel, "Box", "island_gift", {0, 40}, {300, 300});
    auto* ment = Node("Ment", panel);
    Centre(ment->GetComponent<RectTransform>(), {0, -150}, {800, 110});
    Label(ment, "ment", Localization::Extend::ToLocalize("island_open_ment"), 42, kBrown, false, 8);
    popup->okButton.Reset(Button(panel, "OkButton", {0, -290}, {380, 130}, kTeal,
                                 Localization::Extend::ToLocalize("island_open_ok")));
    return popup;
}

UIPopup* BuildSpot(GameObject* parent) {
    // The pet posing at the landmark stays in full light.
    auto* root = Root("PopupSpot", parent, 0.f);
    auto* popup = root->AddComponent<PopupSpot>();
    // Low on the screen, so the landmark and the pet posing at it stay in sight above.
    auto* panel = Panel(root, {0, -560}, {980, 640});
    popup->titleText.Reset(Title(panel, {-40, 240}, {760, 110}, 48));
    popup->closeButton.Reset(CloseButton(panel, {420, 240}));
    auto* crownGo = Node("Crown", panel);
    Centre(crownGo->GetComponent<RectTransform>(), {-430, 250}, {100, 100});
    auto* crown = crownGo->AddComponent<UIItem>();
    auto* crownImage = crownGo->AddComponent<engine::Image>();
    crownImage->SetSprite(Sprite("icon_crown"));
    crownImage->SetPreserveAspect(true);
    crownImage->SetRaycastTarget(false);
    // Show tints the crown through this "effect" key, so the two names must agree.
    crown->images["effect"].Reset(crownImage);
    popup->crown.Reset(crown);

    auto* content = Node("Content", panel);
    Centre(content->GetComponent<RectTransform>(), {0, -60}, {920, 440});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // Six cells fit across the 920 wide content, 6 * 140 + 5 * 10 = 890, and three lines fill its
    // height exactly, 3 * 140 + 2 * 10 = 440. That gives room for 18 faces.
    grid->SetCellSize({140, 140});
    grid->SetSpacing({10, 10});
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    popup->content.Reset(content);

    // The template hangs from the panel and not from the content, so the grid never counts it as a
    // cell.
    auto* prefab = Node("CharItem", panel);
    Centre(prefab->GetComponent<RectTransform>(), {0, 0}, {140, 140});
    Circle(prefab, 140, kCream, kPanelOutline, false)->SetRaycastTarget(false);
    auto* row = prefab->AddComponent<UIItem>();
    auto* face = Node("thumbnail", prefab);
    Centre(face->GetComponent<RectTransform>(), {0, 0}, {120, 120});
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->SetPreserveAspect(true);
    faceImage->SetRaycastTarget(false);
    row->images["thumbnail"].Reset(faceImage);
    // One image under two keys: Show sets the picture through "thumbnail" and the fading through
    // "effect", and both act on the same face.
    row->images["effect"].Reset(faceImage);
    prefab->SetActive(false);
    popup->charPrefab.Reset(row);
    return popup;
}

UIPopup* BuildOpenItemList(GameObject* parent) {
    auto* root = Root("PopupOpenItemList", parent);
    auto* popup = root->AddComponent<PopupOpenItemList>();
    auto* panel = Panel(root, {0, 0}, {900, 1100});
    Title(panel, {0, 440}, {820, 140}, 56)->SetText(Localization::Extend::ToLocalize("island_open_title"));
    auto* use = Node("List", panel);
    Centre(use->GetComponent<RectTransform>(), {0, 20}, {820, 660});
    auto* grid = use->AddComponent<engine::GridLayoutGroup>();
    // Three cells fill the width exactly, 3 * 260 + 2 * 20 = 820, and two lines take 620 of the
    // 660 height, so six items fit.
    grid->SetCellSize({260, 300});
    grid->SetSpacing({20, 20});
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    popup->listUseItemContainer.Reset(use);
    auto* pool = Node("Pool", panel);
    // Because the pool is inactive, a row disappears by being moved below it and comes back by
    // being moved out; its own active flag is not touched. The template stays hidden here for the
    // same reason.
    pool->SetActive(false);
    popup->listPoolItemContainer.Reset(pool);
    auto* prefab = Node("ListItem", pool);
    Centre(prefab->GetComponent<RectTransform>(), {0, 0}, {260, 300});
    Box(prefab, {260, 300}, 30, kCream, kPanelOutline, 4, false)->SetRaycastTarget(false);
    auto* item = prefab->AddComponent<UIItem>();
    auto* thumb = Node("thumbnail", prefab);
    Centre(thumb->GetComponent<RectTransform>(), {0, 40}, {200, 200});
    auto* thumbImage = thumb->AddComponent<engine::Image>();
    thumbImage->SetPreserveAspect(true);
    item->images["thumbnail"].Reset(thumbImage);
    auto* name = Node("name", prefab);
    Centre(name->GetComponent<RectTransform>(), {0, -110}, {240, 70});
    item->texts["name"].Reset(Label(name, "text", "", 32, kBrown));
    popup->listItemPrefab.Reset(item);
    popup->getButton.Reset(Button(panel, "GetButton", {0, -420}, {380, 130}, kTeal,
                                  Localization::Extend::ToLocalize("island_open_ok")));
    return popup;
}

}  // namespace

// The colour is replaced, not blended with the earlier one. Factor 0 gives opaque white, 1 gives
// grey 0.45 with alpha 0.55, and 0.5 gives grey 0.725 with alpha 0.775. Values outside 0 to 1 are
// clamped and a null image is ignored.
void SetEffectColorFactor(engine::Image* image, float factor) {
    if (!image) return;
    const float f = std::clamp(factor, 0.f, 1.f);
    const float grey = 1.f - 0.55f * f;
    image->SetColor(Color{grey, grey, grey, 1.f - 0.45f * f});
}

// ---- the announcement ----

void PopupOpenItem::Awake() {
    // The button only hides the popup. The continue event follows from OnHide, so hiding it in
    // another way raises the event too.
    if (UIItem* ok = okButton.Get()) ok->Clickable(engine::Delegate<void()>([this] { Hide(); }));
}

void PopupOpenItem::PlayBoxHappySound() {
    core::PlayUISound(UIAudioType::CollectionBoxHappy);
}

void PopupOpenItem::OnHide() {
    // The base class does its part first, so whatever the event sets off runs after that.
    UIPopup::OnHide();
    if (continueEvent) continueEvent->Raise();
}

// ---- the landmark page ----

void PopupSpot::Awake() {
    if (UIItem* close = closeButton.Get())
        close->Clickable(engine::Delegate<void()>(this, &PopupSpot::OnClickClose));
}

// Takes a row from the back of the pool, dropping references whose object is gone, and copies the
// template when none is left. With a live A and a dead B in the pool, B is discarded and A
// returned. The result is null if the template or the content is missing.
UIItem* PopupSpot::TakeRow() {
    UIItem* row = nullptr;
    while (!_pool.empty() && !row) {
        row = _pool.back().Get();
        _pool.pop_back();
    }
    if (!row && charPrefab && content) {
        GameObject* copy = engine::Instantiate(charPrefab->GetGameObject(), content.Get());
        row = copy->GetComponent<UIItem>();
    }
    if (row) row->GetGameObject()->SetActive(true);
    return row;
}

// A null item does not stop the page: it opens with an empty key. Rows are appended to _charItems,
// so each show relies on OnHide having emptied it after the one before.
void PopupSpot::Show(Item::CollectiblesLevel* item, std::function<void()> onHide) {
    _onHide = std::move(onHide);
    auto& record = ::Data::StaticData::CollectiblesLandSaveData();
    const std::string key = item ? item->key : std::string();
    if (engine::Text* title = titleText.Get()) title->SetText(Localization::Extend::ToLocalize(key));
    if (UIItem* c = crown.Get())
        SetEffectColorFactor(c->GetImage("effect"), record.IsAllTakePictureCharacters(key) ? 0.f : 1.f);
    const std::vector<CharacterType> taken = record.GetTakePictureCharacters(key);
    std::vector<CharacterType> order;
    for (int i = 0; i < kCharacterTypeCount; ++i) order.push_back(static_cast<CharacterType>(i));
    // The index among the photographed types, or -1 for one not photographed. With five types and
    // taken = {3, 1}, type 3 gets 0, type 1 gets 1 and the others -1, so the descending sort
    // yields 1, 3, 0, 2, 4; being stable, it leaves the ties in their order.
    auto position = [&](CharacterType t) {
        auto it = std::find(taken.begin(), taken.end(), t);
        return it == taken.end() ? -1 : static_cast<int>(it - taken.begin());
    };
    // The latest first photographed first, then the others in species order.
    std::stable_sort(order.begin(), order.end(),
                     [&](CharacterType a, CharacterType b) { return position(a) > position(b); });
    for (CharacterType type : order) {
        UIItem* row = TakeRow();
        // Without a row for this type there will be none for the next either, so the page opens
        // with the rows made so far.
        if (!row) break;
        if (engine::Image* face = row->GetImage("thumbnail")) face->SetSprite(Thumbnail(type));
        SetEffectColorFactor(row->GetImage("effect"), position(type) >= 0 ? 0.f : 1.f);
        // A pooled row is still a child of the content at its old place, and the pool returns rows
        // back to front. Moving each one to the end makes the child order match the sorted order.
        row->GetGameObject()->SetAsLastSibling();
        _charItems.emplace_back(row);
    }
    UIPopup::Show();
}

void PopupSpot::OnHide() {
    UIPopup::OnHide();
    // The callback is taken out of the member before it is called, so it runs at most once for
    // each show.
    if (auto onHide = std::exchange(_onHide, nullptr)) onHide();
    for (auto& row : _charItems)
        if (UIItem* r = row.Get()) {
            // The row stays below the content and is only switched off; TakeRow switches it on
            // again.
            r->GetGameObject()->SetActive(false);
            _pool.push_back(row);
        }
    _charItems.clear();
}

// ---- the list ----

void PopupOpenItemList::Awake() {
    if (UIItem* get = getButton.Get())
        get->Clickable(engine::Delegate<void()>(this, &PopupOpenItemList::OnClickContinue));
}

void PopupOpenItemList::OnClickContinue() {
    // Here the event comes from the button and not from hiding, and this method leaves the popup's
    // visibility alone.
    if (continueEvent) continueEvent->Raise();
}

void PopupOpenItemList::Show(const std::vector<Item::CollectiblesItem*>& items) {
    UIPopup::Show();
    _items = items;
    // This class does nothing on hide, so the rows of the last show are still in the list. They go
    // back to the pool before new ones are taken.
    for (auto& used : _useListItems)
        if (UIItem* row = used.Get()) {
            row->GetGameObject()->SetParent(listPoolItemContainer.Get(), false);
            _pool.push_back(used);
        }
    _useListItems.clear();
    for (Item::CollectiblesItem* item : _items) {
        // Null entries are skipped and leave no gap in the grid.
        if (!item) continue;
        UIItem* row = nullptr;
        while (!_pool.empty() && !row) {
            row = _pool.back().Get();
            _pool.pop_back();
        }
        if (!row && listItemPrefab)
            row = engine::Instantiate(listItemPrefab->GetGameObject(), listUseItemContainer.Get())
                      ->GetComponent<UIItem>();
        if (!row) break;
        // Needed for a pooled row, which still hangs below the inactive pool; a fresh copy already
        // has this parent.
        row->GetGameObject()->SetParent(listUseItemContainer.Get(), false);
        if (engine::Image* thumb = row->GetImage("thumbnail")) thumb->SetSprite(Sprite(item->thumbnail));
        if (engine::Text* name = row->GetText("name"))
            name->SetText(Localization::Extend::ToLocalize(item->key));
        _useListItems.emplace_back(row);
    }
}

// ---- the owner ----

void IslandPopupOwner::SetContinueEvent(std::shared_ptr<AbstractGameEvent> continueEvent) {
    // A popup that already exists keeps its old event until its next show copies this one.
    CurrentContinueEvent() = std::move(continueEvent);
}

// The callback is moved into the popup only if the slot supplies one; otherwise it is never
// called.
void IslandPopupOwner::ShowSpot(PopupSlot& slot, Item::CollectiblesLevel* item,
                                std::function<void()> onHide) {
    if (auto* popup = slot.GetOrCreate<PopupSpot>(BuildSpot)) popup->Show(item, std::move(onHide));
}

void IslandPopupOwner::ShowOpenItem(PopupSlot& slot) {
    if (auto* popup = slot.GetOrCreate<PopupOpenItem>(BuildOpenItem)) {
        // Assigned at every show and not in the builder, since the slot may return a popup made
        // before the present event was set.
        popup->continueEvent = CurrentContinueEvent();
        popup->Show();
    }
}

void IslandPopupOwner::ShowOpenItemList(PopupSlot& slot, const std::vector<Item::CollectiblesItem*>& items) {
    if (auto* popup = slot.GetOrCreate<PopupOpenItemList>(BuildOpenItemList)) {
        popup->continueEvent = CurrentContinueEvent();
        popup->Show(items);
    }
}

}  // namespace CollectiblesLand::Scripts::UI
