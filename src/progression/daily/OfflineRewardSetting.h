#pragma once
#include <functional>
#include <utility>

#include "ui/Setting.h"

// What the offline-reward popup offers: the coins before multiplying, the hours away (1 to 4) and what
// runs when the reward is taken.
class OfflineRewardSetting : public Setting {
public:
    OfflineRewardSetting(std::function<void()> onGetRewardAction, int rewardValue, int totalHour)
        : OnGetRewardAction(std::move(onGetRewardAction)), RewardValue(rewardValue), TotalHour(totalHour) {}

    std::function<void()> OnGetRewardAction;
    int RewardValue = 0;
    int TotalHour = 0;
};
