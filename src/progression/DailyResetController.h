#pragma once
#include "core/Singleton.h"

namespace DailyReward {

// Renews what is daily at 07:00 local time: the daily rewards, the missions, the reward-pack allowance
// and the attendance day, checked in that order at Init and then every second of unscaled time, so a
// paused game renews as well.
class DailyResetController : public core::Singleton<DailyResetController> {
public:
    static constexpr std::string_view TypeName = "DailyReward.DailyResetController";
    static constexpr float kCheckInterval = 1.f;

    // Runs the checks at once and starts the once-a-second timer; later calls do nothing.
    void Init();
    bool IsInitialized() const { return _isInitialized; }
    // The four daily checks, in order.
    static void CheckDayHourChange();

    void Update() override;

private:
    bool _isInitialized = false;
    float _sinceCheck = 0;
};

}  // namespace DailyReward
