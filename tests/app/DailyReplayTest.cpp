#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/FoodData.h"
#include "core/data/MissionData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

using testing_support::IsAPicture;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::SavedGame;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "daily-replay-test";

// A player back after five hours: the first run done, yesterday's attendance day claimed, one petting
// short of the petting mission, and the app last left five hours ago.
void PrepareAPlayerBackAfterHours(const fs::path& dataDir) {
    SavedGame game(dataDir, kPassword);
    ASSERT_TRUE(game.Loaded());
    Data::StaticData::TutorialSaveData().SetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial,
                                                             true);
    auto& attendance = Data::StaticData::AttendanceCheck();
    attendance.isRewardedDataDic = {{1, true}};
    attendance.CurrentDay.SetValue(1);
    attendance.LastAttendanceCheck = engine::Clock::Now().AddDays(-1);
    auto& missions = Data::StaticData::MissionData();
    missions.LastInit = engine::Clock::Now();
    missions.DailyMissionData["DailyCarePlay"].Count.SetValue(19);
    game.SaveAll();
    engine::PlayerPrefs::SetString("LastLogoutTime",
                                   engine::Clock::UtcNow().AddHours(-5).ToRoundTripString());
    engine::PlayerPrefs::SetInt("ReceivedOfflineReward", 0);
    engine::PlayerPrefs::Save();
}

nlohmann::json Prefs(const fs::path& dataDir) {
    std::ifstream in(dataDir / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// What the day's play leaves: the offer taken by video, the food day, the gift box and the mission.
struct Saved {
    int coins = 0, gems = 0, apples = 0, currentDay = 0, packsLeft = 0;
    bool day2 = false;
    Data::MissionState petting = Data::MissionState::Progress;
    int offerPending = -1;
    std::string stamp;
};

Saved Read(const fs::path& dataDir) {
    Saved s;
    {
        SavedGame game(dataDir, kPassword);
        EXPECT_TRUE(game.Loaded());
        s.coins = Data::StaticData::Player().GetCoin();
        s.gems = Data::StaticData::Player().GetGem();
        s.apples = Data::StaticData::Food().GetCount("food_apple");
        s.currentDay = Data::StaticData::AttendanceCheck().CurrentDay.Value();
        s.day2 = Data::StaticData::AttendanceCheck().IsRewarded(2);
        s.packsLeft = Data::StaticData::AdRewardData().RewardCount;
        s.petting = Data::StaticData::MissionData().DailyMissionData["DailyCarePlay"].State.Value();
    }
    const auto prefs = Prefs(dataDir);
    s.offerPending =
        prefs["prefs"].value("ReceivedOfflineReward", nlohmann::json{{"int", 0}}).value("int", 0);
    s.stamp = prefs["prefs"].value("LastLogoutTime", nlohmann::json::object()).value("string", "");
    return s;
}

}  // namespace

// The shipped daily replay, played by the real program on a player back after five hours: the offline
// reward taken after the video with the arrow's multiplier, the attendance check's food day, the gift
// box in the living room, and the petting mission filled by one more petting and claimed. A restart on
// the same folder offers neither the offline reward nor the day again.
TEST(DailyReplayTest, TheOfflineRewardAttendanceGiftBoxAndAMissionArePlayedAndARestartOffersNoneAgain) {
    const fs::path replay = testing_support::ShippedReplay("daily.json");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    PrepareAPlayerBackAfterHours(data);
    if (HasFatalFailure()) return;
    // The videos play to their end by themselves, in a second.
    const fs::path settings = dir.Path() / "settings.json";
    std::ofstream(settings) << R"({"ads": {"answer": "watch", "videoSeconds": 1}})";

    const RunSetup setup{std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword, shots.string()};
    auto r = RunProgram("--headless --data-dir " + data.string() + " --settings " + settings.string() +
                            " --replay " + replay.string(),
                        setup);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    for (const char* png :
         {"daily_replay_01_offline.png", "daily_replay_02_attendance.png", "daily_replay_03_food.png",
          "daily_replay_04_giftbox.png", "daily_replay_05_opened.png", "daily_replay_06_missions.png",
          "daily_replay_07_claimed.png", "daily_replay_08_home.png"})
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";

    const Saved after = Read(data);
    // Four hours at ten coins, multiplied by the arrow (x2 to x4); the mission's 100 coins; the gift box
    // paid coins (50 to 500) or gems (1 to 5).
    const int giftGems = after.gems - 60;
    bool explained = false;
    for (int multiplier : {2, 3, 4})
        for (int box : {0, 50, 100, 200, 500}) {
            const bool gemsBox = box == 0 && (giftGems == 1 || giftGems == 2 || giftGems == 5);
            const bool coinsBox = box > 0 && giftGems == 0;
            if ((gemsBox || coinsBox) && after.coins == 2000 + 40 * multiplier + 100 + box) explained = true;
        }
    EXPECT_TRUE(explained) << "coins " << after.coins << ", gems " << after.gems;
    EXPECT_EQ(after.apples, 3) << "the food day's apples";
    EXPECT_TRUE(after.day2) << "the attendance day was not claimed";
    EXPECT_EQ(after.currentDay, 2);
    EXPECT_EQ(after.packsLeft, 14) << "the gift box was not claimed";
    EXPECT_EQ(after.petting, Data::MissionState::Rewarded);
    EXPECT_EQ(after.offerPending, 0) << "the offline reward is still offered";
    ASSERT_FALSE(after.stamp.empty());

    // Quit and start again: no offer (it would mark itself pending) and no day to claim.
    const fs::path restart = shots / "daily_replay_09_restart.png";
    r = RunProgram(
        "--headless --frames 300 --data-dir " + data.string() + " --screenshot " + restart.string(), setup);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(IsAPicture(restart));
    const Saved again = Read(data);
    EXPECT_EQ(again.offerPending, 0) << "the restart offered the offline reward again";
    EXPECT_EQ(again.coins, after.coins);
    EXPECT_EQ(again.currentDay, 2);
    EXPECT_TRUE(again.day2);
}
