// Starts that must neither lose progress nor hang: another password, a missing tutorial record,
// hostile save files, and logs that must not carry the documents.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <vector>

#include "core/Logger.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveTestFixture.h"
#include "platform/engine/Debug.h"
#include "platform/store/Gzip.h"
#include "platform/store/SaveCipher.h"
#include "platform/store/SaveFileStore.h"
#include "support/DiskSaves.h"

using Data::StaticData;
using engine::LogType;
using engine::ScopedLogCapture;
using save_test::SaveFixture;

namespace {

using Snapshot = std::map<std::string, std::vector<char>>;

class SaveGuardTest : public SaveFixture {
protected:
    void TearDown() override {
        engine::Application::ResetQuit();
        SaveFixture::TearDown();
    }
    // Every file of the data folder, byte for byte.
    Snapshot Files() const {
        Snapshot files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            files[entry.path().filename().string()] = save_test::ReadBytes(entry.path());
        return files;
    }
    // A started game with progress in several records and a finished first run.
    void PlayAWhile() {
        Boot();
        CompleteTutorial();
        StaticData::Player().AddCoin(321);
        ASSERT_TRUE(StaticData::Food().AddFood("cake", 2));
        engine::PlayerPrefs::SetInt("ToggleCheat", 1);
        engine::PlayerPrefs::Save();
        SaveNLoadManager::SaveAllDataToLocal();
    }
    // Like Restart, but the save step may stop the run instead of finishing.
    void StartAgain() {
        engine.reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsInitialized = false;
        SaveNLoadManager::IsBlockLocalSave = false;
        engine = std::make_unique<testing_support::TestEngine>();
        auto* manager = SaveNLoadManager::Instance();
        manager->Reset();
        manager->StartProcess();
        engine->RunUntil(
            [] { return SaveNLoadManager::IsInitialized || engine::Application::QuitRequested(); }, 2000);
        engine->RunFrames(1);
    }
};

// Another password is not damage: nothing is set aside or written, the start stops with exit code 2
// and says why, and the right password then finds every record as it was.
TEST_F(SaveGuardTest, AnotherPasswordMovesNothingAsideAndStopsTheStart) {
    PlayAWhile();
    engine.reset();
    const Snapshot before = Files();
    ::setenv(SaveNLoadManager::PasswordVariable, "Other7Password8", 1);
    StartAgain();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), 2);
    EXPECT_NE(engine::Application::FailureMessage().find("the save password does not open these saves"),
              std::string::npos)
        << engine::Application::FailureMessage();
    EXPECT_FALSE(SaveNLoadManager::IsInitialized);
    SaveNLoadManager::SaveAllDataToLocal();  // whatever the stopping game still asks for
    engine.reset();
    engine::PlayerPrefs::Close();
    EXPECT_EQ(Files(), before);

    ::unsetenv(SaveNLoadManager::PasswordVariable);
    engine::Application::ResetQuit();
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2321);
    EXPECT_EQ(StaticData::Food().GetCount("cake"), 2);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("ToggleCheat"));
}

// A returning player's start reads every record and writes none of them back, nor the preferences:
// each file keeps its bytes and its inode (a save replaces the file, and sealing draws a new nonce).
TEST_F(SaveGuardTest, AStartOfAnUnchangedSaveWritesNothing) {
    PlayAWhile();
    engine.reset();
    engine::PlayerPrefs::Close();
    auto inodes = [this] {
        std::map<std::string, ino_t> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            struct stat st {};
            if (::stat(entry.path().c_str(), &st) == 0) found[entry.path().filename().string()] = st.st_ino;
        }
        return found;
    };
    const Snapshot before = Files();
    const auto inodesBefore = inodes();
    Restart();
    engine->RunFrames(30);
    EXPECT_EQ(StaticData::Player().GetCoin(), 2321);
    engine.reset();
    engine::PlayerPrefs::Close();
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(inodes(), inodesBefore);

    // A change is still saved at once.
    Restart();
    StaticData::Player().AddCoin(1);
    engine.reset();
    engine::PlayerPrefs::Close();
    EXPECT_NE(Files().at(SaveNLoadManager::FileNameOf("PlayerSaveData")),
              before.at(SaveNLoadManager::FileNameOf("PlayerSaveData")));
}

// However few files the folder holds, one damaged file is set aside and the game starts.
TEST_F(SaveGuardTest, ASingleDamagedFileIsStillSetAsideAndTheGameStarts) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(5);
    for (const auto& id : SaveId::AllIds())
        if (id != "PlayerSaveData") std::filesystem::remove(FileOf(id));
    auto bytes = save_test::ReadBytes(FileOf("PlayerSaveData"));
    bytes[bytes.size() - 3] ^= 0x04;
    save_test::WriteBytes(FileOf("PlayerSaveData"), bytes);
    engine.reset();
    StartAgain();
    EXPECT_FALSE(engine::Application::QuitRequested()) << engine::Application::FailureMessage();
    EXPECT_TRUE(SaveNLoadManager::IsInitialized);
    auto aside = AsideFiles("PlayerSaveData");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(save_test::ReadBytes(aside[0]), bytes);
}

// A folder saved before the check file existed is judged by its files: all failing only their
// authentication is another password, so nothing is moved; the right one then writes the check.
TEST_F(SaveGuardTest, AFolderWithoutTheCheckFileIsJudgedByItsFiles) {
    PlayAWhile();
    engine.reset();
    std::filesystem::remove(dir.Path() / engine::store::SaveFileStore::KeyCheckFileName);
    const Snapshot before = Files();
    ::setenv(SaveNLoadManager::PasswordVariable, "Other7Password8", 1);
    StartAgain();
    EXPECT_EQ(engine::Application::ExitCode(), 2);
    engine.reset();
    engine::PlayerPrefs::Close();
    EXPECT_EQ(Files(), before);

    ::unsetenv(SaveNLoadManager::PasswordVariable);
    engine::Application::ResetQuit();
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2321);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / engine::store::SaveFileStore::KeyCheckFileName));
}

// Without a tutorial record the first run starts over, but a record holding progress is kept aside
// first and the log says what was reset and where the copies are; new-game records leave no copy.
TEST_F(SaveGuardTest, AMissingTutorialRecordKeepsCopiesOfRecordsWithProgress) {
    PlayAWhile();
    const auto player = save_test::ReadBytes(FileOf("PlayerSaveData"));
    const auto food = save_test::ReadBytes(FileOf("FoodSaveData"));
    std::filesystem::remove(FileOf("TutorialSaveData"));

    ScopedLogCapture log;
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);  // the reset itself is as before
    EXPECT_TRUE(StaticData::Food().FoodKeys.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ToggleCheat"));

    auto kept = [&](const std::string& id) {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().rfind(SaveNLoadManager::FileNameOf(id) + ".reset-", 0) == 0)
                found.push_back(entry.path());
        return found;
    };
    ASSERT_EQ(kept("PlayerSaveData").size(), 1u);
    EXPECT_EQ(save_test::ReadBytes(kept("PlayerSaveData")[0]), player);
    ASSERT_EQ(kept("FoodSaveData").size(), 1u);
    EXPECT_EQ(save_test::ReadBytes(kept("FoodSaveData")[0]), food);
    EXPECT_TRUE(kept("HighScoreData").empty());  // only new-game values: simply reset
    EXPECT_TRUE(log.Contains(LogType::Warning, "reset PlayerSaveData, OptionSaveData"))
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains(LogType::Warning, kept("PlayerSaveData")[0].filename().string()));

    // The next start of an unfinished first run finds only new-game values: no more copies.
    std::filesystem::remove(FileOf("TutorialSaveData"));
    Restart();
    EXPECT_EQ(kept("PlayerSaveData").size(), 1u);
    EXPECT_EQ(kept("FoodSaveData").size(), 1u);
}

// A damaged tutorial file is set aside and its record starts afresh. Whatever that new record saves
// short of a finished first run, later starts keep every other record and the preferences.
TEST_F(SaveGuardTest, ATutorialRecordStartedOverAfterDamageWipesNothing) {
    PlayAWhile();
    auto bytes = save_test::ReadBytes(FileOf("TutorialSaveData"));
    bytes[bytes.size() - 3] ^= 0x04;
    save_test::WriteBytes(FileOf("TutorialSaveData"), bytes);
    Restart();
    ASSERT_EQ(AsideFiles("TutorialSaveData").size(), 1u);
    EXPECT_EQ(StaticData::Player().GetCoin(), 2321);

    // The new record saves progress of an unfinished first run.
    StaticData::TutorialSaveData().SetTutorialProgress(TBTutorial::Scripts::TutorialType::Initial, 1);
    ASSERT_TRUE(std::filesystem::exists(FileOf("TutorialSaveData")));
    for (int start = 0; start < 2; ++start) {
        Restart();
        EXPECT_EQ(StaticData::Player().GetCoin(), 2321) << "start " << start;
        EXPECT_EQ(StaticData::Food().GetCount("cake"), 2) << "start " << start;
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("ToggleCheat")) << "start " << start;
    }
}

// A 262-byte file nested 60,000 levels deep once crashed every start in the re-save.
TEST_F(SaveGuardTest, ADeeplyNestedRecordIsDamagedNotACrash) {
    PlayAWhile();
    const std::string deep = "{\"FoodSaveData\":" + std::string(60000, '[') + std::string(60000, ']') + "}";
    const auto sealed =
        engine::store::SaveCipher::Seal(*engine::store::SaveKey::ForPassword(save_test::kPassword),
                                        engine::store::Gzip::Compress(engine::store::AsBytes(deep)));
    ASSERT_LT(sealed.size(), 400u);
    save_test::WriteBytes(FileOf("FoodSaveData"), std::vector<char>(sealed.begin(), sealed.end()));
    Restart();
    SaveNLoadManager::SaveAllDataToLocal();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2321);
    auto aside = AsideFiles("FoodSaveData");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(save_test::ReadBytes(aside[0]), std::vector<char>(sealed.begin(), sealed.end()));
}

// A FIFO in place of a record or of the preferences used to hang the start in its open.
TEST_F(SaveGuardTest, AFifoInPlaceOfARecordOrThePreferencesDoesNotHang) {
    PlayAWhile();
    engine.reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove(FileOf("FoodSaveData"));
    ASSERT_EQ(::mkfifo(FileOf("FoodSaveData").c_str(), 0600), 0);
    std::filesystem::remove(dir.Path() / "prefs.json");
    ASSERT_EQ(::mkfifo((dir.Path() / "prefs.json").c_str(), 0600), 0);
    StartAgain();
    EXPECT_TRUE(SaveNLoadManager::IsInitialized);
    EXPECT_EQ(StaticData::Player().GetCoin(), 2321);
    EXPECT_TRUE(StaticData::Food().FoodKeys.empty());
}

// What the store did to the player's files reaches stderr with the game's logs off, as for players: a
// write that failed, where the first-run reset kept its copies, and a damaged record by its name and the
// position of the damage, never by what it holds.
TEST_F(SaveGuardTest, StoreReportsReachStderrWithTheGamesLogsOff) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"a failed write",
         [&] {
             testing_support::FailingSaves failing({"PlayerSaveData"});
             StaticData::Player().AddCoin(5);
         },
         {"Save record \"PlayerSaveData\" was not written", "cannot sync PlayerSaveData.sav"}},
        {"the first-run reset's kept copies",
         [&] {
             std::filesystem::remove(FileOf("TutorialSaveData"));
             Restart(/*gameLogsOff*/ true);
         },
         {"the first run starts over", "were kept in", "PlayerSaveData.sav.reset-"}},
        {"a damaged record",
         [&] {
             const std::string text = "{\"FoodSaveData\":\n  {\"apple\": \"secret-pet-name\n\"}}";
             const auto sealed =
                 engine::store::SaveCipher::Seal(*engine::store::SaveKey::ForPassword(save_test::kPassword),
                                                 engine::store::Gzip::Compress(engine::store::AsBytes(text)));
             save_test::WriteBytes(FileOf("FoodSaveData"), std::vector<char>(sealed.begin(), sealed.end()));
             Restart(/*gameLogsOff*/ true);
         },
         {"Save record \"FoodSaveData\" could not be loaded", "at line 2, column",
          "FoodSaveData.sav.damaged-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayAWhile();
        CustomLogger::Logger::EnableLogs = false;
        testing::internal::CaptureStderr();
        c.act();
        const std::string err = testing::internal::GetCapturedStderr();
        for (const auto& text : c.says) EXPECT_NE(err.find(text), std::string::npos) << text << "\n" << err;
        EXPECT_EQ(err.find("secret"), std::string::npos) << err;
    }
}

// Logs name the records and their sizes, never what they hold.
TEST_F(SaveGuardTest, CloudLogsShowSizesNotDocuments) {
    std::map<std::string, std::string> cloud;
    cloudStore.setGameData =
        [&](std::map<std::string, std::string> values) -> engine::Task<std::optional<zyvo::ResultAPI>> {
        cloud = values;
        zyvo::ResultAPI ok;
        ok.success = true;
        co_return ok;
    };
    cloudStore.getAllMyGameData = [&]() -> engine::Task<core::CloudMapReply> {
        zyvo::ResultAPI ok;
        ok.success = true;
        co_return core::CloudMapReply{ok, cloud};
    };
    PlayAWhile();
    ScopedLogCapture log;
    auto save = SaveNLoadManager::SaveDataToCloudImmediately({"PlayerSaveData"});
    ASSERT_TRUE(engine->RunUntil([&] { return save.IsDone(); }));
    const std::string doc = *SaveNLoadManager::GetSavedRawJson("PlayerSaveData");
    cloudStore.getMyGameData = [&](std::string) -> engine::Task<core::CloudValueReply> {
        zyvo::ResultAPI ok;
        ok.success = true;
        co_return core::CloudValueReply{ok, doc};
    };
    auto probe = SaveNLoadManager::ExistCloudDataKey("PlayerSaveData");
    ASSERT_TRUE(engine->RunUntil([&] { return probe.IsDone(); }));
    auto load = SaveNLoadManager::LoadAllDataFromCloud();
    ASSERT_TRUE(engine->RunUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(load.Result());
    const std::string size = "<" + std::to_string(doc.size()) + " bytes>";
    EXPECT_TRUE(log.Contains(LogType::Log, "Key : PlayerSaveData , Value : " + size));
    EXPECT_TRUE(log.Contains(LogType::Log, "my game data : " + size));
    EXPECT_TRUE(log.Contains(LogType::Log, "key : PlayerSaveData, value : " + size));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("Data.PlayerData"), std::string::npos) << line;
}

}  // namespace
