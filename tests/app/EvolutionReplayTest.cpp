#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "core/RoomType.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/MissionData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "core/rooms/RoomItemCategory.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "support/ReadyToEvolve.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

using testing_support::IsAPicture;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::SavedGame;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "evolution-replay-test";

constexpr const char* kShots[] = {
    "evolution_01_ready.png",       "evolution_02_view.png",         "evolution_03_tap.png",
    "evolution_04_spin.png",        "evolution_05_levelup.png",      "evolution_06_after.png",
    "evolution_07_feed.png",        "evolution_08_toilet.png",       "evolution_09_sleep.png",
    "evolution_10_ready_again.png", "evolution_11_view.png",         "evolution_12_spin.png",
    "evolution_13_newspecies.png",  "evolution_14_after.png",        "evolution_15_tree.png",
    "evolution_16_decorate.png",    "evolution_17_wall_preview.png", "evolution_18_cushion_for_sale.png",
    "evolution_19_bought.png",      "evolution_20_room.png",         "evolution_21_placed.png",
    "evolution_22_back.png"};

// What the walk-through leaves in the records: the first species one level up, a new species met, the
// heart cushion bought and placed on the sofa, and the money each step cost.
void ExpectTheWalkThroughSaved(const fs::path& dataDir) {
    SavedGame game(dataDir, kPassword);
    ASSERT_TRUE(game.Loaded());
    const auto& pet = Data::StaticData::Character();
    const auto& collection = Data::StaticData::CharacterCollection();
    const CharacterType species = pet.GetAppearance().CType();
    EXPECT_NE(species, CharacterType::Cheese) << "the pet is still a cheese";
    EXPECT_EQ(collection.IsCharacterUnlocked(species), std::optional<int>(1)) << CharacterTypeName(species);
    EXPECT_EQ(collection.GetCharacterLevel(CharacterType::Cheese), 2) << "the level-up was not kept";
    EXPECT_FALSE(pet.IsCustomApperance());
    EXPECT_EQ(pet.Exp.Value(), 0) << "the second evolution did not spend the experience";
    // A new species lifts every care value to at least 50.
    for (CareType care : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
        EXPECT_GE(pet.CareData.GetCareValue(care), 50);

    const auto& player = Data::StaticData::Player();
    // 500 coins for the level-up, 50 for the apple and 400 for the cushion, and 10 for each poop a tap
    // meant for the toilet cleared on the way; one gem for the sleep skip and 30 for the new species.
    const auto& missions = Data::StaticData::MissionData().DailyMissionData;
    const auto poops = missions.find("DailyClearPoop");
    const int poopsCleared = poops == missions.end() ? 0 : poops->second.Count.Value();
    EXPECT_EQ(player.GetCoin(), 2000 - 500 - 50 - 400 + 10 * poopsCleared);
    EXPECT_EQ(player.GetGem(), 60 - 1 - 30);

    const auto& rooms = Data::StaticData::Room();
    EXPECT_TRUE(rooms.IsAlreadyOwned("cushion_heart"));
    EXPECT_EQ(rooms.GetCurrentRoomItem(Rooms::RoomType::LivingRoom, Rooms::Data::RoomItemCategory::Cushion),
              std::optional<std::string>("cushion_heart"));
    // The striped wall was only looked at.
    EXPECT_FALSE(rooms.IsAlreadyOwned("wall_mint_stripe"));
    EXPECT_EQ(rooms.GetCurrentRoomItem(Rooms::RoomType::LivingRoom, Rooms::Data::RoomItemCategory::Wall),
              std::optional<std::string>("wall_cream"));
}

}  // namespace

// The shipped evolution replay, played by the real program on a game whose pet is ready to evolve: it
// levels the pet up for coins and watches the show, cares for it until the bar is full again, buys a new
// species, opens the tree, previews a wall and buys a cushion in decoration mode, and comes back to it.
// A second start on the same folder keeps the evolved pet and the cushion. The screenshots stay in
// screenshots/replay/ of the build folder for a person to look at.
TEST(EvolutionReplayTest, APetLevelsUpBecomesANewSpeciesAndTheRoomKeepsItsNewCushionAcrossARestart) {
    const fs::path replay = testing_support::ShippedReplay("evolution.json");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    for (const char* png : kShots) fs::remove(shots / png);
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    ASSERT_TRUE(testing_support::PrepareAGameReadyToEvolve(data, kPassword));

    const std::string env = std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword;
    auto r = RunProgram("--headless --data-dir " + data.string() + " --replay " + replay.string(),
                        RunSetup{env, shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    for (const char* png : kShots)
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";
    ExpectTheWalkThroughSaved(data);

    // Quit and start again: the evolved pet stands in the room by the cushion, and no show plays again.
    const fs::path restart = shots / "evolution_23_restart.png";
    fs::remove(restart);
    r = RunProgram(
        "--headless --frames 260 --data-dir " + data.string() + " --screenshot " + restart.string(),
        RunSetup{env, shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    EXPECT_TRUE(IsAPicture(restart));
    ExpectTheWalkThroughSaved(data);
}
