#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "ReplayRecords.h"
#include "support/TestEngine.h"

using testing_support::IsAPicture;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "physics-games-replay-test";

// The shipped replay of the three physics games on the real program from a new game: the cookie tower
// from the games list to its result (five layers, 25 shown, five coins claimed), football with a kick
// and left through the exit question, then the matching game with a wrong tap, the hinted pair matched
// and left the same way. Only the tower's play is stored and paid.
TEST(PhysicsGamesReplayTest, TheTowerToItsResultThenFootballAndMatchingLeftMidPlay) {
    const fs::path replay = testing_support::ShippedReplay("physicsgames.json");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    const RunSetup setup{std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword +
                             " TIBBELOT_PLATFORM_DB=" + (dir.Path() / "platform.sqlite").string(),
                         shots.string()};
    auto r = RunProgram("--headless --data-dir " + data.string() + " --replay " + replay.string(), setup);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    for (const char* png : {"physics_replay_01_tower.png", "physics_replay_02_tower_result.png",
                            "physics_replay_03_football_kick.png", "physics_replay_04_football_exit.png",
                            "physics_replay_05_matching.png", "physics_replay_06_matching_hint.png",
                            "physics_replay_07_matching_match.png", "physics_replay_08_back.png"})
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";

    const auto scores = testing_support::SavedRecord(data, "HighScoreData", kPassword);
    ASSERT_TRUE(scores.is_object()) << "no high-score record";
    const auto& best = scores.at("highScores");
    ASSERT_TRUE(best.contains("cookie_tower")) << scores.dump();
    EXPECT_EQ(best.at("cookie_tower").get<int>(), 25) << "five layers, shown five times";
    EXPECT_FALSE(best.contains("football_game")) << "football was left through the exit question";
    EXPECT_FALSE(best.contains("matching_game")) << "the matching game was left through the exit question";

    const auto player = testing_support::SavedRecord(data, "PlayerSaveData", kPassword);
    ASSERT_TRUE(player.is_object()) << "no player record";
    EXPECT_EQ(player.at("coin").get<int>(), 2000 + 5)
        << "a coin a layer, claimed; the games left paid nothing";
}

}  // namespace
