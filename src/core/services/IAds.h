#pragma once
#include "platform/engine/Task.h"

namespace core {

// The ad placements, in the order the ad service declares them.
enum class AdPlacement {
    Banner,
    GetGemInAchievements,
    AfterEvolution,
    RoomChanged,
    GetAttendanceCheckRewards,
    MiniGameButtonClicked,
    AttendanceReward,
    MissionReward,
    RewardPack,
    GiftBox,
    SleepTimeSkip,
    MiniGameReward,
    OfflineReward,
    DailyCoin,
    DailyGem,
    LevelUpDoubleReward
};

// The ad service (Advertisement.AdManager) as the layers below it reach it.
class IAds {
public:
    virtual ~IAds() = default;
    // Completes with whether the reward may be granted (IsReward).
    virtual engine::Task<bool> ShowAd(AdPlacement placement) = 0;
    virtual void SetAutoBannerControlEnabled(bool enabled) = 0;

    // Without the ad service nothing shows and nothing is rewarded.
    static IAds& Null();
};

class NullAds : public IAds {
public:
    engine::Task<bool> ShowAd(AdPlacement placement) override;
    void SetAutoBannerControlEnabled(bool enabled) override;
};

}  // namespace core
