/*
 * Shows the result of a play and pays its coins once the player claims them. Build lays out the
 * rows, the gauge and two buttons; Setup then fills in one play and hides the buttons, and the row
 * sequence started by Setup or OnShow brings them back. The plain button pays at once, while the
 * video button runs a routine that pays the multiplied amount only if the video was rewarded. Both
 * end in Hide, and OnHide resets the showing's state and runs the caller's action.
 */
#include "minigames/PopupMiniGameReward.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/Logger.h"
#include "core/MoneyType.h"
#include "core/Services.h"
#include "core/data/MissionData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeText.h"
#include "core/services/IAds.h"
#include "minigames/MiniGameLook.h"
#include "minigames/MiniGameRewardSetting.h"
#include "minigames/MiniGameSound.h"
#include "minigames/ScaleIn.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/rewards/MultiplierGauge.h"
#include "progression/rewards/RewardAdMultiplierArrow.h"
#include "ui/PopupLook.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

using namespace engine;
using namespace PopupLook;

namespace {
constexpr glm::vec2 kPanelSize{900, 1240};
constexpr const char* kMission = "DailyPlayMinigames";
// The gauge's segments, left to right: the best multiple where the arrow runs fastest.
const std::vector<int> kMultipliers{2, 3, 5, 3, 2};

// A row of the result: its label at the left, its value at the right.
GameObject* Tab(GameObject* panel, const std::string& name, const std::string& labelKey, float y,
                const std::string& icon, Text** valueOut) {
    // Offsets count from the row's centre, with 380 to either side: the icon covers -355 to -265,
    // the label -255 to 35 and the value 60 to 360, so a wider label soon runs into the value.
    auto* tab = Node(name, panel);
    Centre(tab->GetComponent<RectTransform>(), {0, y}, {760, 130});
    Box(tab, {760, 130}, 36, kCream, kPanelOutline, 4, false)->SetRaycastTarget(false);
    Picture(tab, "icon", icon, {-310, 0}, {90, 90});
    MiniGameLook::LocalizedLabel(tab, "Label", labelKey, {-110, 0}, {290, 100}, 44, kBrown);
    *valueOut = MiniGameLook::TextBox(tab, "Value", {210, 0}, {300, 100}, 56, kBrown);
    return tab;
}
}  // namespace

UIPopup* PopupMiniGameReward::Build(GameObject* parent) {
    auto* root = MiniGameLook::PopupRoot("PopupMiniGameReward", parent, 0.55f);
    auto* popup = root->AddComponent<PopupMiniGameReward>();
    auto* panel = MiniGameLook::Panel(root, "Panel", {0, 0}, kPanelSize);
    auto* ribbon = Node("Ribbon", panel);
    // Centred on the panel's top edge (y 620), so half of the ribbon's 150 stands above the panel.
    Centre(ribbon->GetComponent<RectTransform>(), {0, kPanelSize.y / 2}, {640, 150});
    Picture(ribbon, "Back", "result_ribbon", {0, 0}, {640, 150});
    MiniGameLook::LocalizedLabel(ribbon, "Title", "minigame_game_over", {0, 0}, {560, 110}, 58,
                                 Color::White(), true);
    // One variable serves all three rows; each Tab call overwrites it, so its text has to be
    // stored before the next call.
    Text* value = nullptr;
    popup->TotalScoreTab.Reset(Tab(panel, "TotalScoreTab", "minigame_score", 380, "icon_score", &value));
    popup->totalScoreText.Reset(value);
    popup->HighScoreTab.Reset(
        Tab(panel, "HighScoreTab", "minigame_best_score", 230, "minigame_best", &value));
    popup->highScoreText.Reset(value);
    popup->RewardTab.Reset(Tab(panel, "RewardTab", "minigame_coins", 80, "icon_coin", &value));
    popup->rewardValueText.Reset(value);

    // The multiplier gauge: the arrow sweeping its segments, and what the video would pay.
    auto* multiplier = Node("RewardAdMultiplierObj", panel);
    Centre(multiplier->GetComponent<RectTransform>(), {0, -130}, {760, 250});
    Box(multiplier, {760, 250}, 36, Color::FromHex(0xFFF0F5), Darker(kPink, 0.1f), 4, false)
        ->SetRaycastTarget(false);
    RewardAdMultiplierArrow* arrow =
        progression::BuildMultiplierGauge(multiplier, kMultipliers, {0, 40}, {700, 64});
    // Still until the buttons come in.
    arrow->IsUpdate = false;
    popup->RewardAdMultiplierArrowInstance.Reset(arrow);
    popup->multiplierValueText.Reset(MiniGameLook::TextBox(multiplier, "MultiplierValue", {-200, -70},
                                                           {240, 100}, 72, Darker(kPink, 0.3f), false));
    Picture(multiplier, "icon", "icon_coin", {60, -70}, {80, 80});
    popup->multiplierRewardValueText.Reset(
        MiniGameLook::TextBox(multiplier, "MultiplierRewardValue", {230, -70}, {260, 100}, 56, kBrown));
    popup->RewardAdMultiplierObj.Reset(multiplier);

    Text* label = nullptr;
    Button* ad = PillButton(panel, "AdGetRewardButton", {0, -350}, {600, 140}, kPink, &label, "");
    MiniGameLook::LeadingIcon(ad->GetGameObject(), {600, 140}, "icon_ad", 84);
    if (label) {
        label->GetGameObject()->AddComponent<Localization::LocalizeText>("reward_get");
        label->GetGameObject()->AddComponent<Localization::LocalizableText>();
    }
    popup->AdGetRewardButton.Reset(ad);
    Button* plain = PillButton(panel, "GetRewardButton", {0, -510}, {600, 140}, kTeal, &label, "");
    popup->GetRewardButton.Reset(plain);
    popup->confirmText.Reset(label);
    // Awake may already have run inside AddComponent, when the buttons were not set yet; that call
    // returned without wiring, and this one does the work.
    popup->WireClaims();
    return popup;
}

void PopupMiniGameReward::Awake() {
    WireClaims();
}

void PopupMiniGameReward::WireClaims() {
    // Once for the popup's life: a second wiring would pay twice per tap.
    if (_claimsWired || !GetRewardButton || !AdGetRewardButton) return;
    // Set only after both buttons are known to exist, so a call that comes too early leaves the
    // wiring open for a later one.
    _claimsWired = true;
    Ref<PopupMiniGameReward> self(this);
    GetRewardButton->onClick().AddListener([self] {
        if (self) self->OnClickGetReward();
    });
    AdGetRewardButton->onClick().AddListener([self] {
        if (self) self->OnClickAdGetReward();
    });
    // Subscribed for the popup's life: the arrow keeps its segment between showings, and so does the offer.
    if (RewardAdMultiplierArrow* arrow = RewardAdMultiplierArrowInstance.Get())
        arrow->OnMultiplierChange.Add(engine::Delegate<void(int)>([self](int m) {
            if (self) self->SetRewardAdMultiplier(m);
        }));
}

void PopupMiniGameReward::Setup(const Setting& inputSetting) {
    const auto* setting = dynamic_cast<const MiniGameRewardSetting*>(&inputSetting);
    if (!setting)
        throw std::invalid_argument(
            "Invalid setting type provided to Setup method. Expected MiniGameRewardSetting. (Parameter "
            "'inputSetting')");
    // Does nothing once Build has wired the buttons; it covers a popup whose buttons were set some
    // other way.
    WireClaims();
    // Has to be set before SetRewardAdMultiplier below, which works out the offer from it.
    rewardAmount = setting->RewardValue;
    if (Text* t = rewardValueText.Get()) t->SetText(ExtendClass::ToNumber(setting->RewardValue));
    if (Text* t = highScoreText.Get()) t->SetText(ExtendClass::ToNumber(setting->HighScoreValue));
    if (Text* t = totalScoreText.Get()) t->SetText(ExtendClass::ToNumber(setting->TotalScoreValue));
    onHideAction = setting->OnHideAction;
    _isClaiming = false;
    const bool due = rewardAmount > 0;
    // The gauge and both buttons stay hidden until TabSequence has shown the rows, so nothing can
    // be claimed during the entrance.
    if (GameObject* group = RewardAdMultiplierObj.Get()) group->SetActive(false);
    if (Button* ad = AdGetRewardButton.Get()) ad->GetGameObject()->SetActive(false);
    if (GameObject* tab = RewardTab.Get()) tab->SetActive(due);
    // Rewrites the offer for the new coins with the multiplier kept from the last showing: 40
    // coins at a kept 3 read "x3" and 120.
    SetRewardAdMultiplier(rewardMultiplier);
    if (Button* plain = GetRewardButton.Get()) plain->GetGameObject()->SetActive(false);
    SetArrowRunning(false);
    minigames::PlaySound(UIAudioType::MiniGameResult);
    // The rows come in once the popup shows (Setup comes first, while it is still hidden).
    _tabsPending = true;
    // A popup that is already active starts its rows here; otherwise the pending flag waits for
    // OnShow.
    if (GetGameObject()->ActiveInHierarchy()) StartTabs();
    // Every finished play counts once, whatever its score.
    Data::StaticData::MissionData().IncrementMissionProgressCount(kMission, 1);
}

void PopupMiniGameReward::OnShow() {
    if (_tabsPending) StartTabs();
}

void PopupMiniGameReward::StartTabs() {
    // Cleared first, so one Setup starts the entrance once, whether from Setup itself or from
    // OnShow.
    _tabsPending = false;
    // Kept in its own handle so that OnHide can drop the entrance halfway, before it brings the
    // buttons back on a hidden popup.
    _tabs = OwnedRoutine::Start(this, [this] { return TabSequence(); });
}

Task<> PopupMiniGameReward::TabSequence() {
    // Without coins the reward row, the gauge and the video button are all left out. The buttons
    // arrive after about 1.0 s with coins (0.2 + 0.1 + 0.2 + 0.1 + 0.2 + 0.2) and after 0.7 s
    // without.
    const bool due = rewardAmount > 0;
    // All rows shrink to nothing before the first one grows; otherwise the later rows would stand
    // at full size while waiting their turn.
    for (GameObject* tab : {TotalScoreTab.Get(), HighScoreTab.Get(), RewardTab.Get()})
        minigames::SetScale(tab, 0.f);
    co_await minigames::ScaleIn(TotalScoreTab.Get(), 0.2f, minigames::ScaleEase::Linear);
    co_await Seconds(0.1);
    co_await minigames::ScaleIn(HighScoreTab.Get(), 0.2f, minigames::ScaleEase::Linear);
    if (due) {
        co_await Seconds(0.1);
        co_await minigames::ScaleIn(RewardTab.Get(), 0.2f, minigames::ScaleEase::Linear);
    }
    co_await Seconds(0.2);
    if (Button* plain = GetRewardButton.Get()) plain->GetGameObject()->SetActive(true);
    // The same button takes the coins or merely closes the popup, so its wording is chosen for
    // each showing.
    if (Text* label = confirmText.Get())
        label->SetText(Localization::Extend::ToLocalize(due ? "reward_get" : "confirm"));
    if (due) {
        if (Button* ad = AdGetRewardButton.Get()) ad->GetGameObject()->SetActive(true);
        if (GameObject* group = RewardAdMultiplierObj.Get()) group->SetActive(true);
        // The arrow starts last, when its gauge is visible and the video button can be tapped.
        SetArrowRunning(true);
    }
}

void PopupMiniGameReward::SetRewardAdMultiplier(int multiplier) {
    if (Text* t = multiplierValueText.Get()) t->SetText("x" + std::to_string(multiplier));
    if (Text* t = multiplierRewardValueText.Get())
        t->SetText(ExtendClass::ToNumber(rewardAmount * multiplier));
    // AdClaim pays with this stored value, so it has to match the amount just written to the text.
    rewardMultiplier = multiplier;
}

void PopupMiniGameReward::SetArrowRunning(bool running) {
    // The popup's own copy of the state, so IsArrowRunning answers even when there is no arrow.
    _arrowRunning = running;
    if (RewardAdMultiplierArrow* arrow = RewardAdMultiplierArrowInstance.Get()) arrow->IsUpdate = running;
}

void PopupMiniGameReward::Credit(int amount) {
    // The coins are added before the effect and the sound, so a missing UIManager costs only the
    // flying coins.
    Data::StaticData::Player().AddCoin(amount);
    if (UIManager::HasInstance())
        UIManager::Instance()->PlayMoneyEffect(GetTransform()->Position(), amount, true, nullptr,
                                               Data::MoneyType::Coin);
    minigames::PlaySound(UIAudioType::Coin);
    CustomLogger::Logger::Log("Added " + std::to_string(amount) + " coins");
}

void PopupMiniGameReward::OnClickGetReward() {
    // A running video claim blocks the plain one; otherwise the same coins could be paid both
    // plain and multiplied.
    if (_isClaiming) return;
    // With no coins to take, the tap only closes the popup.
    if (rewardAmount > 0) Credit(rewardAmount);
    Hide();
}

void PopupMiniGameReward::OnClickAdGetReward() {
    if (_isClaiming) return;
    // Set before the routine starts, so a second tap, the plain button and the back key are
    // refused from this moment until the claim ends.
    _isClaiming = true;
    // Stops the sweep so that the multiple on show is the one paid: 40 coins with the arrow
    // stopped at 5 pay 200.
    SetArrowRunning(false);
    StartRoutine([this] { return AdClaim(); });
}

Task<> PopupMiniGameReward::AdClaim() {
    if (UIManager::HasInstance()) UIManager::Instance()->BlockScreenTouchForDuration(kClaimBlockSeconds);
    // Waits out the touch block before the video is requested, so the two do not overlap.
    co_await Seconds(kClaimBlockSeconds);
    Ref<PopupMiniGameReward> self(this);
    const bool rewarded =
        co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::MiniGameReward);
    // The popup may be gone by the time the video ends, so the Ref is tested before any member is
    // touched.
    if (!self) co_return;
    // Cleared for both outcomes: after an unrewarded video the popup stays open and either button
    // works again. The arrow is not restarted.
    _isClaiming = false;
    if (!rewarded) co_return;
    Credit(rewardAmount * rewardMultiplier);
    Hide();
}

void PopupMiniGameReward::OnHide() {
    _tabs.Reset();
    _tabsPending = false;
    _isClaiming = false;
    SetArrowRunning(false);
    // Once per showing, however the popup is hidden.
    auto action = std::exchange(onHideAction, nullptr);
    // The member is already empty when the action runs, so a hide set off from inside it finds
    // nothing to run again.
    if (action) action();
}
