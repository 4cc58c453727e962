/*
 * Drives the save manager through whole game starts: tests change records through StaticData,
 * start the game again and compare what the new run holds with what the old one left. Boot comes
 * first, and CompleteTutorial follows wherever progress has to survive, because a start with an
 * unfinished first run resets the other records. Damage and merge cases write files behind the
 * running game's back, through a second SaveFileStore or as raw bytes, and the next start has to
 * cope with them. The writer tests hook AtomicFile to see when and on which thread files are
 * written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "core/data/AdRewardData.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/CouponData.h"
#include "core/data/FoodData.h"
#include "core/data/OptionData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveId.h"
#include "core/data/SaveTestFixture.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/SaveFileStore.h"

using Data::StaticData;
using engine::LogType;
using engine::ScopedLogCapture;
using save_test::SaveFixture;
using TBTutorial::Scripts::TutorialType;

namespace {

class SaveNLoadManagerTest : public SaveFixture {};

TEST_F(SaveNLoadManagerTest, FirstStartOnAnEmptyFolderGivesNewGameValues) {
    ScopedLogCapture log;
    Boot();
    EXPECT_TRUE(SaveNLoadManager::IsInitialized);
    EXPECT_FLOAT_EQ(SaveNLoadManager::Instance()->InitProgress(), 1.f);
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);
    EXPECT_EQ(StaticData::Player().GetGem(), 60);
    EXPECT_EQ(StaticData::Player().GetLevel(), 1);
    EXPECT_EQ(StaticData::Player().exp.Value(), 0);
    const auto& pet = StaticData::Character();
    EXPECT_EQ(pet.GetAppearance().CType(), CharacterType::Cheese);
    EXPECT_FALSE(pet.IsCustomApperance());
    EXPECT_EQ(pet.Exp.Value(), 0);
    // A new pet starts at 60 for all four care values, the same number a care value missing from a
    // stored record falls back to.
    for (CareType type : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
        EXPECT_EQ(pet.CareData.GetCareValue(type), 60);
    EXPECT_FLOAT_EQ(pet.Stat.statCute, 5.f);
    EXPECT_FLOAT_EQ(pet.Stat.statSmart, 3.f);
    EXPECT_EQ(StaticData::CharacterCollection().GetCharacterLevel(CharacterType::Cheese), 1);
    EXPECT_TRUE(StaticData::Food().FoodKeys.empty());
    EXPECT_FLOAT_EQ(StaticData::Option().bgmVolume.Value(), 1.f);
    EXPECT_TRUE(StaticData::Option().language.has_value());
    EXPECT_TRUE(StaticData::Option().IsLoaded());
    // at() throws for an absent key, so this also requires the coupon to be listed as unused, not
    // merely missing.
    EXPECT_FALSE(StaticData::CouponData().CouponUsageStatus.at("mong"));
    // The capture was opened before Boot, so an empty folder has to count as a normal start and
    // not as a series of failed loads.
    EXPECT_EQ(log.Count(LogType::Error), 0u) << ::testing::PrintToString(log.Lines());
}

TEST_F(SaveNLoadManagerTest, ValuesComeBackAfterARestart) {
    Boot();
    // Without a finished first run the Restart below would reset the records, and the coins would
    // read 2000 instead of 2345.
    CompleteTutorial();
    auto& player = StaticData::Player();
    player.AddCoin(345);
    ASSERT_TRUE(player.TrySubtractGem(10));
    StaticData::Character().CareData.UpdateCareValue(CareType::Hungry, -25);  // saved 0.5 s later, or at quit
    // Added as "milk_gem" but counted under "milk": after the restart the keys are milk and apple,
    // with two of milk.
    ASSERT_TRUE(StaticData::Food().AddFood("milk_gem", 2));
    ASSERT_TRUE(StaticData::Food().AddFood("apple", 1));
    StaticData::Character().ChangeCustomAppearance(CharacterType::Bee);

    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2345);
    EXPECT_EQ(StaticData::Player().GetGem(), 50);
    EXPECT_EQ(StaticData::Character().CareData.GetCareValue(CareType::Hungry), 35);
    EXPECT_EQ(StaticData::Character().CareData.GetCareValue(CareType::Play), 60);
    // Comparing whole vectors checks the order in which the foods were added as well as the keys.
    EXPECT_EQ(StaticData::Food().FoodKeys, (std::vector<std::string>{"milk", "apple"}));
    EXPECT_EQ(StaticData::Food().GetCount("milk"), 2);
    EXPECT_EQ(StaticData::Character().GetAppearance().CType(), CharacterType::Bee);
    EXPECT_TRUE(StaticData::TutorialSaveData().GetTutorialComplete(TutorialType::Initial));
}

// The saves a frame asks for are written after it, off its thread, each record once with what the frame
// left in it; quitting waits for them.
class SaveWriterTest : public SaveFixture {
protected:
    // Boot and CompleteTutorial ask for saves of their own. Flush has to finish those before the
    // hook goes in, or they would be added to the counts a test expects from its own changes.
    void SetUp() override {
        SaveFixture::SetUp();
        Boot();
        CompleteTutorial();
        SaveNLoadManager::Flush();
        // The hook is called for a file about to be written, on whichever thread writes it.
        // Returning false lets the write go through; here it only counts.
        engine::store::AtomicFile::SetFailingDiskForTests([this](const std::filesystem::path& file) {
            std::lock_guard lock(mutex);
            ++writes[file.filename().string()];
            writerThreads.insert(std::this_thread::get_id());
            return false;
        });
    }
    // The hook captures this fixture, so it has to be gone before the fixture is destroyed.
    void TearDown() override {
        engine::store::AtomicFile::SetFailingDiskForTests(nullptr);
        SaveFixture::TearDown();
    }
    // Counts are kept by file name, so the id is translated first. A record that was never written
    // gives 0, because the map's index operator creates the entry.
    int Writes(const std::string& id) {
        std::lock_guard lock(mutex);
        return writes[SaveNLoadManager::FileNameOf(id)];
    }
    // The record as its file holds it, read past the manager (which would wait for the writer first).
    template <class T>
    std::unique_ptr<T> OnDisk() {
        // This store is built anew for each call, with the same folder and password. A file that
        // does not load gives a null pointer, never a record with new-game values.
        engine::store::SaveFileStore store(dir.Path(), save_test::kPassword);
        auto loaded = store.Load(T::SaveId, SaveNLoadManager::FileNameOf(std::string(T::SaveId)));
        if (!loaded.IsOk()) return nullptr;
        return core::SaveRecordCodec::ReadEntry<T>(loaded.value, std::string(T::SaveId), nullptr);
    }

    // Guards both writes and writerThreads, which the hook fills on the writer's thread while the
    // test reads them on its own.
    std::mutex mutex;
    std::map<std::string, int> writes;
    std::set<std::thread::id> writerThreads;
};

TEST_F(SaveWriterTest, AFramesSavesAreWrittenOnceEachOffItsThread) {
    auto& player = StaticData::Player();
    // Five coins here and ten after the food make 2000 + 15 = 2015. The player record is asked for
    // six times, on both sides of the food record, and must still reach the disk once, with the
    // final sum.
    for (int i = 0; i < 5; ++i) player.AddCoin(1);  // every change saves the record
    ASSERT_TRUE(StaticData::Food().AddFood("apple", 1));
    player.AddCoin(10);
    // The end of the frame hands over the collected saves, and Flush then waits until they are on
    // disk. Reading the counts before that would race with the writer.
    engine->RunFrames(1);
    SaveNLoadManager::Flush();
    EXPECT_EQ(Writes("PlayerSaveData"), 1);
    EXPECT_EQ(Writes("FoodSaveData"), 1);
    // Held for reading writerThreads directly. Writes() takes the same mutex, which is not
    // recursive, so it must not be called below this line.
    std::lock_guard lock(mutex);
    EXPECT_FALSE(writerThreads.contains(std::this_thread::get_id()));
    EXPECT_EQ(OnDisk<Data::PlayerData>()->GetCoin(), 2015);
}

TEST_F(SaveWriterTest, QuittingWaitsForTheWrites) {
    // A slow disk: each write takes a while on the writer.
    engine::store::AtomicFile::SetFailingDiskForTests([](const std::filesystem::path&) {
        // This hook takes the place of the counting one from SetUp. The delay keeps the writes
        // unfinished when the engine goes away, so a shutdown that did not wait would leave the
        // older records for the checks to find.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return false;
    });
    StaticData::Player().AddCoin(7);
    ASSERT_TRUE(StaticData::Food().AddFood("apple", 3));
    engine->RunFrames(1);
    // There is no Flush before this on purpose: destroying the engine has to do the waiting by
    // itself.
    engine.reset();  // the game ends
    EXPECT_EQ(OnDisk<Data::PlayerData>()->GetCoin(), 2007);
    EXPECT_EQ(OnDisk<Data::FoodData>()->GetCount("apple"), 3);
}

TEST_F(SaveNLoadManagerTest, SaveFilesAreNotReadableAsText) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(1);
    // Gives every record a file, since the loop below goes through all ids.
    SaveNLoadManager::SaveAllDataToLocal();
    for (const auto& id : SaveId::AllIds()) {
        auto bytes = save_test::ReadBytes(FileOf(id));
        ASSERT_FALSE(bytes.empty()) << id;
        std::string text(bytes.begin(), bytes.end());
        // The record's id and "__type" both stand in the plain document, so finding neither shows
        // that the file does not hold the JSON as text.
        EXPECT_EQ(text.find(id), std::string::npos) << id;
        EXPECT_EQ(text.find("__type"), std::string::npos) << id;
    }
    // The plain document has the agreed layout.
    auto doc = nlohmann::ordered_json::parse(*SaveNLoadManager::GetSavedRawJson("PlayerSaveData"));
    ASSERT_EQ(doc.size(), 1u);
    const auto& entry = doc.at("PlayerSaveData");
    // ordered_json keeps the order of the document, so begin() is the member written first. The
    // ordinary json type sorts its keys and would put "__type" ahead of "value" in any case.
    EXPECT_EQ(entry.begin().key(), "__type");
    EXPECT_EQ(entry.at("__type"), "ISavable");
    const auto& record = entry.at("value");
    EXPECT_EQ(record.begin().key(), "__type");
    EXPECT_EQ(record.at("__type"), "Data.PlayerData");
    EXPECT_EQ(record.at("coin"), 2001);
}

TEST_F(SaveNLoadManagerTest, TheEnvironmentPasswordOverridesTheSetting) {
    ::setenv(SaveNLoadManager::PasswordVariable, "Zx9Cv8Bn7Mm6Ll5", 1);
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(5);
    // With the setting's password the file does not open.
    engine::store::SaveFileStore other(dir.Path(), save_test::kPassword);
    // A store with the wrong password reports Damaged, which proves that the file was not sealed
    // with the password from the settings.
    EXPECT_EQ(other.Load("PlayerSaveData", "PlayerSaveData.sav").status, engine::store::LoadStatus::Damaged);
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2005);
}

// ---- first-run reset ----

TEST_F(SaveNLoadManagerTest, AnUnfinishedFirstRunStartsOverButKeepsItsTutorialProgress) {
    // CompleteTutorial is left out: the tutorial record exists but shows only step 2, so the next
    // start takes the first run as unfinished. The 2500 coins drop back to 2000, and food and
    // preferences are emptied.
    Boot();
    StaticData::TutorialSaveData().SetTutorialProgress(TutorialType::Initial, 2);
    StaticData::Player().AddCoin(500);
    ASSERT_TRUE(StaticData::Food().AddFood("cake", 3));
    engine::PlayerPrefs::SetString("LastLogoutTime", "x");
    engine::PlayerPrefs::Save();

    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);
    EXPECT_TRUE(StaticData::Food().FoodKeys.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastLogoutTime"));
    // The tutorial record itself is exempt from the reset, so the player goes on from step 2.
    EXPECT_EQ(StaticData::TutorialSaveData().GetTutorialProgress(TutorialType::Initial), 2);
}

TEST_F(SaveNLoadManagerTest, AMissingTutorialRecordWipesTheOthers) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(500);
    engine::PlayerPrefs::SetInt("ToggleCheat", 1);
    engine::PlayerPrefs::Save();
    // The first run was finished, but with the file gone nothing says so, and the start treats it
    // like an unfinished one. A file that is present but damaged is handled differently, see
    // AnUnreadableTutorialFileWipesNothing.
    std::filesystem::remove(FileOf("TutorialSaveData"));

    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ToggleCheat"));
}

TEST_F(SaveNLoadManagerTest, ACompleteFirstRunKeepsEverything) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(500);
    engine::PlayerPrefs::SetInt("ToggleCheat", 1);
    engine::PlayerPrefs::Save();
    Restart();
    // The counterpart of the two resets above: with a finished tutorial on disk, 2000 + 500 coins
    // and the preference both survive.
    EXPECT_EQ(StaticData::Player().GetCoin(), 2500);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("ToggleCheat"));
}

TEST_F(SaveNLoadManagerTest, AnUnreadableTutorialFileWipesNothing) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(500);
    engine::PlayerPrefs::SetInt("ToggleCheat", 1);
    engine::PlayerPrefs::Save();
    auto bytes = save_test::ReadBytes(FileOf("TutorialSaveData"));
    // Flips a single bit in the middle. The file keeps its name and length, so it is present but
    // cannot be opened, which must not be mistaken for a missing record.
    bytes[bytes.size() / 2] ^= 0x20;
    save_test::WriteBytes(FileOf("TutorialSaveData"), bytes);

    ScopedLogCapture log;
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2500);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("ToggleCheat"));
    auto aside = AsideFiles("TutorialSaveData");
    ASSERT_EQ(aside.size(), 1u);
    // The copy has to hold the damaged bytes exactly as they were, with nothing repaired or
    // rewritten.
    EXPECT_EQ(save_test::ReadBytes(aside[0]), bytes);
    EXPECT_TRUE(log.Contains(LogType::Error, "TutorialSaveData"));

    // The next start finds only the damaged copy kept aside: that is still no sign of an unfinished
    // first run, so nothing is wiped then either.
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2500);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("ToggleCheat"));
}

// ---- damaged record files ----

struct Damage {
    // Also the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Gets the path of a record file that has already been saved and spoils it in place, before
    // the next start reads it.
    std::function<void(SaveFixture&, const std::filesystem::path&)> apply;
};
// GoogleTest finds this through the argument's namespace and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedRecordTest : public SaveFixture, public ::testing::WithParamInterface<Damage> {};

// Only the player record is spoiled. The food record is the control: one bad file must not cost
// the player the others.
TEST_P(DamagedRecordTest, TheGameStartsAndTheFileIsKeptAside) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(111);
    ASSERT_TRUE(StaticData::Food().AddFood("apple", 4));
    GetParam().apply(*this, FileOf("PlayerSaveData"));
    // Read after the damage was done, so the copy set aside is compared with what the start really
    // found, not with the good save.
    const auto damaged = save_test::ReadBytes(FileOf("PlayerSaveData"));

    ScopedLogCapture log;
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);  // new-game values for that record
    EXPECT_EQ(StaticData::Player().GetLevel(), 1);
    EXPECT_EQ(StaticData::Food().GetCount("apple"), 4);  // the others load as saved
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayerSaveData")) << ::testing::PrintToString(log.Lines());
    auto aside = AsideFiles("PlayerSaveData");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(save_test::ReadBytes(aside[0]), damaged);
    // Playing on writes a fresh, readable file.
    StaticData::Player().AddCoin(1);
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2001);
    // Still one copy: the second start could read the fresh file and had nothing more to set
    // aside.
    EXPECT_EQ(AsideFiles("PlayerSaveData").size(), 1u);
}

// The damages reach different layers. The first two spoil the sealed bytes, the third uses another
// password, and the last three open correctly but hold JSON that cannot be read as a player
// record. All must end the same way.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRecordTest,
    ::testing::Values(
        Damage{"Truncated",
               [](SaveFixture&, const std::filesystem::path& file) {
                   auto bytes = save_test::ReadBytes(file);
                   bytes.resize(bytes.size() / 2);
                   save_test::WriteBytes(file, bytes);
               }},
        Damage{"BitFlipped",
               [](SaveFixture&, const std::filesystem::path& file) {
                   auto bytes = save_test::ReadBytes(file);
                   // One changed bit near the end leaves the length as it was, so only a check of
                   // the content can notice it.
                   bytes[bytes.size() - 5] ^= 0x01;
                   save_test::WriteBytes(file, bytes);
               }},
        Damage{
            "WrongPassword",
            [](SaveFixture&, const std::filesystem::path& file) {
                // Just this file is under another password while the others still open, so it
                // counts as damage and does not stop the start. Its 9 coins must not show up: the
                // test expects 2000.
                engine::store::SaveFileStore other(file.parent_path(), "Other1Password2");
                // A failed ASSERT leaves only this lambda, not the test that called it. It also
                // needs a function returning void, which the lambda is.
                ASSERT_TRUE(other.WriteRawDocument(
                    file.filename().string(),
                    R"({"PlayerSaveData":{"__type":"ISavable","value":{"__type":"Data.PlayerData","coin":9}}})"));
            }},
        Damage{
            "WrongFieldType",
            [](SaveFixture&, const std::filesystem::path& file) {
                engine::store::SaveFileStore store(file.parent_path(), save_test::kPassword);
                // The wrapper and the record type are right, but coin holds text where a number
                // belongs. The whole record is given up, not just that field.
                ASSERT_TRUE(store.WriteRawDocument(
                    file.filename().string(),
                    R"({"PlayerSaveData":{"__type":"ISavable","value":{"__type":"Data.PlayerData","coin":"many"}}})"));
            }},
        Damage{
            "OtherRecordType",
            [](SaveFixture&, const std::filesystem::path& file) {
                engine::store::SaveFileStore store(file.parent_path(), save_test::kPassword);
                // A well-formed record of another type under the player's key: the type name
                // inside has to be checked, not only the key.
                ASSERT_TRUE(store.WriteRawDocument(
                    file.filename().string(),
                    R"({"PlayerSaveData":{"__type":"ISavable","value":{"__type":"Data.FoodData","FoodKeys":[]}}})"));
            }},
        Damage{"NotARecordObject",
               [](SaveFixture&, const std::filesystem::path& file) {
                   engine::store::SaveFileStore store(file.parent_path(), save_test::kPassword);
                   ASSERT_TRUE(
                       store.WriteRawDocument(file.filename().string(), R"({"PlayerSaveData":[1,2,3]})"));
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SaveNLoadManagerTest, TheFirstRunResetNeverWipesADamagedFile) {
    Boot();
    StaticData::Player().AddCoin(10);
    ASSERT_TRUE(StaticData::Food().AddFood("apple", 1));
    auto bytes = save_test::ReadBytes(FileOf("FoodSaveData"));
    // Two conditions meet here: the first run is unfinished, so the start resets the records, and
    // the food file is damaged. The reset takes the coins from 2010 to 2000, yet the damaged bytes
    // have to survive in a copy.
    bytes[bytes.size() / 2] ^= 0x40;
    save_test::WriteBytes(FileOf("FoodSaveData"), bytes);

    Restart();  // no tutorial: a reset
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);
    EXPECT_TRUE(StaticData::Food().FoodKeys.empty());
    auto aside = AsideFiles("FoodSaveData");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(save_test::ReadBytes(aside[0]), bytes);
}

// ---- merge rules ----

TEST_F(SaveNLoadManagerTest, AMissingFieldTakesTheNewGameValueOrTheConstructorValue) {
    Boot();
    CompleteTutorial();
    engine::store::SaveFileStore store(dir.Path(), save_test::kPassword);
    // coin is a reactive value: missing, it takes the new-game 2000. Numbers and dates keep their
    // constructor values when missing: RewardCount 0 (a new game has 15), LastInit the zero date (a new
    // game has now), upExpByPlay 0. Sleepy is missing inside the stored care data: a new pet's 60.
    ASSERT_TRUE(store.WriteRawDocument(
        "PlayerSaveData.sav",
        R"({"PlayerSaveData":{"__type":"ISavable","value":{"__type":"Data.PlayerData","gem":7,"level":2,"exp":3}}})"));
    // The two raw strings are joined into one document by the compiler. customAppearance is stored
    // as null and gives the new-game look, Cheese. Stat and upExpByPlay are left out altogether.
    ASSERT_TRUE(store.WriteRawDocument(
        "CharacterCareSaveData.sav",
        R"({"CharacterCareSaveData":{"__type":"ISavable","value":{"__type":"Data.CharacterData","Exp":12,)"
        R"("CareData":{"Play":5,"Hungry":70,"Clearness":1,"IsSleep":true},"customAppearance":null}}})"));
    ASSERT_TRUE(store.WriteRawDocument(
        "OptionSaveData.sav",
        R"({"OptionSaveData":{"__type":"ISavable","value":{"__type":"Data.OptionData","bgmVolume":0.25}}})"));
    ASSERT_TRUE(store.WriteRawDocument(
        "AdRewardData.sav",
        R"({"AdRewardData":{"__type":"ISavable","value":{"__type":"AdReward.AdRewardData","CurRewardPackType":2}}})"));
    // The option record above has no language, so the load takes it from the system:
    // ChineseTraditional becomes Chinese_TW. It has to be set before the Restart that loads the
    // record, and is put back right after so that other tests do not inherit it.
    engine::Application::SetSystemLanguage(engine::SystemLanguage::ChineseTraditional);
    Restart();
    engine::Application::ResetSystemLanguage();

    const auto& rewards = StaticData::AdRewardData();
    // The enum is stored as its number, and 2 reads back as GemPack.
    EXPECT_EQ(rewards.CurRewardPackType, RewardPackType::GemPack);
    EXPECT_EQ(rewards.RewardCount, 0);
    EXPECT_EQ(rewards.LastInit, engine::DateTime(0, engine::DateTimeKind::Local));

    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);
    EXPECT_EQ(StaticData::Player().GetGem(), 7);
    EXPECT_EQ(StaticData::Player().GetLevel(), 2);
    const auto& pet = StaticData::Character();
    EXPECT_EQ(pet.Exp.Value(), 12);
    EXPECT_EQ(pet.upExpByPlay, 0);
    EXPECT_EQ(pet.CareData.GetCareValue(CareType::Play), 5);
    EXPECT_EQ(pet.CareData.GetCareValue(CareType::Sleepy), 60);
    EXPECT_TRUE(pet.CareData.GetIsSleep());
    EXPECT_EQ(pet.GetAppearance().CType(), CharacterType::Cheese);  // missing: the new-game look
    EXPECT_FLOAT_EQ(pet.Stat.statCute, 5.f);                        // missing: the start stats
    EXPECT_FLOAT_EQ(StaticData::Option().bgmVolume.Value(), 0.25f);
    // Left out of the stored record beside a bgmVolume of 0.25: the missing volume gets the
    // new-game 1 while the stored one is kept.
    EXPECT_FLOAT_EQ(StaticData::Option().sfxVolume.Value(), 1.f);
    EXPECT_EQ(StaticData::Option().language->Value(), Localization::Languages::Chinese_TW);
}

TEST_F(SaveNLoadManagerTest, ObserversOfTheOldRecordHearNothingAfterALoad) {
    Boot();
    CompleteTutorial();
    int calls = 0;
    auto sub = StaticData::Player().SubscribeCoin([&](const int&) { ++calls; });
    // Subscribing calls the observer at once with the current value, so the count starts at 1 and
    // must stay there.
    ASSERT_EQ(calls, 1);
    // The load puts a new record in place of the one subscribed to. sub is still in scope, so the
    // silence afterwards does not come from a dropped subscription, and the coin change itself
    // arrives: 2000 + 5.
    SaveNLoadManager::LoadDataFromLocal("PlayerSaveData");
    StaticData::Player().AddCoin(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(StaticData::Player().GetCoin(), 2005);
}

TEST_F(SaveNLoadManagerTest, BlockedSavesWriteNothingAndUnknownIdsThrow) {
    Boot();
    CompleteTutorial();
    const auto before = save_test::ReadBytes(FileOf("PlayerSaveData"));
    // The flag has to hold back both kinds of save: the one a coin change asks for and the
    // explicit save of all records.
    SaveNLoadManager::IsBlockLocalSave = true;
    StaticData::Player().AddCoin(5);
    SaveNLoadManager::SaveAllDataToLocal();
    EXPECT_EQ(save_test::ReadBytes(FileOf("PlayerSaveData")), before);
    // The flag is static and would outlive this test. It is also cleared so that the unknown id is
    // tried with saving allowed.
    SaveNLoadManager::IsBlockLocalSave = false;
    EXPECT_THROW(SaveNLoadManager::SaveDataToLocal("NoSuchSave"), std::invalid_argument);
}

TEST_F(SaveNLoadManagerTest, ResetAllLocalDataClearsEveryRecordAndThePreferences) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(5);
    engine::PlayerPrefs::SetInt("ToggleCheat", 1);
    SaveNLoadManager::ResetAllLocalData();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ToggleCheat"));
    for (const auto& id : SaveId::AllIds())
        EXPECT_FALSE(engine::store::SaveFileStore(dir.Path(), save_test::kPassword)
                         .KeyExists(id, SaveNLoadManager::FileNameOf(id)))
            << id;
}

TEST_F(SaveNLoadManagerTest, WithoutAPasswordTheGameRunsOnNewGameValues) {
    // An empty settings object takes the password away. This has to happen before Boot, which
    // needs it to open the saves.
    engine::Settings::SetForTests(nlohmann::json::object());
    ScopedLogCapture log;
    Boot();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);
    EXPECT_TRUE(log.Contains(LogType::Error, "/save/password"));
    // The folder may hold other files, such as the preferences; what matters is that no player
    // record was written without a password.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()) || !std::filesystem::exists(FileOf("PlayerSaveData")));
}

}  // namespace
