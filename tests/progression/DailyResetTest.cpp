// The daily renewals at 07:00 local time: the daily rewards, the missions, the reward-pack allowance
// and the attendance day, checked at start and every second while the game runs.
#include <gtest/gtest.h>

#include <string>

#include "DailyFixture.h"
#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/DailyRewardSaveData.h"
#include "core/data/MissionData.h"
#include "platform/engine/Time.h"
#include "progression/DailyResetController.h"
#include "progression/daily/DailyRewardButton.h"
#include "progression/daily/RewardPackController.h"
#include "support/TestInput.h"
#include "ui/PopupManager.h"

namespace {

using namespace daily_test;
using DailyReward::DailyRewardKey;
using Data::MissionState;

class DailyResetTest : public DailyFixture {
protected:
    // Every daily record as a player leaves it during a day: both daily rewards claimed, a mission
    // under way and one claimed, three packs left, attendance day 1 claimed; all stamped at `stamp`.
    void PlayADay(const DateTime& stamp) {
        auto& rewards = Data::StaticData::DailyResetReward();
        for (DailyRewardKey key : {DailyRewardKey::DailyCoin, DailyRewardKey::DailyGem}) {
            auto& item = rewards.GetOrCreateDailyRewardItem(key);
            item.isGetableReward.SetValue(false);
            item.lastResetDate = stamp;
        }
        auto& missions = Data::StaticData::MissionData();
        missions.DailyMissionData["DailyCarePlay"].Count.SetValue(7);
        missions.DailyMissionData["DailyCareSleepy"].Count.SetValue(1);
        missions.DailyMissionData["DailyCareSleepy"].State.SetValue(MissionState::Rewarded);
        missions.LastInit = stamp;
        auto& packs = Data::StaticData::AdRewardData();
        packs.RewardCount = 3;
        packs.CurRewardPackType = RewardPackType::GemPack;
        packs.NextRewardTime = engine::Clock::UtcNow().AddHours(5);
        packs.LastInit = stamp;
        auto& attendance = Data::StaticData::AttendanceCheck();
        attendance.isRewardedDataDic = {{1, true}};
        attendance.CurrentDay.SetValue(1);
        attendance.LastAttendanceCheck = stamp;
    }

    struct Renewed {
        bool coin, gem, missions, packs, attendance;
    };
    static Renewed WhatRenewed() {
        auto& rewards = Data::StaticData::DailyResetReward();
        auto& missions = Data::StaticData::MissionData();
        auto& packs = Data::StaticData::AdRewardData();
        return {rewards.GetOrCreateDailyRewardItem(DailyRewardKey::DailyCoin).isGetableReward.Value(),
                rewards.GetOrCreateDailyRewardItem(DailyRewardKey::DailyGem).isGetableReward.Value(),
                missions.DailyMissionData["DailyCarePlay"].Count.Value() == 0 &&
                    missions.DailyMissionData["DailyCareSleepy"].State.Value() == MissionState::Progress,
                packs.RewardCount == AdReward::AdRewardData::kRewardCountPerDay &&
                    packs.CurRewardPackType == RewardPackType::GiftBox &&
                    packs.NextRewardTime <= engine::Clock::UtcNow(),
                Data::StaticData::AttendanceCheck().CurrentDay.Value() == 2};
    }
    static void ExpectAll(const Renewed& r, bool expected, const std::string& label) {
        EXPECT_EQ(r.coin, expected) << label;
        EXPECT_EQ(r.gem, expected) << label;
        EXPECT_EQ(r.missions, expected) << label;
        EXPECT_EQ(r.packs, expected) << label;
        EXPECT_EQ(r.attendance, expected) << label;
    }
};

// Each record renews once the first 07:00 after its own stamp has come, by local time.
TEST_F(DailyResetTest, EveryDailyRecordRenewsAtTheFirstSevenOClockAfterItsStamp) {
    struct Case {
        const char* label;
        DateTime stamp, now;
        bool renews;
    };
    const Case cases[] = {
        {"06:30, still 06:59", Local(2024, 3, 10, 6, 30), Local(2024, 3, 10, 6, 59, 59), false},
        {"06:30, then 07:00", Local(2024, 3, 10, 6, 30), Local(2024, 3, 10, 7, 0), true},
        {"07:00, same evening", Local(2024, 3, 10, 7, 0), Local(2024, 3, 10, 23, 59), false},
        {"07:00, next 06:59", Local(2024, 3, 10, 7, 0), Local(2024, 3, 11, 6, 59), false},
        {"07:00, next 07:00", Local(2024, 3, 10, 7, 0), Local(2024, 3, 11, 7, 0), true},
        {"year's end 23:00, 06:59", Local(2024, 12, 31, 23, 0), Local(2025, 1, 1, 6, 59), false},
        {"year's end 23:00, 07:00", Local(2024, 12, 31, 23, 0), Local(2025, 1, 1, 7, 0), true},
        {"leap day", Local(2024, 2, 28, 9, 0), Local(2024, 2, 29, 7, 0), true},
        {"clock set back a day", Local(2024, 3, 10, 10, 0), Local(2024, 3, 9, 12, 0), false},
        {"a week away", Local(2024, 3, 10, 10, 0), Local(2024, 3, 17, 7, 30), true},
    };
    for (const Case& c : cases) {
        clock->SetLocalNow(c.now);
        PlayADay(c.stamp);
        DailyReward::DailyResetController::CheckDayHourChange();
        ExpectAll(WhatRenewed(), c.renews, c.label);
    }
}

// A new game: the first check finds the items made with the smallest date and advances attendance
// to its first day; the missions and packs stamped "now" wait for tomorrow.
TEST_F(DailyResetTest, TheFirstCheckOfANewGameStampsTheDailyItemsAndOpensAttendanceDayOne) {
    auto& rewards = Data::StaticData::DailyResetReward();
    rewards.GetOrCreateDailyRewardItem(DailyRewardKey::DailyCoin);
    DailyReward::DailyResetController::CheckDayHourChange();
    const auto& coin = rewards.GetOrCreateDailyRewardItem(DailyRewardKey::DailyCoin);
    EXPECT_TRUE(coin.isGetableReward.Value());
    EXPECT_EQ(coin.lastResetDate, engine::Clock::Now());
    auto& attendance = Data::StaticData::AttendanceCheck();
    EXPECT_EQ(attendance.CurrentDay.Value(), 1);
    EXPECT_TRUE(attendance.AlertAttendance.Value());
    EXPECT_EQ(attendance.LastAttendanceCheck, engine::Clock::Now());
    EXPECT_EQ(Data::StaticData::AdRewardData().RewardCount, 15);
}

// With the game running, the once-a-second check renews on the tick after 07:00, also while the game
// is paused; setting the clock back afterwards renews nothing.
TEST_F(DailyResetTest, TheRunningGameRenewsOnTheNextTickAfterSevenAndNotWhenTheClockGoesBack) {
    auto* controller = DailyReward::DailyResetController::Instance();
    clock->SetLocalNow(Local(2024, 3, 10, 6, 59, 58));
    controller->Init();
    PlayADay(engine::Clock::Now());
    engine.RunFor(1.05);
    ExpectAll(WhatRenewed(), false, "before 07:00");

    engine::Time::SetTimeScale(0);  // a paused game still renews
    clock->SetLocalNow(Local(2024, 3, 10, 7, 0, 0));
    engine.RunFor(1.05);
    ExpectAll(WhatRenewed(), true, "the tick after 07:00");
    engine::Time::SetTimeScale(1);

    PlayADay(engine::Clock::Now());
    clock->SetLocalNow(Local(2024, 3, 9, 8, 0, 0));
    engine.RunFor(3);
    ExpectAll(WhatRenewed(), false, "clock set back");
}

}  // namespace

namespace {

using namespace daily_test;

// The whole game running through 07:00: a day played (the daily coins claimed, a mission filled and
// claimed, the attendance day claimed, packs claimed) renews on the first tick after seven.
class DailyResetInGameTest : public DailyGameFixture {
protected:
    static DailyReward::DailyRewardButton* CoinButton() {
        engine::GameObject* go = testing_support::TestInput::FindByName("DailyCoin");
        return go ? go->GetComponent<DailyReward::DailyRewardButton>() : nullptr;
    }
};

TEST_F(DailyResetInGameTest, ADayPlayedRenewsOnTheFirstTickAfterSevenAndNotWhenTheClockGoesBack) {
    clock->SetLocalNow(Local(2024, 3, 10, 22, 0));
    EnterHome();
    PopupManager::Instance()->CloseAll();
    // The day played.
    ASSERT_NE(CoinButton(), nullptr);
    CoinButton()->Press();
    engine.RunFrames(2);
    ASSERT_FALSE(CoinButton()->Interactable());
    auto& missions = Data::StaticData::MissionData();
    for (int i = 0; i < 3; ++i) missions.IncrementMissionProgressCount("DailyCareHungry", 1);
    ASSERT_TRUE(missions.GetMissionReward("DailyCareHungry", [] {}));
    auto& attendance = Data::StaticData::AttendanceCheck();
    attendance.CheckRewarded(1);
    auto& packs = Data::StaticData::AdRewardData();
    packs.RewardCount = 0;
    EXPECT_FALSE(attendance.AlertAttendance.Value());

    struct Step {
        const char* label;
        DateTime now;
        bool renewed;
    };
    for (const Step& s : {Step{"one second before seven", Local(2024, 3, 11, 6, 59, 59), false},
                          Step{"seven", Local(2024, 3, 11, 7, 0, 0), true}}) {
        clock->SetLocalNow(s.now);
        engine.RunFor(1.05);
        EXPECT_EQ(CoinButton()->Interactable(), s.renewed) << s.label;
        EXPECT_EQ(missions.DailyMissionData["DailyCareHungry"].State.Value() == MissionState::Progress,
                  s.renewed)
            << s.label;
        EXPECT_EQ(attendance.CurrentDay.Value(), s.renewed ? 2 : 1) << s.label;
        EXPECT_EQ(attendance.AlertAttendance.Value(), s.renewed) << s.label;
        EXPECT_EQ(packs.RewardCount, s.renewed ? 15 : 0) << s.label;
    }
    engine.RunFor(1.1);
    auto* box =
        engine::FindObjectOfType<RewardPackController>()->rewardPackObjsDict[RewardPackType::GiftBox].Get();
    EXPECT_TRUE(box->ActiveSelf()) << "a gift box comes at once";

    // The clock set back a day: nothing renews, nothing is taken back.
    CoinButton()->Press();
    engine.RunFrames(2);
    packs.RewardCount = 4;
    clock->SetLocalNow(Local(2024, 3, 10, 8, 0, 0));
    engine.RunFor(3);
    EXPECT_FALSE(CoinButton()->Interactable());
    EXPECT_EQ(packs.RewardCount, 4);
    EXPECT_EQ(attendance.CurrentDay.Value(), 2);
}

}  // namespace
