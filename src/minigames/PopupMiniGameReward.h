#pragma once
#include <functional>

#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "ui/UIPopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class Setting;
class RewardAdMultiplierArrow;

// The end of every mini game: the play's score, the best score and the coins, taken as they are or,
// after a rewarded video, multiplied by the gauge's multiplier. The coins reach the purse only here.
class PopupMiniGameReward : public UIPopup {
public:
    static constexpr float kClaimBlockSeconds = 1.05f;

    engine::Ref<engine::Button> AdGetRewardButton, GetRewardButton;
    engine::Ref<engine::Text> highScoreText, totalScoreText, rewardValueText;
    engine::Ref<engine::Text> multiplierValueText, multiplierRewardValueText;
    engine::Ref<engine::GameObject> RewardAdMultiplierObj;
    engine::Ref<RewardAdMultiplierArrow> RewardAdMultiplierArrowInstance;
    engine::Ref<engine::GameObject> TotalScoreTab, HighScoreTab, RewardTab;
    engine::Ref<engine::Text> confirmText;

    static UIPopup* Build(engine::GameObject* parent);

    // Throws std::invalid_argument for a setting of another kind; nothing changes then.
    void Setup(const Setting& inputSetting);
    void OnClickGetReward();
    void OnClickAdGetReward();
    // The gauge's multiplier changed.
    void SetRewardAdMultiplier(int multiplier);

    int RewardAmount() const { return rewardAmount; }
    int RewardMultiplier() const { return rewardMultiplier; }
    bool IsClaiming() const { return _isClaiming; }
    // Whether the multiplier gauge sweeps (it stops when the video claim starts).
    bool IsArrowRunning() const { return _arrowRunning; }

    // No back key while a claim runs: it would close the popup under the video's payment.
    bool AllowBackAction() const override { return !_isClaiming; }
    void Awake() override;

protected:
    // Only the rows' entrance; the show event is not raised.
    void OnShow() override;
    void OnHide() override;

private:
    void WireClaims();
    void StartTabs();
    engine::Task<> TabSequence();
    engine::Task<> AdClaim();
    void Credit(int amount);
    void SetArrowRunning(bool running);

    std::function<void()> onHideAction;
    int rewardAmount = 0;
    int rewardMultiplier = 2;
    bool _isClaiming = false;
    bool _arrowRunning = false;
    bool _claimsWired = false;
    bool _tabsPending = false;
    engine::OwnedRoutine _tabs;
};
