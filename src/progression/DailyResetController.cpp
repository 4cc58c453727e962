/*
 * Drives the daily renewal checks from a timer that accumulates frame time. Init runs them once
 * and opens the gate for Update, which does nothing before that. The checks themselves decide
 * whether anything is due.
 */
#include "progression/DailyResetController.h"

#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/MissionData.h"
#include "core/data/StaticData.h"
#include "platform/engine/Time.h"

namespace DailyReward {

void DailyResetController::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    _sinceCheck = 0;
    CheckDayHourChange();
}

void DailyResetController::CheckDayHourChange() {
    Data::StaticData::DailyResetReward().CheckResetItems();
    Data::StaticData::MissionData().CheckResetMissions();
    Data::StaticData::AdRewardData().CheckResetAdRewardCount();
    Data::StaticData::AttendanceCheck().UpdateAttendanceStatus();
}

void DailyResetController::Update() {
    if (!_isInitialized) return;
    _sinceCheck += engine::Time::unscaledDeltaTime();
    // With 0.4 s carried over, a 2.7 s frame makes 3.1 s: one check runs and about 0.1 s stays for
    // the next.
    if (_sinceCheck < kCheckInterval) return;
    // One check per tick, however long the frame was.
    while (_sinceCheck >= kCheckInterval) _sinceCheck -= kCheckInterval;
    CheckDayHourChange();
}

}  // namespace DailyReward
