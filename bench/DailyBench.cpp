#include <benchmark/benchmark.h>

#include "core/ExtendClass.h"
#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/MissionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/device/Application.h"
#include "platform/engine/Clock.h"
#include "progression/DailyResetController.h"

using DailyReward::DailyRewardKey;

namespace {

// A game's daily records as a player has them mid-morning: both daily rewards, every mission of the
// shipped table, the pack allowance and the attendance week. Saves are kept off the disk, so the
// figures are the checks' own work.
struct DailyRecords {
    DailyRecords() {
        engine::Application::SetPlaying(true);
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        DataTableLoader::Instance()->StartProcess();
        Data::StaticData::MissionData().Init();
        Data::StaticData::MissionData().OnLoaded();
        Data::StaticData::AdRewardData().Init();
        for (DailyRewardKey key : {DailyRewardKey::DailyCoin, DailyRewardKey::DailyGem})
            Data::StaticData::DailyResetReward().GetOrCreateDailyRewardItem(key);
        StampAll(engine::Clock::Now());
    }
    ~DailyRecords() {
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    static void StampAll(const engine::DateTime& stamp) {
        for (auto& [key, item] : Data::StaticData::DailyResetReward().dailyRewardDict)
            item.lastResetDate = stamp;
        Data::StaticData::MissionData().LastInit = stamp;
        Data::StaticData::AdRewardData().LastInit = stamp;
        Data::StaticData::AttendanceCheck().LastAttendanceCheck = stamp;
    }
};

// The once-a-second check on a day already renewed: nothing is due.
void BM_DailyCheckNothingDue(benchmark::State& state) {
    DailyRecords records;
    for (auto _ : state) DailyReward::DailyResetController::CheckDayHourChange();
}
BENCHMARK(BM_DailyCheckNothingDue);

// The check on the tick after 07:00: every record is due and renews (stamped back each time).
void BM_DailyCheckEveryCheckDue(benchmark::State& state) {
    DailyRecords records;
    const engine::DateTime yesterday = engine::Clock::Now().AddDays(-1);
    for (auto _ : state) {
        state.PauseTiming();
        DailyRecords::StampAll(yesterday);
        state.ResumeTiming();
        DailyReward::DailyResetController::CheckDayHourChange();
    }
}
BENCHMARK(BM_DailyCheckEveryCheckDue);

// Their floor: the least a check can do, the four boundaries worked out and compared with the local now.
void BM_DailyCheckFloorFourBoundaries(benchmark::State& state) {
    DailyRecords records;
    for (auto _ : state) {
        const engine::DateTime now = engine::Clock::Now();
        int due = 0;
        due += core::ExtendClass::GetResetDateTime(Data::StaticData::MissionData().LastInit) <= now;
        due += core::ExtendClass::GetResetDateTime(Data::StaticData::AdRewardData().LastInit) <= now;
        due += core::ExtendClass::GetResetDateTime(Data::StaticData::AttendanceCheck().LastAttendanceCheck) <=
               now;
        for (const auto& [key, item] : Data::StaticData::DailyResetReward().dailyRewardDict)
            due += core::ExtendClass::GetResetDateTime(item.lastResetDate) <= now;
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_DailyCheckFloorFourBoundaries);

}  // namespace
