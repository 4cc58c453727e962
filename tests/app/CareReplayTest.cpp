#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "ReplayRecords.h"
#include "support/TestEngine.h"

using testing_support::IsAPicture;
using testing_support::MeanLight;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "care-replay-test";

nlohmann::ordered_json Record(const fs::path& dataDir, const std::string& saveId) {
    return testing_support::SavedRecord(dataDir, saveId, kPassword);
}

// The shipped care replay, played by the real program from a new game: the care buttons move the room, the
// world hears taps, and every care action it scripts must have happened, as the saved records tell. Its
// screenshots stay in screenshots/replay/ of the build folder for a person to look at.
TEST(CareReplayTest, ANewGameIsPettedFedWashedBathedPutToBedAndWokenByTheShippedReplay) {
    const fs::path replay = testing_support::ShippedReplay("care.json");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    auto r = RunProgram("--headless --data-dir " + data.string() + " --replay " + replay.string(),
                        RunSetup{std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword, shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;

    for (const char* png :
         {"care_replay_01_pet.png", "care_replay_02_shop.png", "care_replay_03_feed.png",
          "care_replay_04_toilet.png", "care_replay_05_soap.png", "care_replay_06_shower.png",
          "care_replay_07_sleep.png", "care_replay_08_skip.png"})
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";

    const auto character = Record(data, "CharacterCareSaveData");
    ASSERT_TRUE(character.is_object()) << "no care record";
    const auto& care = character.at("CareData");
    // A new pet starts every value at 60; nothing in the replay's half minute falls by a point.
    EXPECT_GT(care.at("Play").get<int>(), 60) << "the pet was not petted";
    EXPECT_GT(care.at("Hungry").get<int>(), 60) << "the food did not reach the pet";
    EXPECT_EQ(care.at("Clearness").get<int>(), 100) << "the toilet did not flush";
    EXPECT_FALSE(care.at("IsClear").get<bool>()) << "the pet is still on the toilet";
    // Sleep is not stored (every start wakes the pet): the room is seen to go dark under the lamp.
    EXPECT_LT(MeanLight(shots / "care_replay_07_sleep.png"),
              0.8 * MeanLight(shots / "care_replay_04_toilet.png"))
        << "the lamp did not put the pet to bed";
    // The gem skip ends the sleep at once: Sleepy full and the room light again.
    EXPECT_EQ(care.at("Sleepy").get<int>(), 100) << "the sleep was not skipped";
    EXPECT_GT(MeanLight(shots / "care_replay_08_skip.png"), MeanLight(shots / "care_replay_07_sleep.png"))
        << "the pet still sleeps after the skip";

    const auto missions = Record(data, "MissionSaveData");
    ASSERT_TRUE(missions.is_object()) << "no mission record";
    for (const char* mission : {"DailyCareHungry", "DailyCareClearness"})
        EXPECT_GE(missions.at("DailyMissionData").at(mission).at("Count").get<int>(), 1) << mission;

    // One apple bought for 50 coins in the shop's food tab, and eaten.
    const auto player = Record(data, "PlayerSaveData");
    ASSERT_TRUE(player.is_object()) << "no player record";
    // Level 2, reached at the flush, is offered once the flush's touch blocker lifts and taken with its
    // Get button: 200 coins and 2 gems.
    EXPECT_EQ(player.at("coin").get<int>(), 1950 + 200);
    EXPECT_EQ(player.at("gem").get<int>(), 60 + 2 - 1) << "the sleep skip costs one gem";
    EXPECT_EQ(player.at("level").get<int>(), 2);
    EXPECT_EQ(player.at("settledLevel").get<int>(), 2) << "level 2 was not taken";
    const auto food = Record(data, "FoodSaveData");
    ASSERT_TRUE(food.is_object()) << "no food record";
    EXPECT_EQ(food.at("FoodDict").value("food_apple", 0), 0);
}

// The shipped poop replay: a pet left alone for hours has made poops in the bathroom and the living room;
// each tap clears one and pays its coins, which fly to the counter of the top bar.
TEST(CareReplayTest, PoopsLeftWhileAwayAreTappedAwayForTheirCoinsByTheShippedReplay) {
    const fs::path root = fs::path(TIBBELOT_DEFAULT_ASSETS_DIR).parent_path();
    const fs::path replay = root / "replays" / "poops.json";
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    // Both runs are one player on one device: the same platform database.
    const RunSetup setup{std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword +
                             " TIBBELOT_PLATFORM_DB=" + (dir.Path() / "platform.sqlite").string(),
                         shots.string()};
    auto first = RunProgram("--headless --data-dir " + data.string() + " --frames 300", setup);
    ASSERT_EQ(first.code, 0) << first.err;

    // Away for four and a half hours: only the cleanliness stamp is moved back, so the pet is dirty
    // enough for every poop spot but nothing else has fallen.
    const fs::path prefsPath = data / "prefs.json";
    std::ifstream in(prefsPath);
    auto prefs = nlohmann::ordered_json::parse(in, nullptr, false);
    in.close();
    ASSERT_TRUE(prefs.is_object()) << prefsPath;
    auto& stamp = prefs["prefs"]["lastClearnessUpdateTime"]["string"];
    ASSERT_TRUE(stamp.is_string());
    const std::time_t away =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - std::chrono::minutes(276));
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.0000000Z", std::gmtime(&away));
    stamp = text;
    std::ofstream(prefsPath) << prefs.dump(2);

    auto r = RunProgram("--headless --data-dir " + data.string() + " --replay " + replay.string(), setup);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    for (const char* png :
         {"poop_replay_01_living.png", "poop_replay_02_coins.png", "poop_replay_03_cleared.png",
          "poop_replay_04_bathroom.png", "poop_replay_05_coins.png", "poop_replay_06_clean.png"})
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";

    std::ifstream commonFile(root / "assets" / "data" / "Common.json");
    const auto common = nlohmann::json::parse(commonFile, nullptr, false);
    int coinPerPoop = 0;
    for (const auto& row : common.value("rows", nlohmann::json::array()))
        if (row.is_object() && row.value("key", "") == "coin_per_poop")
            coinPerPoop = std::stoi(row.at("value").get<std::string>());
    ASSERT_GT(coinPerPoop, 0) << "no coin_per_poop in the shipped table";
    const auto player = Record(data, "PlayerSaveData");
    ASSERT_TRUE(player.is_object()) << "no player record";
    EXPECT_EQ(player.at("coin").get<int>(), 2000 + 6 * coinPerPoop) << "six poops, each paid once";
    const auto missions = Record(data, "MissionSaveData");
    ASSERT_TRUE(missions.is_object()) << "no mission record";
    EXPECT_GE(missions.at("DailyMissionData").at("DailyClearPoop").at("Count").get<int>(), 5);
}

}  // namespace
