#pragma once
#include <functional>
#include <utility>

#include "ui/Setting.h"

// One showing of the result popup: the coins of the play, the best score, the play's score, and what
// runs when the popup hides.
class MiniGameRewardSetting : public Setting {
public:
    MiniGameRewardSetting(int rewardValue, int highScoreValue, int totalScoreValue,
                          std::function<void()> onHideAction)
        : HighScoreValue(highScoreValue),
          OnHideAction(std::move(onHideAction)),
          RewardValue(rewardValue),
          TotalScoreValue(totalScoreValue) {}

    int HighScoreValue;
    std::function<void()> OnHideAction;
    int RewardValue;
    int TotalScoreValue;
};
