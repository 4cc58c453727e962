#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "support/TestEngine.h"

using testing_support::IsAPicture;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "island-replay-test";

// Runs body on the records of a data folder, loaded and (when save) written back by the game's own save
// code, as the program loads them at its start.
template <class F>
void WithSavedGame(const fs::path& dataDir, bool save, F body) {
    ::setenv(SaveNLoadManager::PasswordVariable, kPassword, 1);
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::PlayerPrefs::Open((dataDir / "prefs.json").string());
    Data::StaticData::RecreateAllForTests();
    {
        testing_support::TestEngine engine;
        DataTableLoader::Instance()->StartProcess();
        auto* saves = SaveNLoadManager::Instance();
        saves->Reset();
        saves->StartProcess();
        ASSERT_TRUE(engine.RunUntil([] { return SaveNLoadManager::IsInitialized; }, 3000));
        body();
        if (save) {
            SaveNLoadManager::SaveAllDataToLocal();
            engine.RunFrames(2);
        }
    }
    engine::PlayerPrefs::Close();
    ::unsetenv(SaveNLoadManager::PasswordVariable);
    Data::StaticData::RecreateAllForTests();
}

}  // namespace

// The shipped island replay, played by the real program on a game at level 5 whose island last
// announced at level 2, so that two landmarks are new: the way there, the tour, a photograph of the
// fountain shared into the run's share folder, hide-and-seek with the pet found, a pan and a zoom, and
// the way home. The screenshots stay in screenshots/replay/ of the build folder.
TEST(IslandReplayTest, TwoNewLandmarksAreToured_ThePetIsPhotographedSharedAndFound) {
    const fs::path replay = testing_support::ShippedReplay("island.json");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path shares = dir.Path() / "shares";
    int coins = 0;
    WithSavedGame(data, true, [&] {
        Data::StaticData::TutorialSaveData().SetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial,
                                                                 true);
        Data::StaticData::Player().level.SetValue(5);
        // Its level-up rewards were taken on the way.
        Data::StaticData::Player().settledLevel = 5;
        Data::StaticData::CollectiblesLandSaveData()._lastCheckLevel = 2;
        coins = Data::StaticData::Player().GetCoin();
    });
    const fs::path settings = dir.Path() / "settings.json";
    std::ofstream(settings) << "{\"share\": {\"folder\": \"" << shares.string() << "\"}}";

    auto r = RunProgram("--headless --data-dir " + data.string() + " --settings " + settings.string() +
                            " --replay " + replay.string(),
                        RunSetup{std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword, shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    for (const char* png : {"island_replay_02_announcement.png", "island_replay_04_landmark_page.png",
                            "island_replay_05_share_popup.png", "island_replay_08_found.png",
                            "island_replay_09_zoomed_in.png", "island_replay_11_home_again.png"})
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";
    int shared = 0;
    if (fs::exists(shares))
        for (const auto& e : fs::directory_iterator(shares)) shared += e.path().extension() == ".png";
    EXPECT_EQ(shared, 1) << "the photograph was not shared into " << shares;

    WithSavedGame(data, false, [&] {
        const auto& island = Data::StaticData::CollectiblesLandSaveData();
        // Recorded at the announcement: the badge at home is dark again.
        EXPECT_EQ(island.LastCheckLevel(), 5);
        EXPECT_EQ(island.GetTakePictureCharacters("landmark_fountain"),
                  std::vector<CharacterType>{CharacterType::Cheese});
        EXPECT_GT(island._lastMiniGamePlayTime.Value(), engine::DateTime(0, engine::DateTimeKind::Utc));
        EXPECT_EQ(Data::StaticData::Player().GetCoin(), coins + 500) << "the found pet's coins";
    });
}
