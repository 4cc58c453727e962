/*
 * Drives the decoration screen and the button that opens it. Button taps go to the room decorator,
 * and its mode and selected item come back through subscriptions that redraw the view; placing and
 * buying also redraw directly from the returned item. While visible, the view measures each frame
 * where the chosen item is drawn and moves the panel and title out of its way. The decorate
 * button's rule listens to several sources, but each handler ends in the same function, which
 * works out visibility afresh from the current state.
 */
#include "progression/rooms/ui/DecorateView.h"

#include <algorithm>
#include <limits>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/localization/LocalizeText.h"
#include "pet/CharacterManager.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/ScreenBounds.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/rooms/RoomConfig.h"
#include "progression/rooms/RoomDecorator.h"
#include "progression/rooms/RoomItem.h"
#include "progression/rooms/RoomObjects.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimationSequence.h"
#include "ui/UIManager.h"

using CustomLogger::Logger;

namespace Rooms {

namespace {

RoomType PresentRoom() {
    return ExtendClass::ToRoomType(VisualController::CurrentIngameWaypoint().Value());
}

// An unset reference is skipped, so a layout that leaves out a widget still works.
void SetActive(const engine::Ref<UIItem>& item, bool active) {
    if (UIItem* i = item.Get()) i->GetGameObject()->SetActive(active);
}

// The key must be one under which the scene builder registered a text on the item; an unknown key
// changes nothing.
void SetText(const engine::Ref<UIItem>& item, const std::string& key, const std::string& value) {
    if (UIItem* i = item.Get())
        if (engine::Text* text = i->GetText(key)) text->SetText(value);
}

// The top bar's corner groups step aside while the room is being decorated.
void SetTopCornerButtons(bool active) {
    UIManager* ui = UIManager::Instance();
    TopView* top = ui ? ui->TopViewInstance.Get() : nullptr;
    // Without a UI manager or a top view there is nothing to move aside, and decoration mode
    // carries on.
    if (!top) return;
    for (const char* name : {"LeftTopButtons", "RightTopButtons"})
        if (engine::GameObject* group = top->GetGameObject()->Find(name)) group->SetActive(active);
}

// The screen pixels (origin bottom-left) the shown sprites of a world object cover; empty when none.
engine::Rect ScreenRectOfShown(engine::GameObject* object) {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the rect is empty, which overlaps neither panel position, so the panel
    // stays at the bottom.
    return camera ? engine::ScreenRectOfShownSprites(object, *camera) : engine::Rect{};
}

// The item on show in the slot being decorated, or nullptr.
engine::GameObject* ChosenItemObject() {
    // Goes from the decorator to the selected room, then to the selected slot, then to the
    // instance it shows. The maps are read with find because operator[] would insert empty entries
    // for rooms or slots that don't exist.
    RoomDecorator* decorator = RoomDecorator::Current();
    if (!decorator) return nullptr;
    const auto room = decorator->rooms.find(RoomDecorator::GetSelectedRoomType());
    if (room == decorator->rooms.end() || !room->second) return nullptr;
    const auto slot = room->second->categoryObjects.find(RoomDecorator::GetSelectedRoomItemCategory());
    if (slot == room->second->categoryObjects.end() || !slot->second) return nullptr;
    return slot->second->ActivatedRoomItemObject();
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    // Both sides are tested before multiplying: boxes apart on both axes, say w = -10 and h = -10,
    // would otherwise give an area of 100.
    return w > 0.f && h > 0.f ? w * h : 0.f;
}

}  // namespace

bool DecorateView::PanelGoesUp(const engine::Rect& item, glm::vec2 screen) {
    // The panel's box on the 1080x1920 canvas, from the bottom: 20 to 620 there, 1140 to 1740 up.
    constexpr float kCanvasHeight = 1920.f, kBottom = 20.f, kHeight = 600.f;
    // Canvas units are scaled to pixels by height alone. On a screen 2400 pixels high a unit is
    // 1.25 pixels, so the lower box spans 25 to 775 and the upper one 1425 to 2175.
    const float unit = screen.y / kCanvasHeight;
    const engine::Rect down{0.f, kBottom * unit, screen.x, kHeight * unit};
    const engine::Rect up{0.f, (kBottom + kPanelUp) * unit, screen.x, kHeight * unit};
    // On a screen 1920 pixels high, an item from y 300 to 900 is covered for 320 pixels by the
    // lower box and for none by the upper, so the panel goes up. The comparison is strict: a tie,
    // including an empty rect, keeps the panel down.
    return OverlapArea(item, down) > OverlapArea(item, up);
}

void DecorateView::Update() {
    if (!IsVisible()) return;
    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height()));
    // Measured every frame, so the layout follows camera movement and item changes without an
    // event for either. Panel and title share one decision because the raised panel would cover
    // the title's usual place.
    const bool up = PanelGoesUp(ScreenRectOfShown(ChosenItemObject()), screen);
    if (engine::RectTransform* place = panelPlace.Get())
        place->SetAnchoredPosition({0.f, up ? kPanelUp : 0.f});
    if (engine::RectTransform* place = titlePlace.Get())
        place->SetAnchoredPosition({0.f, up ? kTitleDown : 0.f});
}

void DecorateView::Start() {
    if (UIManager* ui = UIManager::Instance()) ui->DecorateViewInstance.Reset(this);
    // Hidden until decoration mode first turns on.
    SetVisible(false);
    // Comes after the hide above, so a show triggered while subscribing is not undone by it.
    Bind();
}

void DecorateView::Bind() {
    // The flag keeps a second call from adding the subscriptions twice.
    if (_isBound) return;
    _isBound = true;
    if (UIItem* b = closeButton.Get())
        b->Clickable([] { RoomDecorator::SetIsDecorateMode(false, PresentRoom()); });
    if (UIItem* b = leftButton.Get()) b->Clickable([] { RoomDecorator::PrevRoomItem(); });
    if (UIItem* b = rightButton.Get()) b->Clickable([] { RoomDecorator::NextRoomItem(); });
    if (UIItem* b = selectButton.Get())
        b->Clickable([this] { OnSelectedRoomItemChanged(RoomDecorator::SelectRoomItem()); });
    if (UIItem* b = buyButton.Get()) b->Clickable([this] { OnClickBuy(); });
    if (engine::Text* title = titleText.Get())
        if (auto* localize = title->GetGameObject()->GetComponent<Localization::LocalizeText>())
            localize->Initialize();

    _subscriptions.Add(RoomDecorator::SubscribeDecorateMode(
        [this](const DecorateState::SettingPtr& setting) { OnDecorateModeChanged(setting); }));
    _subscriptions.Add(RoomDecorator::SubscribeSelectedRoomItem(
        [this](const Data::RoomItem* const& item) { OnSelectedRoomItemChanged(item); }));
}

void DecorateView::OnDestroy() {
    _subscriptions.Dispose();
    // The manager's reference is cleared only while it still points here, so another view that has
    // registered since keeps its place.
    if (UIManager* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr)
        if (ui->DecorateViewInstance.Get() == this) ui->DecorateViewInstance.Reset();
}

void DecorateView::OnDecorateModeChanged(const DecorateState::SettingPtr& setting) {
    if (!setting) {
        SetVisible(false);
        return;
    }
    const bool decorating = setting->IsDecorateMode;
    if (decorating) {
        const Data::RoomSetting* roomSetting = RoomConfig::Instance().TryGetRoomSetting(setting->roomType);
        // An unknown room returns before visibility is touched, so the view and the bars around it
        // stay as they were.
        if (!roomSetting) {
            Logger::LogErrorFormat(nullptr, "RoomSetting not found. RoomType : {0}",
                                   static_cast<int>(setting->roomType));
            return;
        }
        // The tabs are set for the new room before the view is shown.
        if (UI::CategoryUIItemGroup* tabs = categoryUIItemGroup.Get()) tabs->Set(roomSetting->roomCategories);
        if (UIAnimationSequence* entry = entryAnimation.Get()) entry->PlayAnimationsInSequence();
    }
    SetVisible(decorating);
    // The corner groups and the bottom bar are the inverse of the view: hidden when it shows, back
    // when it hides.
    SetTopCornerButtons(!decorating);
    if (UIManager* ui = UIManager::Instance()) ui->SetBottomUIVisibility(!decorating);
}

void DecorateView::OnSelectedRoomItemChanged(const Data::RoomItem* roomItem) {
    if (!roomItem) return;
    const Data::RoomItem* present = RoomDecorator::GetOriginalItem();
    SetText(nameText, "text", Localization::Extend::ToLocalize(roomItem->itemName));
    if (UIItem* buy = buyButton.Get()) {
        if (engine::Image* icon = buy->GetImage("icon"))
            icon->SetSprite(engine::SpriteRegistry::Get(
                roomItem->moneyType != ::Data::MoneyType::Coin ? "icon_main_gem" : "icon_main_coin"));
        SetText(buyButton, "price", ExtendClass::ToNumber(roomItem->price));
    }
    SetText(notReachedButton, "text",
            Localization::Extend::ToLocalize("decorate_notReached", roomItem->needLv));

    // A single colour variant offers no choice, so its row stays out of the way.
    if (UI::SubColorSetGroup* colours = subColorSetGroup.Get())
        colours->GetGameObject()->SetActive(roomItem->roomSubTextureInfos.size() > 1);

    const int level = ::Data::StaticData::Player().GetLevel();
    const bool locked = level < roomItem->needLv;
    const bool owned = ::Data::StaticData::Room().IsAlreadyOwned(roomItem->itemName);
    // Items are compared by address, so both pointers have to come from the same loaded set of
    // items.
    const bool placed = roomItem == present;
    SetActive(lockIcon, locked);
    SetActive(notReachedButton, locked);
    SetActive(selectButton, owned && !placed);
    SetActive(selectedButton, placed);
    SetActive(checkIcon, placed);
    // Buying is offered only when no other state applies. At level 5, an unowned item with needLv
    // 8 shows the lock and the level notice; with needLv 3 it shows the price. Once owned but not
    // placed, it shows the select button instead.
    SetActive(buyButton, !(locked || owned || placed));
}

void DecorateView::OnClickBuy() {
    const RoomDecorator::BuyRoomItemResult result = RoomDecorator::BuyRoomItem();
    if (!result.IsSuccess) {
        Logger::LogWarning(result.Message);
        return;
    }
    // The purchase alters ownership, so the buttons are worked out again before the toast appears.
    // A null item is ignored here and gives the toast an empty name below.
    OnSelectedRoomItemChanged(result.Item);
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowToast(Localization::Extend::ToLocalize(
                              "purchase_success_item",
                              Localization::Extend::ToLocalize(result.Item ? result.Item->itemName : "")),
                          false, UIAudioType::Toast, false);
    Logger::Log(result.Message);
}

// ---- the decorate button ----

void DecorateButtonRule::OnClickDecorateButton() {
    RoomDecorator::SetIsDecorateMode(true, PresentRoom());
}

void DecorateButtonRule::Start() {
    if (UIItem* b = decorateButton.Get()) b->Clickable([] { OnClickDecorateButton(); });
    _subscriptions.Add(VisualController::CurrentIngameWaypoint().Subscribe(
        [this](const IngameWaypoint&) { SetDecorateButton(); }));
    _subscriptions.Add(::Data::StaticData::Character().CareData.SubscribeIsSleep(
        [this](const bool&) { SetDecorateButton(); }));
    // The evolution handlers are added only if the manager exists now; _eventsBound remembers
    // that, so OnDestroy knows whether there is anything to remove.
    if (CharacterManager* pets = CharacterManager::Instance()) {
        pets->onEvolutionStart.Add({this, &DecorateButtonRule::OnEvolutionStart});
        pets->onEvolutionFinished.Add({this, &DecorateButtonRule::OnEvolutionFinished});
        _eventsBound = true;
    }
    SceneController::onSceneChanged += {this, &DecorateButtonRule::OnSceneChanged};
    _sceneBound = true;
}

void DecorateButtonRule::OnSceneChanged(SceneName scene) {
    _isHome = scene == SceneName::Ingame;
    SetDecorateButton();
}

void DecorateButtonRule::OnDestroy() {
    _subscriptions.Dispose();
    // These delegates hold a raw this, so they must be removed with the same object and method
    // pair before the component is gone. The scene handler comes off first because the check below
    // can return early.
    if (_sceneBound) SceneController::onSceneChanged -= {this, &DecorateButtonRule::OnSceneChanged};
    _sceneBound = false;
    if (!_eventsBound) return;
    // HasInstance is asked first because the manager may already be gone during teardown.
    if (CharacterManager* pets = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr) {
        pets->onEvolutionStart.Remove({this, &DecorateButtonRule::OnEvolutionStart});
        pets->onEvolutionFinished.Remove({this, &DecorateButtonRule::OnEvolutionFinished});
    }
}

void DecorateButtonRule::OnEvolutionStart() {
    _isEvolving = true;
    SetDecorateButton();
}

void DecorateButtonRule::OnEvolutionFinished() {
    _isEvolving = false;
    SetDecorateButton();
}

void DecorateButtonRule::SetDecorateButton() {
    const IngameWaypoint waypoint = VisualController::CurrentIngameWaypoint().Value();
    const bool asleep = ::Data::StaticData::Character().CareData.GetIsSleep();
    // Every condition must hold at once, so waking the pet in the middle of an evolution still
    // leaves the button hidden until OnEvolutionFinished runs.
    SetActive(decorateButton, waypoint != IngameWaypoint::Toilets && waypoint != IngameWaypoint::Bathtub &&
                                  !asleep && !_isEvolving && _isHome);
}

}  // namespace Rooms
