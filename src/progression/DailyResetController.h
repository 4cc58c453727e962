#pragma once
#include "core/Singleton.h"

namespace DailyReward {

// Applies the daily reset at 07:00 local time; the checks come with the rewards work. Init marks it ready.
class DailyResetController : public Singleton<DailyResetController> {
public:
    static constexpr std::string_view TypeName = "DailyReward.DailyResetController";
    void Init() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace DailyReward
