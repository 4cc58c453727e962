/*
 * Shows the offline reward and pays it once, plain or multiplied. Setup takes the amount, the
 * hours and the callback from the setting; the moving arrow reports multipliers, which rewrite the
 * texts on the video button. Both buttons end in Take, the video one only after AdRoutine has
 * stopped the arrow, waited out a touch block and received a paying answer. The _waiting flag is
 * shared by the two click handlers, so neither acts while a video is pending.
 */
#include "progression/daily/PopupOfflineReward.h"

#include <stdexcept>
#include <string>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/MoneyType.h"
#include "core/Services.h"
#include "core/services/IAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/daily/DailyLook.h"
#include "progression/rewards/MultiplierGauge.h"
#include "progression/rewards/RewardAdMultiplierArrow.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLook.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
constexpr glm::vec2 kPanelSize{940, 1080};
constexpr float kGaugeHeight = 56.f;
}  // namespace

void PopupOfflineReward::Setup(const Setting& setting) {
    // Checked before any field is written, so a wrong setting leaves the popup as it was.
    const auto* offline = dynamic_cast<const OfflineRewardSetting*>(&setting);
    if (!offline)
        throw std::invalid_argument(
            "Invalid setting type provided to Setup method. Expected OfflineRewardSetting. (Parameter "
            "'inputSetting')");
    rewardAmount = offline->RewardValue;
    // Each hour is a quarter of the full width: 1 hour gives 128, 3 give 384 and 4 give 512. The
    // height is kept.
    if (Image* fill = rewardTimeFillImage.Get())
        if (auto* rt = RectTransform::Of(fill->GetGameObject()))
            rt->SetSizeDelta(
                {static_cast<float>(offline->TotalHour) * rewardTimeFillMaxValue * 0.25f, rt->SizeDelta().y});
    if (Text* value = rewardValueText.Get()) value->SetText(core::ExtendClass::ToNumber(rewardAmount));
    // Only whole hours are offered, so the minutes are fixed text: 3 becomes "3H 00M".
    if (Text* time = rewardTimeText.Get()) time->SetText(std::to_string(offline->TotalHour) + "H 00M");
    // Copied, so the setting need not outlive this call.
    onGetRewardAction = offline->OnGetRewardAction;
    // The offer shown is always the one that will be paid.
    WriteMultiplierTexts();
}

void PopupOfflineReward::OnEnable() {
    UIPopup::OnEnable();
    if (RewardAdMultiplierArrow* arrow = RewardAdMultiplierArrowInstance.Get()) {
        // AddUnique keeps a popup that is enabled again from being called twice for one change;
        // OnDisable removes the same pair.
        arrow->OnMultiplierChange.AddUnique({this, &PopupOfflineReward::OnMultiplierChange});
        // Sets the arrow going again after AdRoutine has stopped it on an earlier showing.
        arrow->IsUpdate = true;
    }
    // A popup shown again starts with live buttons, even if it was left while a video was pending.
    _waiting = false;
    SetButtonsInteractable(true);
}

void PopupOfflineReward::OnDisable() {
    if (RewardAdMultiplierArrow* arrow = RewardAdMultiplierArrowInstance.Get())
        arrow->OnMultiplierChange.Remove({this, &PopupOfflineReward::OnMultiplierChange});
    UIPopup::OnDisable();
}

// The last reported value is kept, and AdRoutine multiplies by it; until the arrow reports one,
// the field's initial 2 applies.
void PopupOfflineReward::OnMultiplierChange(int multiplier) {
    rewardMultiplier = multiplier;
    WriteMultiplierTexts();
}

void PopupOfflineReward::WriteMultiplierTexts() {
    if (Text* text = multiplierValueText.Get()) text->SetText("x" + std::to_string(rewardMultiplier));
    // The same product that AdRoutine pays: 30 coins at x4 show 120.
    if (Text* text = multiplierRewardValueText.Get())
        text->SetText(core::ExtendClass::ToNumber(rewardMultiplier * rewardAmount));
}

void PopupOfflineReward::SetButtonsInteractable(bool interactable) {
    if (Button* b = GetRewardButton.Get()) b->SetInteractable(interactable);
    if (Button* b = AdGetRewardButton.Get()) b->SetInteractable(interactable);
}

// The coins are granted before the callback closes the offer, and the popup hides last. An empty
// callback is skipped, since calling one would throw.
void PopupOfflineReward::Take(int amount) {
    DailyLook::GrantMoney(Data::MoneyType::Coin, amount, GetGameObject()->GetTransform()->Position(), true);
    if (onGetRewardAction) onGetRewardAction();
    Hide();
}

void PopupOfflineReward::OnClickGetReward() {
    if (_waiting) return;
    Take(rewardAmount);
}

void PopupOfflineReward::OnClickAdGetReward() {
    if (_waiting) return;
    _ad = OwnedRoutine::Start(this, [this] { return AdRoutine(); });
}

engine::Task<> PopupOfflineReward::AdRoutine() {
    // The arrow stops first, so the multiplier seen at the press is the one that gets paid.
    if (RewardAdMultiplierArrow* arrow = RewardAdMultiplierArrowInstance.Get()) arrow->IsUpdate = false;
    // Neither button answers from the press until the video's answer, so one offer pays once.
    _waiting = true;
    SetButtonsInteractable(false);
    if (UIManager* ui = UIManager::Instance()) ui->BlockScreenTouchForDuration(kTouchBlockSeconds);
    // As long as the touch block, so the video is asked for only when the block has run its time.
    co_await Seconds(kTouchBlockSeconds);
    bool rewarded = false;
    // A failed video counts as not rewarded. If the exception escaped, _waiting would stay set and
    // both buttons dead, in a popup that the back action cannot close.
    try {
        rewarded = co_await core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::OfflineReward);
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(std::string("offline reward video: ") + e.what());
    }
    _waiting = false;
    SetButtonsInteractable(true);
    // Without a reward the offer stays open, and either button can be pressed again.
    if (rewarded) Take(rewardAmount * rewardMultiplier);
}

UIPopup* PopupOfflineReward::Build(GameObject* parent) {
    using namespace PopupLook;
    GameObject* root = DailyLook::PopupRoot(parent, Kind);
    auto* popup = root->AddComponent<PopupOfflineReward>();
    // No close button is added to this panel, so the two reward buttons are the way out.
    GameObject* panel = DailyLook::Panel(root, kPanelSize, kCoin, "offline_reward_title");
    DailyLook::Caption(panel, "Desc", "offline_reward_desc", {0, 320}, {820, 100}, 40, kBrown);

    // The hours away: a gauge of four hours and the time beside it.
    auto* hours = Node("Hours", panel);
    Centre(hours->GetComponent<RectTransform>(), {-60, 200}, {560, kGaugeHeight});
    Pill(hours, {560, kGaugeHeight}, Color::FromHex(0xF3E7DA), Darker(kBlue, 0.2f), false)
        ->SetRaycastTarget(false);
    auto* fillGo = Node("Fill", hours);
    auto* fillRt = fillGo->GetComponent<RectTransform>();
    // Anchored and pivoted at the left edge, so the width set in Setup grows to the right only.
    // Starting 24 in, the full 512 leaves 24 free at the other end of the 560 gauge.
    fillRt->SetAnchorMin({0.f, 0.5f});
    fillRt->SetAnchorMax({0.f, 0.5f});
    fillRt->SetPivot({0.f, 0.5f});
    fillRt->SetAnchoredPosition({24, 0});
    fillRt->SetSizeDelta({rewardTimeFillMaxValue, kGaugeHeight - 14});
    Image* fill = Box(fillGo, {rewardTimeFillMaxValue, kGaugeHeight - 14}, (kGaugeHeight - 14) * 0.5f, kBlue,
                      Darker(kBlue, 0.1f), 0, false);
    // Sliced keeps the rounded ends in shape while the width changes.
    fill->SetType(Image::Type::Sliced);
    fill->SetRaycastTarget(false);
    popup->rewardTimeFillImage.Reset(fill);
    popup->rewardTimeText.Reset(DailyLook::Caption(panel, "Time", "", {300, 200}, {200, 64}, 40, kBrown));

    // The plain amount.
    Picture(panel, "CoinIcon", "icon_main_coin", {-90, 90}, {96, 96});
    popup->rewardValueText.Reset(DailyLook::Caption(panel, "Value", "", {50, 90}, {220, 80}, 56, kBrown));

    // The arrow's gauge, and under it the video button with the multiplied offer.
    popup->RewardAdMultiplierArrowInstance.Reset(
        progression::BuildMultiplierGauge(panel, {2, 3, 4, 3, 2}, {0, -40}, {760, 90}));
    auto* adGo = Node("AdGetRewardButton", panel);
    Centre(adGo->GetComponent<RectTransform>(), {0, -220}, {560, 140});
    Pill(adGo, {560, 140}, kPink, Darker(kPink), true);
    adGo->AddComponent<ButtonAnimator>();
    Button* ad = adGo->AddComponent<Button>();
    Picture(adGo, "AdIcon", "icon_ad", {-200, 0}, {76, 76});
    popup->multiplierValueText.Reset(
        DailyLook::Caption(adGo, "Multiplier", "", {-85, 0}, {140, 90}, 56, Color::White(), true));
    Picture(adGo, "MultipliedCoin", "icon_main_coin", {40, 0}, {72, 72});
    popup->multiplierRewardValueText.Reset(
        DailyLook::Caption(adGo, "MultipliedValue", "", {165, 0}, {170, 90}, 56, Color::White(), true));
    ad->onClick().AddListener([popup] { popup->OnClickAdGetReward(); });
    popup->AdGetRewardButton.Reset(ad);
    Button* plain = DailyLook::Pill(panel, "GetRewardButton", "reward_get", {0, -400}, {400, 110}, kTeal);
    plain->onClick().AddListener([popup] { popup->OnClickGetReward(); });
    popup->GetRewardButton.Reset(plain);
    return popup;
}
