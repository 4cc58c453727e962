/*
 * Moves the attendance day forward and keeps the badge in step with what is left to claim. The
 * current day is worked out from the claim map, so claims recorded by CheckRewarded decide what
 * the next daily check unlocks.
 */
#include "core/data/AttendanceCheckData.h"

#include <string>

#include "core/ExtendClass.h"
#include "core/data/SaveNLoadManager.h"
#include "platform/engine/Clock.h"

namespace Data {

bool AttendanceCheckData::UpdateAttendanceStatus() {
    // A record that was never checked advances at once, before a reset moment is asked for.
    if (LastAttendanceCheck == engine::DateTime::MinValue() ||
        core::ExtendClass::GetResetDateTime(LastAttendanceCheck) <= engine::Clock::Now()) {
        AddCurrentDays();
        return true;
    }
    AlertAttendance.SetValue(IsLeftCanGetReward());
    return false;
}

void AttendanceCheckData::AddCurrentDays() {
    AlertAttendance.SetValue(true);
    LastAttendanceCheck = engine::Clock::Now();
    int claimed = 0;
    for (const auto& [day, rewarded] : isRewardedDataDic) claimed += rewarded ? 1 : 0;
    // With days 1 and 2 claimed this gives 3; with only day 1 claimed it stays 2 however many days
    // pass.
    CurrentDay.SetValue(claimed + 1);
    if (CurrentDay.Value() > AttendanceCheckDataTable::GetMaxDayForWeek(CurrentWeek.Value())) {
        isRewardedDataDic.clear();
        CurrentDay.SetValue(1);
    }
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

bool AttendanceCheckData::IsRewarded(int day) const {
    auto it = isRewardedDataDic.find(day);
    return it != isRewardedDataDic.end() && it->second;
}

bool AttendanceCheckData::IsLeftCanGetReward(int day) const {
    for (int d = 1; d <= day; ++d)
        if (IsCanGetReward(d)) return true;
    return false;
}

void AttendanceCheckData::CheckRewarded(int day) {
    isRewardedDataDic[day] = true;
    // The claim must be recorded first, or this day would still count as left.
    if (!IsLeftCanGetReward()) AlertAttendance.SetValue(false);
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

}  // namespace Data
