// The attendance week: its days advancing at 07:00, the week starting over, the popup's cells and the
// claims through its get button.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DailyFixture.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/tables/AttendanceCheck.h"
#include "core/data/tables/FoodInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/daily/AttendanceListItem.h"
#include "progression/daily/PopupAttendanceCheck.h"
#include "support/TestInput.h"
#include "support/TestTables.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

using namespace daily_test;

using AttendanceRecordTest = DailyFixture;

Data::AttendanceCheckData& Attendance() {
    return Data::StaticData::AttendanceCheck();
}

// Every shipped attendance row pays coins, gems or a food the game knows, and the week fits the
// popup: days 1 to n with no gap, no more days than cells and no more rewards a day than a cell shows.
TEST_F(AttendanceRecordTest, EveryAttendanceRowIsACoinGemOrCookRowWithAKnownFood) {
    DataTableLoader* loader = DataTableLoader::Instance();
    const auto* rows = loader->GetData<AttendanceCheck>();
    ASSERT_NE(rows, nullptr);
    ASSERT_FALSE(rows->empty());
    std::set<std::string> foods;
    for (const FoodInfo& food : *loader->GetData<FoodInfo>()) foods.insert(food.key);
    for (const AttendanceCheck& row : *rows) {
        EXPECT_TRUE(row.rewardType == "coin" || row.rewardType == "gem" || row.rewardType == "cook")
            << row.key;
        EXPECT_GT(row.rewardAmount, 0) << row.key;
        if (row.rewardType == "cook") {
            EXPECT_TRUE(foods.count(row.rewardSubtype)) << row.key;
        }
    }
    const auto week = Data::AttendanceCheckDataTable::GetRewardsForWeek(1);
    const int days = Data::AttendanceCheckDataTable::GetMaxDayForWeek(1);
    EXPECT_EQ(static_cast<int>(week.size()), days);
    EXPECT_LE(days, PopupAttendanceCheck::kCellCount);
    for (const auto& [day, rewards] : week) EXPECT_LE(rewards.size(), 2u) << "day " << day;
}

// Day by day at 07:00: a claimed day opens the next, an unclaimed one stays current, and the day
// after the week's last claim starts the week over.
TEST_F(AttendanceRecordTest, TheAttendanceDayAdvancesOnlyPastClaimedDaysAndTheWeekWraps) {
    struct Step {
        bool claimCurrent;  // before the next morning
        int dayAfter;       // the current day after the next morning's check
        bool badge;
    };
    struct Case {
        const char* label;
        int claimedBefore;  // days 1..n claimed at the start
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"claim each day", 0, {{true, 2, true}, {true, 3, true}}},
        {"skip a day", 1, {{false, 2, true}, {false, 2, true}, {true, 3, true}}},
        {"the week's end", 6, {{true, 1, true}, {true, 2, true}}},
    };
    for (const Case& c : cases) {
        Attendance().isRewardedDataDic.clear();
        for (int d = 1; d <= c.claimedBefore; ++d) Attendance().isRewardedDataDic[d] = true;
        Attendance().CurrentDay.SetValue(c.claimedBefore + 1);
        DateTime morning = Local(2024, 3, 10, 7, 30);
        clock->SetLocalNow(morning);
        Attendance().LastAttendanceCheck = morning;
        for (const Step& s : c.steps) {
            if (s.claimCurrent) Attendance().CheckRewarded(Attendance().CurrentDay.Value());
            EXPECT_FALSE(Attendance().UpdateAttendanceStatus()) << c.label << ": the same day";
            morning = morning.AddDays(1);
            clock->SetLocalNow(morning);
            EXPECT_TRUE(Attendance().UpdateAttendanceStatus()) << c.label;
            EXPECT_EQ(Attendance().CurrentDay.Value(), s.dayAfter) << c.label;
            EXPECT_EQ(Attendance().AlertAttendance.Value(), s.badge) << c.label;
        }
    }
    // The week over: the claims of the last week are gone.
    EXPECT_FALSE(Attendance().IsRewarded(3));
}

// A week of three days whose first day has a reward of an unknown kind.
class AttendancePopupTest : public DailyGameFixture {
protected:
    AttendancePopupTest() {
        tables.SetRows("AttendanceCheck", nlohmann::json::parse(R"([
            {"key": "a", "week": 1, "day": 1, "rewardSequence": 1, "rewardType": "coin", "rewardSubtype": "", "rewardAmount": 100},
            {"key": "b", "week": 1, "day": 1, "rewardSequence": 2, "rewardType": "ticket", "rewardSubtype": "", "rewardAmount": 1},
            {"key": "c", "week": 1, "day": 2, "rewardSequence": 1, "rewardType": "cook", "rewardSubtype": "food_cake", "rewardAmount": 3},
            {"key": "d", "week": 1, "day": 3, "rewardSequence": 2, "rewardType": "gem", "rewardSubtype": "", "rewardAmount": 5},
            {"key": "e", "week": 1, "day": 3, "rewardSequence": 1, "rewardType": "coin", "rewardSubtype": "", "rewardAmount": 50}])"));
    }
    PopupAttendanceCheck* Open() {
        PopupManager::Instance()->ShowAttendanceCheck();
        engine.RunFrames(2);
        return engine::FindObjectOfType<PopupAttendanceCheck>();
    }
    AttendanceListItem* Cell(PopupAttendanceCheck* popup, int day) {
        return popup->ListItems[static_cast<std::size_t>(day - 1)].Get();
    }
    static int Coins() { return Data::StaticData::Player().GetCoin(); }

    testing_support::TestTables tables;
};

// A day with a reward the game cannot grant pays nothing at all, however often it is claimed, and its
// cell never takes a tap.
TEST_F(AttendancePopupTest, ADayWithAnUnknownRewardPaysNothingAndStaysUnclaimed) {
    EnterHome();
    ASSERT_EQ(Attendance().CurrentDay.Value(), 1);
    PopupAttendanceCheck* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ListItems.size(), 3u);
    const int coins = Coins();
    for (int i = 0; i < 2; ++i) {
        popup->ButtonGetReward->Press();
        engine.RunFrames(2);
        EXPECT_EQ(Coins(), coins);
        EXPECT_FALSE(Attendance().IsRewarded(1));
    }
    for (const auto& cell : popup->ListItems) EXPECT_FALSE(cell->rewardButton->Interactable()) << cell->day;
}

// A food day: the food arrives and the day is claimed and saved at once; the food popup follows a
// second later behind a touch block; the confirm button then closes the popup.
TEST_F(AttendancePopupTest, AFoodDayIsClaimedAtOnceAndTheFoodPopupFollows) {
    Attendance().isRewardedDataDic = {{1, true}};
    EnterHome();
    ASSERT_EQ(Attendance().CurrentDay.Value(), 2);
    PopupAttendanceCheck* popup = Open();
    EXPECT_TRUE(popup->ButtonGetReward->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(popup->ButtonConfirm->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Cell(popup, 2)->highlightObj->ActiveSelf());
    EXPECT_TRUE(Cell(popup, 3)->lockIconObj->ActiveSelf());
    EXPECT_TRUE(Cell(popup, 1)->rewardedObj->ActiveSelf());
    const int cakes = Data::StaticData::Food().GetCount("food_cake");
    popup->ButtonGetReward->Press();
    EXPECT_EQ(ads.asked.back(), core::AdPlacement::AttendanceReward);
    EXPECT_EQ(Data::StaticData::Food().GetCount("food_cake"), cakes + 3);
    EXPECT_TRUE(Attendance().IsRewarded(2));
    EXPECT_FALSE(Attendance().AlertAttendance.Value());
    EXPECT_TRUE(UIManager::Instance()->IsBlockScreen());
    EXPECT_TRUE(Cell(popup, 2)->rewardedObj->ActiveSelf());
    // Pressed again during the wait: nothing is left to claim.
    popup->ButtonGetReward->Press();
    engine.RunFor(1.1);
    EXPECT_EQ(Data::StaticData::Food().GetCount("food_cake"), cakes + 3);
    engine.RunFor(2.1);
    EXPECT_FALSE(UIManager::Instance()->IsBlockScreen());
    popup->Hide();
    popup = Open();
    EXPECT_FALSE(popup->ButtonGetReward->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(popup->ButtonConfirm->GetGameObject()->ActiveSelf());
    popup->ButtonConfirm->Press();
    EXPECT_FALSE(popup->IsShown());
}

// A day's rewards show in their order with their amounts; coins and gems are paid together.
TEST_F(AttendancePopupTest, ADayOfCoinsAndGemsShowsBothInOrderAndPaysBoth) {
    Attendance().isRewardedDataDic = {{1, true}, {2, true}};
    EnterHome();
    PopupAttendanceCheck* popup = Open();
    AttendanceListItem* day3 = Cell(popup, 3);
    EXPECT_EQ(day3->Text_RewardAmount[0]->GetText(), "x 50");
    EXPECT_EQ(day3->Text_RewardAmount[1]->GetText(), "x 5");
    const int coins = Coins(), gems = Data::StaticData::Player().GetGem();
    popup->ButtonGetReward->Press();
    engine.RunFrames(2);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Data::StaticData::Player().GetGem(), gems + 5);
    EXPECT_TRUE(Attendance().IsRewarded(3));
}

}  // namespace
