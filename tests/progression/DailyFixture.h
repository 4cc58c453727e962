#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/MissionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "support/TestEngine.h"

namespace daily_test {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

inline DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// The shipped tables, new-game daily records, a frame loop and a clock that stands still until moved,
// in a zone nine hours east of UTC, so local and UTC days differ at 07:00.
class DailyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::SetSource(clock);
        clock->SetLocalNow(Local(2024, 3, 10, 12, 0));
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        DataTableLoader::Instance()->StartProcess();
        Data::StaticData::MissionData().Init();
        Data::StaticData::MissionData().OnLoaded();
        Data::StaticData::AdRewardData().Init();
        Data::StaticData::AdRewardData().OnLoaded();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
        engine::Clock::ResetSource();
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(
        DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(9));
    testing_support::TestEngine engine;
    testing_support::TempDir dir;
};

}  // namespace daily_test
