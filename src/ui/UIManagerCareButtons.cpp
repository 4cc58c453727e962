// UIManager: the care buttons and their room moves, the sleep skip, the mini-game and island buttons,
// and what each camera waypoint shows.
#include <array>

#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/localization/LocalizeText.h"
#include "core/services/IAds.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/HomeView.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CareItem.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/UIAnimations.h"
#include "ui/UIManager.h"

namespace {

// Turns taps on the care bar into room moves, sleep skips and scene loads, and sets which views
// each camera waypoint shows. BindCareButtons wires the attached bars and subscribes to the care
// record and the current waypoint; from then on taps and value changes drive the rest. Care values
// live in the character record and money in the player record, so the handlers read both afresh at
// each tap. A bar, popup service or pet manager can be absent, and each handler checks its pointer
// before use.
CareData& Care() {
    return Data::StaticData::Character().CareData;
}

// Clearness has no case of its own: it reaches the bathroom through the default, as would a care
// type added later without a case here.
IngameWaypoint CareTypeWaypoint(CareType type) {
    switch (type) {
        case CareType::Play:
            return IngameWaypoint::Mainroom;
        case CareType::Hungry:
            return IngameWaypoint::Kitchen;
        case CareType::Sleepy:
            return IngameWaypoint::Bedroom;
        default:
            return IngameWaypoint::Bathroom;
    }
}

bool InitialTutorialComplete() {
    return core::Services::Get<core::ITutorial>().IsComplete(TBTutorial::Scripts::TutorialType::Initial);
}

// Accepts null, so callers can pass a view's optional items straight from Get() without checking
// them.
void SetActive(UIItem* item, bool active) {
    if (item) item->GetGameObject()->SetActive(active);
}

}  // namespace

// Words and icon are written only when showing; hiding leaves the old ones in place, so each
// caller that shows the hint must pass its own. The text and the icon are each optional, but
// without the hint item nothing happens.
void UIManager::ShowPressTouchText(bool shown, const std::string& key, const std::string& icon) {
    BottomView* bottom = BottomViewInstance.Get();
    UIItem* hint = bottom ? bottom->PressTouchText.Get() : nullptr;
    if (!hint) return;
    if (shown) {
        if (auto* text = hint->GetText("text")) {
            if (auto* localize = text->GetGameObject()->GetComponent<Localization::LocalizeText>())
                localize->key = key;  // a language change then keeps these words
            text->SetText(Localization::Extend::ToLocalize(key));
        }
        if (auto* image = hint->GetImage("icon")) image->SetSprite(engine::SpriteRegistry::Get(icon));
    }
    hint->GetGameObject()->SetActive(shown);
}

// Runs again when a new scene brings new bars. The seat and wash subscriptions are replaced on
// every call, while the waypoint subscription is made once and kept, because its handler looks up
// the current views each time it runs.
void UIManager::BindCareButtons() {
    auto* bottom = BottomViewInstance.Get();
    if (bottom) {
        // The handler captures type by value, since the loop variable is gone by the time of a
        // tap.
        for (CareType type : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
            if (CareItem* item = bottom->GetCareItem(type))
                item->Clickable(engine::Delegate<void()>([this, type] { OnClickCareItem(type); }));
        if (auto* b = bottom->CoinSkipSleepTime.Get())
            b->Clickable(engine::Delegate<void()>([this] { OnClickSkipSleepTimeButtonWithCoin(); }));
        if (auto* b = bottom->GemSkipSleepTime.Get())
            b->Clickable(engine::Delegate<void()>([this] { OnClickSkipSleepTimeButtonWithGem(); }));
        if (auto* b = bottom->AdSkipSleepTime.Get())
            b->Clickable(engine::Delegate<void()>([this] { OnClickSkipSleepTimeButtonWithAds(); }));
        if (auto* b = bottom->MinigameUIButton.Get())
            b->Clickable(engine::Delegate<void()>([this] { OnClickMinigameUIButton(); }));
    }
    if (auto* top = TopViewInstance.Get()) {
        if (auto* b = top->ToIslandButton.Get())
            b->Clickable(engine::Delegate<void()>([this] { OnClickToIsland(); }));
        if (auto* b = top->ToHomeButton.Get())
            b->Clickable(engine::Delegate<void()>([this] { OnClickToHome(); }));
        if (auto* b = top->MiniGame.Get())
            b->Clickable(engine::Delegate<void()>([this] { OnClickMiniGame(); }));
    }
    // The toilet's hint shows exactly while the pet sits.
    _isClearSubscription = Care().SubscribeIsClear(
        [this](const bool& seated) { ShowPressTouchText(seated, "hint_press_touch", "icon_toilet_tap"); });
    // The wash hint follows Clearness while the bathroom is on show, not only at a change of room.
    _washMeSubscription = Care().SubscribeCareValue(CareType::Clearness, [this](const int&) {
        UpdateWashMeText(VisualController::CurrentIngameWaypoint().Value());
    });
    // On a later call the waypoint itself has not changed, so only the new views are dressed.
    // Calling UpdateWaypointRelatedUIItems rather than OnIngameWayPointChanged leaves the pet's
    // running action alone.
    if (!_waypointSubscription)
        _waypointSubscription = VisualController::CurrentIngameWaypoint().Subscribe(
            [this](const IngameWaypoint& waypoint) { OnIngameWayPointChanged(waypoint); });
    else
        UpdateWaypointRelatedUIItems(VisualController::CurrentIngameWaypoint().Value());
    SubscribeFoodInventory();
}

// Shows the pressed gauge's percentage in either case, then refuses or moves. The bar pointers are
// used only before the co_await, as the scene's views may be replaced while an ad runs.
engine::Task<> UIManager::OnClickCareItem(CareType careType) {
    auto* bottom = BottomViewInstance.Get();
    CareItem* pressed = bottom ? bottom->GetCareItem(careType) : nullptr;
    const int value = Care().GetCareValue(careType);
    if (pressed) pressed->PercentTextAppearAnimation(value, value);
    // A false answer is the refusal: the most urgent care item rotates to point the player at it,
    // the pet shakes its head, and neither ad nor move follows.
    if (!Care().ShouldBlockMoveToWaypoint(careType)) {
        if (CareItem* urgent = bottom ? bottom->GetCareItem(Care().GetHighestPriorityCareType()) : nullptr)
            urgent->RotateAnimation();
        if (CharacterManager* pets = CharacterManager::Instance()) {
            pets->PlayCharacterSound(CharacterSoundType::Refusal, false);
            pets->PlayAction(CharacterActionType::RotateHead, false);
        }
        co_return;
    }
    // The ad's result is dropped, so the move goes ahead whether or not an ad was shown.
    const IngameWaypoint waypoint = CareTypeWaypoint(careType);
    (void)co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::RoomChanged);
    core::Services::Get<pet::IHomeView>().MoveToWaypoint(waypoint);
}

// Both conditions must hold: a sleeping pet at 99 can be charged, one at 100 cannot, nor can an
// awake pet at 30.
bool UIManager::IsSleepSkipChargeable() const {
    return Care().GetIsSleep() && Care().GetCareValue(CareType::Sleepy) < 100;
}

// Works in a fixed order: chargeable, affordable, raise the value, save, pay. With 1999 coins the
// player gets the toast and nothing changes; with 2000 the purchase goes through.
void UIManager::BuyMoneySkipSleepTime(Data::MoneyType moneyType) {
    if (!IsSleepSkipChargeable()) return;
    auto& player = Data::StaticData::Player();
    const bool coin = moneyType == Data::MoneyType::Coin;
    if (coin ? player.GetCoin() < kSleepSkipCoins : player.GetGem() < kSleepSkipGems) {
        if (auto* popups = PopupManager::Instance())
            popups->ShowToast(Localization::Extend::ToLocalize(coin ? "not_enough_coin" : "not_enough_gem"),
                              false, UIAudioType::Toast, false);
        return;
    }
    // The rest is written at once, not after the care record's usual delay, and only then is the money
    // taken: a failed write or a kill in between can give the rest away, never take the money for it.
    Care().UpdateCareValue(CareType::Sleepy, kSleepSkipGain);
    // Leaving here skips the payment but keeps the raised value in memory.
    if (!SaveNLoadManager::SaveDataToLocal(std::string(Data::CharacterData::SaveId))) return;
    if (coin)
        player.TrySubtractCoin(kSleepSkipCoins);
    else
        player.TrySubtractGem(kSleepSkipGems);
}

void UIManager::OnClickSkipSleepTimeButtonWithAds() {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // Each opening starts with the guard down, so a Yes can be handled again.
    _isAdSkipClicked = false;
    // Yes does not close the popup by itself: OnAdSkipConfirmed hides it once the reward is
    // earned, so after an unrewarded ad it stays open for another try.
    PopupYesNo::YesNoSetting setting(
        Localization::Extend::ToLocalize("reduce_sleep_time"), [this] { OnAdSkipConfirmed(); }, {},
        std::nullopt, std::nullopt, /*hidePopupOnClickDim*/ true, /*visibleNoButton*/ true, std::nullopt,
        /*autoHideOnClickYes*/ false, /*autoHideOnClickNo*/ true, /*visibleCloseButton*/ true);
    popups->ShowYesNo(setting);
}

// The flag is raised before the first suspension, so a second Yes during the ad returns at once
// instead of starting another ad.
engine::Task<> UIManager::OnAdSkipConfirmed() {
    if (_isAdSkipClicked) co_return;
    _isAdSkipClicked = true;
    // Stays true when the initial tutorial is unfinished, which gives the skip without an ad.
    bool rewarded = true;
    if (InitialTutorialComplete())
        rewarded = co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::SleepTimeSkip);
    if (rewarded) {
        // Checked again because the pet may have woken or become rested during the ad. The popup
        // closes even when there is nothing left to add.
        if (IsSleepSkipChargeable()) Care().UpdateCareValue(CareType::Sleepy, kSleepSkipGain);
        if (auto* popups = PopupManager::Instance()) popups->HideYesNo();
    }
    _isAdSkipClicked = false;
}

void UIManager::OnClickMinigameUIButton() {
    if (auto* popups = PopupManager::Instance()) popups->ShowMiniGames();
}

void UIManager::OnClickToHome() {
    auto* scenes = SceneController::Instance();
    // Ignores taps during a load, so that a second load is not started on top of the first.
    if (!scenes || scenes->IsLoading()) return;
    scenes->LoadSceneAsync(SceneName::Ingame, true);
}

// The wake-up time is switched together with the three skip buttons, so they appear and go as one
// group.
void UIManager::SetSleepSkipButtonsVisible(bool visible) {
    if (auto* bottom = BottomViewInstance.Get())
        for (UIItem* item : {bottom->AdSkipSleepTime.Get(), bottom->CoinSkipSleepTime.Get(),
                             bottom->GemSkipSleepTime.Get(), bottom->WakeupTime.Get()})
            SetActive(item, visible);
}

// Handles a real change of waypoint: besides dressing the views, it stops whatever action the pet
// was playing in the place it left.
void UIManager::OnIngameWayPointChanged(IngameWaypoint waypoint) {
    UpdateWaypointRelatedUIItems(waypoint);
    if (CharacterManager* pets = CharacterManager::Instance()) pets->StopAction();
}

// Hides first, then shows what the waypoint needs, so nothing from the previous room is left over.
// At the bathtub, for example, the mini-game group and island button go, and the shower view
// appears with its soap hint; in the kitchen the shower view stays hidden.
void UIManager::UpdateWaypointRelatedUIItems(IngameWaypoint waypoint) {
    const bool closeView = waypoint == IngameWaypoint::Toilets || waypoint == IngameWaypoint::Bathtub;
    const bool tutorialDone = InitialTutorialComplete();
    if (auto* bottom = BottomViewInstance.Get()) {
        for (UIItem* item : {bottom->WashMeText.Get(), bottom->FoodInventory.Get()}) SetActive(item, false);
        // Hidden for every waypoint, the bedroom included; showing them again is left to the sleep
        // display.
        SetSleepSkipButtonsVisible(false);
        if (auto* group = bottom->MiniGameCanvasGroup.Get())
            group->GetGameObject()->SetActive(tutorialDone && !closeView);
        // Only the opacity changes here, so the group's object keeps its active state, unlike the
        // mini-game group above.
        if (auto* group = bottom->BathroomGroup.Get())
            group->SetAlpha(waypoint == IngameWaypoint::Bathroom ? 1.f : 0.f);
    }
    UpdateWashMeText(waypoint);
    if (auto* top = TopViewInstance.Get()) SetActive(top->ToIslandButton.Get(), !closeView);
    if (auto* shower = ShowerViewInstance.Get()) {
        SetActive(shower->DragSoapText.Get(), false);
        shower->SetVisible(false);
        if (waypoint == IngameWaypoint::Bathtub) {
            shower->SetVisible(true);
            SetActive(shower->DragSoapText.Get(), true);
        }
    }
}

// The limit is exclusive: at 19 the hint shows, at 20 it goes. It sets the state both ways, so it
// can be called on every value change.
void UIManager::UpdateWashMeText(IngameWaypoint waypoint) {
    if (auto* bottom = BottomViewInstance.Get())
        SetActive(bottom->WashMeText.Get(), waypoint == IngameWaypoint::Bathroom &&
                                                InitialTutorialComplete() &&
                                                Care().GetCareValue(CareType::Clearness) < 20);
}

void UIManager::PulseCleaningGauge() {
    // Stopped before the lookups, so an earlier pulse ends even when the bar or its gauge is now
    // absent, and quick touches do not stack pulses on one image.
    imageSequence.Kill();
    auto* bottom = BottomViewInstance.Get();
    UIItem* item = bottom ? bottom->CareClearness.Get() : nullptr;
    if (!item) return;
    // The key is looked up first because not every gauge item need hold this image; glow is null
    // without it.
    engine::Image* glow = item->images.count("CareActionGauge") ? item->GetImage("CareActionGauge") : nullptr;
    imageSequence = UIAnimations::PlayImageAlphaPulseAnimation(glow, 0.75f);
}

void UIManager::SetSoapHintVisible(bool visible) {
    if (auto* shower = ShowerViewInstance.Get()) SetActive(shower->DragSoapText.Get(), visible);
}

// Swaps the soap hint for the shower head's hint. The head's hint is not raised while the player
// is already dragging it.
void UIManager::ShowShowerHead() {
    auto* shower = ShowerViewInstance.Get();
    if (!shower) return;
    if (shower->showerControll) shower->showerControll->GetGameObject()->SetActive(true);
    if (!shower->showerControll || !shower->showerControll->IsDragging())
        SetActive(shower->DragShoweHeadText.Get(), true);
    SetActive(shower->DragSoapText.Get(), false);
}

// Does not bring the soap hint back; that takes a separate SetSoapHintVisible call.
void UIManager::HideShowerHead() {
    auto* shower = ShowerViewInstance.Get();
    if (!shower) return;
    if (shower->showerControll) shower->showerControll->GetGameObject()->SetActive(false);
    SetActive(shower->DragShoweHeadText.Get(), false);
}
