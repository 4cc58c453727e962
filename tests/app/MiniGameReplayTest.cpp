#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "ReplayRecords.h"
#include "support/TestEngine.h"

using testing_support::ChangedShare;
using testing_support::IsAPicture;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "minigame-replay-test";

nlohmann::ordered_json Record(const fs::path& dataDir, const std::string& saveId) {
    return testing_support::SavedRecord(dataDir, saveId, kPassword);
}

// The shipped mini-game replay on the real program from a new game: card pairs from the games list to its
// result (lost on purpose by turning cards at random), its coins claimed, then avoid the poops from the
// list until its game over, whose result the back key closes without paying. After a restart the
// bottom bar's avoid-poops button still rests.
TEST(MiniGameReplayTest, CardPairsThenAvoidThePoopsFromTheGamesListByTheShippedReplay) {
    const fs::path replay = testing_support::ShippedReplay("minigames.json");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    const RunSetup setup{std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword +
                             " TIBBELOT_PLATFORM_DB=" + (dir.Path() / "platform.sqlite").string(),
                         shots.string()};
    const auto before = std::chrono::system_clock::now();
    auto r = RunProgram("--headless --data-dir " + data.string() + " --replay " + replay.string(), setup);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    for (const char* png : {"minigames_replay_01_home.png", "minigames_replay_02_list.png",
                            "minigames_replay_03_reveal.png", "minigames_replay_04_turns.png",
                            "minigames_replay_05_result.png", "minigames_replay_06_claimed.png",
                            "minigames_replay_07_dodge.png", "minigames_replay_08_game_over.png",
                            "minigames_replay_09_dodge_result.png", "minigames_replay_10_home.png"})
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";

    // Card pairs' best score is its score, ten a pair; each pair paid 1 or 10 coins, all of them
    // claimed; the avoid-poops coins were not.
    const auto scores = Record(data, "HighScoreData");
    ASSERT_TRUE(scores.is_object()) << "no high-score record";
    ASSERT_TRUE(scores.at("highScores").contains("pairing_cards_game")) << scores.dump();
    const int best = scores.at("highScores").at("pairing_cards_game").get<int>();
    EXPECT_EQ(best % 10, 0);
    const int pairs = best / 10;
    const auto player = Record(data, "PlayerSaveData");
    ASSERT_TRUE(player.is_object()) << "no player record";
    const int won = player.at("coin").get<int>() - 2000;
    EXPECT_GE(won, pairs);
    EXPECT_LE(won, 10 * pairs);
    EXPECT_EQ((won - pairs) % 9, 0) << won << " coins for " << pairs << " pairs";
    EXPECT_EQ(scores.at("highScores").size(), 1u) << "avoid the poops keeps no score";

    const auto missions = Record(data, "MissionSaveData");
    ASSERT_TRUE(missions.is_object()) << "no mission record";
    EXPECT_EQ(missions.at("DailyMissionData").at("DailyPlayMinigames").at("Count").get<int>(), 2)
        << "each finished play counts once";

    // The game over started the rest: its stamp is of this run.
    std::ifstream in(data / "prefs.json");
    const auto prefs = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    const std::string stamp = prefs["prefs"]["avoid_poops_last_play_time"].value("string", "0");
    const long long ticks = std::stoll(stamp);
    const long long unixTicks = 621355968000000000LL;
    const auto stamped =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::microseconds((ticks - unixTicks) / 10)));
    EXPECT_GE(stamped, before - std::chrono::seconds(1));
    EXPECT_LE(stamped, std::chrono::system_clock::now());

    // A restart within the rest: the button is still hidden where the first run showed it.
    const fs::path restart = dir.Path() / "restart.json";
    // The attendance check a start opens is closed first, as in the shipped replay.
    std::ofstream(restart)
        << R"([{"frame": 205, "tap": [495, 207]}, {"frame": 400, "screenshot": "minigames_replay_11_restart.png"}])";
    auto again =
        RunProgram("--headless --data-dir " + data.string() + " --replay " + restart.string(), setup);
    ASSERT_EQ(again.code, 0) << again.err;
    ASSERT_TRUE(IsAPicture(shots / "minigames_replay_11_restart.png"));
    EXPECT_GT(ChangedShare(shots / "minigames_replay_01_home.png", shots / "minigames_replay_11_restart.png",
                           15, 305, 60, 60),
              0.3)
        << "the avoid-poops button shows after the restart";
    EXPECT_LT(ChangedShare(shots / "minigames_replay_01_home.png", shots / "minigames_replay_11_restart.png",
                           440, 300, 90, 80),
              0.2)
        << "the games button beside it shows in both";
}

}  // namespace
