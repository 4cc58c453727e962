#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelRewardsFixture.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/Debug.h"
#include "support/DiskSaves.h"

namespace {

class LevelClaimTest : public rewards_test::LevelRewardsFixture {
protected:
    static Data::PlayerData& Player() { return Data::StaticData::Player(); }
    static int Apples() { return Data::StaticData::Food().GetCount("food_apple"); }
    // Coins, gems and apples.
    static std::vector<int> Wealth() { return {Player().GetCoin(), Player().GetGem(), Apples()}; }
};

TEST_F(LevelClaimTest, EachLevelPaysOnceLowestFirstAndTheMarkSurvivesARestart) {
    Player().AddExp(10 + 20 + 30);  // level 1 to 4 at once
    ASSERT_EQ(Player().GetLevel(), 4);
    struct Step {
        const char* what;
        int level, multiplier;
        bool paid;
        std::vector<int> wealth;
        int pendingAfter;
    };
    const Step steps[] = {
        {"a level above the lowest pending one waits", 3, 1, false, {2000, 60, 0}, 2},
        {"the lowest pending level pays", 2, 1, true, {2100, 65, 0}, 3},
        {"the same level again pays nothing", 2, 1, false, {2100, 65, 0}, 3},
        {"a doubled claim pays twice", 3, 2, true, {2200, 65, 4}, 4},
        {"a level without rewards is claimed empty", 4, 1, true, {2200, 65, 4}, 0},
        {"nothing is pending", 5, 1, false, {2200, 65, 4}, 0},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(Player().ClaimLevelRewards(s.level, s.multiplier), s.paid) << s.what;
        EXPECT_EQ(Wealth(), s.wealth) << s.what;
        EXPECT_EQ(Player().LowestPendingLevel(), s.pendingAfter) << s.what;
    }
    Restart();
    EXPECT_EQ(Player().LowestPendingLevel(), 0);
    EXPECT_EQ(Wealth(), (std::vector<int>{2200, 65, 4}));
    Player().AddExp(40);
    EXPECT_EQ(Player().LowestPendingLevel(), 5);
}

TEST_F(LevelClaimTest, ALevelLeftUnclaimedIsStillPendingAfterARestart) {
    Player().AddExp(10 + 20);
    ASSERT_TRUE(Player().ClaimLevelRewards(2, 1));
    Restart();
    EXPECT_EQ(Player().GetLevel(), 3);
    EXPECT_EQ(Player().LowestPendingLevel(), 3);
}

// The coins, gems and the mark are one write: when it fails, the level stays pending and pays its
// coins on the next claim, and only its food (saved first, in its own record) can come twice.
TEST_F(LevelClaimTest, AFailedWriteOfThePlayerNeverLosesOrDoublesCoins) {
    Player().AddExp(10 + 20);
    ASSERT_TRUE(Player().ClaimLevelRewards(2, 1));
    {
        // The game ends before the player's write lands.
        testing_support::FailingSaves failing({"PlayerSaveData"});
        ASSERT_TRUE(Player().ClaimLevelRewards(3, 1));
        engine.reset();
    }
    Restart();
    EXPECT_EQ(Player().LowestPendingLevel(), 3);
    EXPECT_EQ(Wealth(), (std::vector<int>{2100, 65, 2}));
    ASSERT_TRUE(Player().ClaimLevelRewards(3, 1));
    Restart();
    EXPECT_EQ(Wealth(), (std::vector<int>{2150, 65, 4}));
    EXPECT_EQ(Player().LowestPendingLevel(), 0);
}

TEST_F(LevelClaimTest, TheClaimWritesThePlayerOnce) {
    Player().AddExp(10);
    testing_support::FailingSaves counting;
    // Every write of the player from the second one on would fail: the claim's one write succeeds.
    counting.FailFrom("PlayerSaveData", 2);
    ASSERT_TRUE(Player().ClaimLevelRewards(2, 1));
    EXPECT_TRUE(SaveNLoadManager::LastSaveWritten("PlayerSaveData"));
    engine.reset();
    counting.Heal();
    Restart();
    EXPECT_EQ(Wealth(), (std::vector<int>{2100, 65, 0}));
    EXPECT_EQ(Player().LowestPendingLevel(), 0);
}

TEST_F(LevelClaimTest, ARecordSavedBeforeTheMarkCountsItsLevelAsSettled) {
    Player().AddExp(10 + 20 + 30);
    SaveNLoadManager::SaveDataToLocal("PlayerSaveData");
    auto doc = nlohmann::ordered_json::parse(*SaveNLoadManager::GetSavedRawJson("PlayerSaveData"));
    std::function<bool(nlohmann::ordered_json&)> drop = [&](nlohmann::ordered_json& j) {
        if (!j.is_object()) return false;
        if (j.erase("settledLevel")) return true;
        for (auto& [k, v] : j.items())
            if (drop(v)) return true;
        return false;
    };
    ASSERT_TRUE(drop(doc));
    // Written after the game has ended, as the older version left it.
    engine.reset();
    SaveNLoadManager::WriteFile("PlayerSaveData", doc.dump());
    engine::ScopedLogCapture log;
    Restart();
    EXPECT_EQ(Player().GetLevel(), 4);
    EXPECT_EQ(Player().LowestPendingLevel(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "level 4 counts as settled"));
    Player().AddExp(40);
    EXPECT_EQ(Player().LowestPendingLevel(), 5);
}

// A level's reward text the rewards service cannot read costs that level its rewards, never the later
// levels' needed experience.
TEST_F(LevelClaimTest, AnUnreadableRewardTextLeavesTheLaterLevelsIntact) {
    tables.SetRows("PlayerLevel", nlohmann::json::parse(R"([
        {"key": 1, "needExp": 10, "availableRewards": false, "rewards": ""},
        {"key": 2, "needExp": 20, "availableRewards": true, "rewards": "money[coin]*99999999999/Money[gem]*1"},
        {"key": 3, "needExp": 30, "availableRewards": true, "rewards": "food[food_nowhere]*1"},
        {"key": 4, "needExp": 40, "availableRewards": true, "rewards": "money[coin]*7"}])"));
    engine::ScopedLogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Invalid reward type : Money"));
    Player().AddExp(10 + 20 + 30);
    ASSERT_EQ(Player().GetLevel(), 4);
    EXPECT_EQ(Player().GetNeedExp(), 40);
    for (int level : {2, 3, 4}) EXPECT_TRUE(Player().ClaimLevelRewards(level, 1)) << level;
    EXPECT_EQ(Player().GetCoin(), 2007);
}

}  // namespace
