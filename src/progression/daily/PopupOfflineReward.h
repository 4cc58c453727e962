#pragma once
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "progression/daily/OfflineRewardSetting.h"
#include "ui/UIPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class RewardAdMultiplierArrow;

// The offline reward: the hours away on a gauge and their coins, taken as they are or, after a video,
// multiplied by the arrow's segment. It cannot be closed without taking the reward.
class PopupOfflineReward : public UIPopup {
public:
    static constexpr const char* Kind = "PopupOfflineReward";
    // The gauge's width for the full four hours.
    static constexpr float rewardTimeFillMaxValue = 512.f;
    static constexpr float kTouchBlockSeconds = 1.05f;

    engine::Ref<engine::Button> AdGetRewardButton, GetRewardButton;
    engine::Ref<engine::Text> rewardValueText, rewardTimeText, multiplierValueText, multiplierRewardValueText;
    engine::Ref<engine::Image> rewardTimeFillImage;
    engine::Ref<RewardAdMultiplierArrow> RewardAdMultiplierArrowInstance;
    std::function<void()> onGetRewardAction;
    int rewardAmount = 0;
    int rewardMultiplier = 2;

    bool AllowBackAction() const override { return false; }
    // Throws std::invalid_argument for a setting of another class.
    void Setup(const Setting& setting);
    void OnClickGetReward();
    void OnClickAdGetReward();
    bool IsWaitingForVideo() const { return _waiting; }

    void OnEnable() override;
    void OnDisable() override;

    static UIPopup* Build(engine::GameObject* parent);

private:
    void OnMultiplierChange(int multiplier);
    void WriteMultiplierTexts();
    void SetButtonsInteractable(bool interactable);
    void Take(int amount);
    engine::Task<> AdRoutine();

    engine::OwnedRoutine _ad;
    bool _waiting = false;
};
