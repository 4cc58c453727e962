#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "core/data/CareType.h"
#include "core/data/CharacterData.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "support/SavedGame.h"

using testing_support::IsAPicture;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::SavedGame;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "levelup-replay-test";

// A game past its first run whose player is one point of experience short of two levels at once
// (levels 2 and 3 of the shipped table need 80 and 125), with a pet that wants to play.
void PrepareAGameTwoLevelsShort(const fs::path& dataDir) {
    SavedGame game(dataDir, kPassword);
    ASSERT_TRUE(game.Loaded());
    Data::StaticData::TutorialSaveData().SetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial,
                                                             true);
    Data::StaticData::Player().exp.SetValue(80 + 125 - 1);
    auto& care = Data::StaticData::Character().CareData;
    care.UpdateCareValue(CareType::Play, 40 - care.GetCareValue(CareType::Play));
    game.SaveAll();
}

struct Saved {
    int coins, gems, carrots, level, settled;
};

Saved Read(const fs::path& dataDir) {
    SavedGame game(dataDir, kPassword);
    EXPECT_TRUE(game.Loaded());
    const auto& player = Data::StaticData::Player();
    return {player.GetCoin(), player.GetGem(), Data::StaticData::Food().GetCount("food_carrot"),
            player.GetLevel(), player.settledLevel};
}

void ExpectSaved(const fs::path& dataDir, const Saved& expected) {
    const Saved saved = Read(dataDir);
    EXPECT_EQ(saved.coins, expected.coins);
    EXPECT_EQ(saved.gems, expected.gems);
    EXPECT_EQ(saved.carrots, expected.carrots);
    EXPECT_EQ(saved.level, expected.level);
    EXPECT_EQ(saved.settled, expected.settled);
}

constexpr const char* kShots[] = {
    "levelup_01_first.png", "levelup_02_second.png",  "levelup_03_closed.png", "levelup_04_offered_again.png",
    "levelup_05_video.png", "levelup_06_doubled.png", "levelup_07_counted.png"};

// The band of the level-up panel between its reward cards and its buttons, plain white while it shows.
bool ShowsTheLevelUpPanel(const fs::path& png) {
    return testing_support::WhiteShareIn(png, 80, 610, 380, 40) > 0.9;
}

}  // namespace

// The shipped level-up replays, played by the real program: one care touch earns two levels at once;
// the first is taken with the get button and the back key closes the second. The next start offers the
// second again, and the double button with the video watched pays it twice. A third start offers
// nothing. The saved coins, gems and food follow the shipped level table: level 2 gives 200 coins and
// 2 gems, level 3 250 coins, 2 gems and a carrot.
TEST(LevelUpReplayTest, TwoLevelsAtOnceEachPayOnceAcrossABackKeyAndARestart) {
    const fs::path replays = fs::path(TIBBELOT_DEFAULT_ASSETS_DIR).parent_path() / "replays";
    const fs::path shots = testing_support::ReplayScreenshots();
    for (const char* png : kShots) fs::remove(shots / png);
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    PrepareAGameTwoLevelsShort(data);
    if (HasFatalFailure()) return;
    // The rewarded video plays to its end by itself, in a second.
    const fs::path settings = dir.Path() / "settings.json";
    std::ofstream(settings) << R"({"ads": {"answer": "watch", "videoSeconds": 1}})";
    const std::string env = std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword;
    const std::string common = "--headless --settings " + settings.string() + " --data-dir " + data.string();

    auto r = RunProgram(common + " --replay " + (replays / "levelup.json").string(),
                        RunSetup{env, shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    ExpectSaved(data, {2000 + 200, 60 + 2, 0, 3, 2});
    EXPECT_TRUE(ShowsTheLevelUpPanel(shots / "levelup_02_second.png"));
    EXPECT_FALSE(ShowsTheLevelUpPanel(shots / "levelup_03_closed.png")) << "the back key left it open";

    r = RunProgram(common + " --replay " + (replays / "levelup_again.json").string(),
                   RunSetup{env, shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    EXPECT_TRUE(ShowsTheLevelUpPanel(shots / "levelup_04_offered_again.png")) << "not offered again";
    ExpectSaved(data, {2200 + 2 * 250, 62 + 2 * 2, 2 * 1, 3, 3});

    const fs::path third = shots / "levelup_08_third_start.png";
    fs::remove(third);
    r = RunProgram(common + " --frames 300 --screenshot " + third.string(), RunSetup{env, shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(ShowsTheLevelUpPanel(third)) << "a third start offered a level again";
    ExpectSaved(data, {2700, 66, 2, 3, 3});

    for (const char* png : kShots)
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";
    EXPECT_TRUE(IsAPicture(third));
}
