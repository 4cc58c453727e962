#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Services.h"
#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/MissionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/IAds.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Task.h"
#include "support/FakeTutorial.h"
#include "support/TestEngine.h"

namespace daily_test {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

inline DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// The ad service as the daily features ask it: each placement asked for is noted; it answers at once
// with `answer`, or, while `hold` is set, waits until the test answers.
struct FakeAds : core::IAds {
    FakeAds() { core::Services::Register<core::IAds>(this); }
    ~FakeAds() override { core::Services::Unregister<core::IAds>(this); }
    engine::Task<bool> ShowAd(core::AdPlacement placement) override {
        asked.push_back(placement);
        if (!hold) {
            engine::TaskCompletionSource<bool> now;
            now.TrySetResult(answer);
            return now.GetTask();
        }
        pending.emplace_back();
        return pending.back().GetTask();
    }
    void SetAutoBannerControlEnabled(bool) override {}
    // Answers the oldest video still waiting.
    void Answer(bool rewarded) {
        if (pending.empty()) return;
        auto source = pending.front();
        pending.erase(pending.begin());
        source.TrySetResult(rewarded);
    }
    bool answer = true;
    bool hold = false;
    std::vector<core::AdPlacement> asked;
    std::vector<engine::TaskCompletionSource<bool>> pending;
};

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

// The whole game in the in-game scene after the first run, as the game manager starts it, with the
// daily records of DailyFixture and the fake ad service.
class DailyGameFixture : public DailyFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The in-game scene and its first frames; the daily checks have run once.
    void EnterHome();

    testing_support::FakeTutorial tutorial;
    FakeAds ads;
};

}  // namespace daily_test
