/*
 * Exercises saving all records to the cloud and loading them back, against a store held in maps.
 * The fixture replaces the store's functions, and tests then edit or break the cloud map between
 * an upload and a download. A successful download replaces the local files, keeps back-ups and
 * blocks local saving until a restart reads the new files. When a download fails or finds nothing,
 * the local files keep their bytes and saving is unblocked, which is why many tests compare files
 * byte by byte.
 */
#include <gtest/gtest.h>

#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveTestFixture.h"
#include "platform/engine/Debug.h"

using Data::StaticData;
using save_test::SaveFixture;

namespace {

zyvo::ResultAPI Success() {
    zyvo::ResultAPI r;
    r.success = true;
    return r;
}

// A cloud data store in memory in place of the platform's.
class CloudSaveTest : public SaveFixture {
protected:
    // The store's functions are replaced after the base SetUp and before a test boots. They hold
    // this, so they see later edits to the maps and flags.
    void SetUp() override {
        SaveFixture::SetUp();
        auto& s = cloudStore;
        // The player's own id; the tests that read another player's record use different ones.
        s.playerId = [] { return std::int64_t{42}; };
        s.setGameData =
            [this](
                std::map<std::string, std::string> values) -> engine::Task<std::optional<zyvo::ResultAPI>> {
            ++setCalls;
            // Overwrites the records it is given and keeps the others, like a store with one value
            // per key.
            for (auto& [k, v] : values) cloud[k] = v;
            co_return Success();
        };
        s.getAllMyGameData = [this]() -> engine::Task<core::CloudMapReply> {
            // A failed read carries no map, while an empty cloud answers with success and an empty
            // map. The loader has to cope with both.
            if (failReads) {
                zyvo::ResultAPI failed;
                failed.codeName = "NETWORK";
                co_return core::CloudMapReply{failed, std::nullopt};
            }
            co_return core::CloudMapReply{Success(), cloud};
        };
        s.getUserData = [this](std::string key,
                               std::int64_t playerId) -> engine::Task<core::CloudValueReply> {
            // An unknown player or record is not an error: the reply succeeds and holds no value.
            auto it = others.find(playerId);
            if (it == others.end() || !it->second.contains(key))
                co_return core::CloudValueReply{Success(), std::nullopt};
            co_return core::CloudValueReply{Success(), it->second.at(key)};
        };
    }

    // Runs frames until the task is done and then moves its result out. The task is taken by value
    // so that it lives as long as the frames that drive it.
    template <class T>
    T Await(engine::Task<T> task) {
        EXPECT_TRUE(engine->RunUntil([&] { return task.IsDone(); }));
        return std::move(task.Result());
    }

    std::map<std::string, std::string> cloud;
    // Records of other players, by player id and then by record id.
    std::map<std::int64_t, std::map<std::string, std::string>> others;
    int setCalls = 0;
    bool failReads = false;
};

TEST_F(CloudSaveTest, SaveAllAndLoadBackGiveTheSameDocuments) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(700);
    ASSERT_TRUE(StaticData::Food().AddFood("cake", 2));
    std::map<std::string, std::string> local;
    // Records that have no saved text are left out, so the comparison below also proves that the
    // upload adds nothing for them.
    for (const auto& id : SaveId::AllIds())
        if (auto text = SaveNLoadManager::GetSavedRawJson(id)) local[id] = *text;

    auto result = Await(SaveNLoadManager::SaveAllDataToCloud());
    ASSERT_TRUE(result && result->IsSuccess());
    EXPECT_EQ(setCalls, 1);  // one call for every record
    EXPECT_EQ(cloud, local);

    // Play on locally, then bring the cloud copy back.
    StaticData::Player().AddCoin(1);
    // Memory and files now differ from the cloud copy, so a download that did nothing would be
    // noticed.
    ASSERT_TRUE(StaticData::Food().TrySubtractFood("cake", 2));
    EXPECT_TRUE(Await(SaveNLoadManager::LoadAllDataFromCloud()));
    EXPECT_TRUE(SaveNLoadManager::IsBlockLocalSave);  // nothing overwrites the new files before the restart
    // Each file holds the very text from the cloud, and its predecessor is still kept beside it.
    for (const auto& [id, text] : cloud) {
        EXPECT_EQ(SaveNLoadManager::GetSavedRawJson(id), text) << id;
        EXPECT_TRUE(std::filesystem::exists(FileOf(id).string() + ".bak")) << id;
    }
    StaticData::Player().AddCoin(5);  // ignored while blocked
    EXPECT_EQ(SaveNLoadManager::GetSavedRawJson("PlayerSaveData"), cloud.at("PlayerSaveData"));

    Restart();
    // 2000 coins at the start plus 700 before the upload. The 1 and the 5 added later are gone.
    EXPECT_EQ(StaticData::Player().GetCoin(), 2700);
    EXPECT_EQ(StaticData::Food().GetCount("cake"), 2);
}

// A cloud copy saved without a tutorial record still holds a played game: the restart after the load
// keeps what was restored instead of starting a first run over it.
TEST_F(CloudSaveTest, ACloudCopyWithoutATutorialRecordSurvivesTheRestart) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(700);
    ASSERT_TRUE(StaticData::Food().AddFood("cake", 2));
    ASSERT_TRUE(Await(SaveNLoadManager::SaveAllDataToCloud()));
    cloud.erase("TutorialSaveData");
    StaticData::Player().AddCoin(1);

    EXPECT_TRUE(Await(SaveNLoadManager::LoadAllDataFromCloud()));
    Restart();
    EXPECT_EQ(StaticData::Player().GetCoin(), 2700);
    EXPECT_EQ(StaticData::Food().GetCount("cake"), 2);
    // The restored game counts as past the first tutorial although the cloud held no record of it.
    EXPECT_TRUE(
        StaticData::TutorialSaveData().GetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial));
    Restart();  // and on every later start
    EXPECT_EQ(StaticData::Player().GetCoin(), 2700);
}

TEST_F(CloudSaveTest, AMissingCloudRecordEndsUpWithNoFile) {
    Boot();
    CompleteTutorial();
    ASSERT_TRUE(Await(SaveNLoadManager::SaveAllDataToCloud()));
    cloud.erase("FoodSaveData");
    // Creates the file locally after the upload. If the download left it, local food would be
    // mixed with the cloud's other records.
    ASSERT_TRUE(StaticData::Food().AddFood("apple", 1));
    EXPECT_TRUE(Await(SaveNLoadManager::LoadAllDataFromCloud()));
    EXPECT_FALSE(std::filesystem::exists(FileOf("FoodSaveData")));
}

TEST_F(CloudSaveTest, NoCloudDataLeavesLocalFilesAndUnblocksSaving) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(3);
    const auto before = save_test::ReadBytes(FileOf("PlayerSaveData"));
    engine::ScopedLogCapture log;
    // The cloud map is empty here, so the read succeeds but there is nothing to load.
    EXPECT_FALSE(Await(SaveNLoadManager::LoadAllDataFromCloud()));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "불러올 데이터가 없습니다."));
    // If the block stayed on, later changes would no longer reach the disk.
    EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    EXPECT_EQ(save_test::ReadBytes(FileOf("PlayerSaveData")), before);

    failReads = true;
    EXPECT_FALSE(Await(SaveNLoadManager::LoadAllDataFromCloud()));
    EXPECT_EQ(save_test::ReadBytes(FileOf("PlayerSaveData")), before);
}

TEST_F(CloudSaveTest, ACloudCopyThatDoesNotParseLeavesLocalFilesUntouched) {
    Boot();
    CompleteTutorial();
    ASSERT_TRUE(Await(SaveNLoadManager::SaveAllDataToCloud()));
    // Makes the local coins differ from the cloud's, so an overwritten player file would show in
    // the comparison.
    StaticData::Player().AddCoin(9);
    std::map<std::string, std::vector<char>> before;
    for (const auto& id : SaveId::AllIds())
        if (std::filesystem::exists(FileOf(id))) before[id] = save_test::ReadBytes(FileOf(id));
    // One broken record among good ones must turn down the whole download, before a local file is
    // touched.
    cloud["HighScoreData"] = "{\"HighScoreData\": {\"__type\": \"ISav";  // cut short

    engine::ScopedLogCapture log;
    EXPECT_FALSE(Await(SaveNLoadManager::LoadAllDataFromCloud()));
    EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "HighScoreData"));
    for (const auto& [id, bytes] : before) EXPECT_EQ(save_test::ReadBytes(FileOf(id)), bytes) << id;
}

TEST_F(CloudSaveTest, AFailureWhileWritingRestoresTheBackUps) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(20);
    ASSERT_TRUE(Await(SaveNLoadManager::SaveAllDataToCloud()));
    StaticData::Player().AddCoin(1);
    std::map<std::string, std::vector<char>> before;
    for (const auto& id : SaveId::AllIds())
        if (std::filesystem::exists(FileOf(id))) before[id] = save_test::ReadBytes(FileOf(id));

    // Once the old files are gone, something takes the place of one file so that it cannot be written.
    const auto blocker = FileOf("TutorialSaveData");
    // The sink runs inside the download whenever it logs. On a message starting with "key : " it
    // creates a directory, with a child, where the tutorial file belongs, so that file cannot be
    // written. Repeated messages do no harm, as creating an existing directory changes nothing.
    auto previous =
        engine::Debug::SetSink([&](engine::LogType, const std::string& message, const engine::Object*) {
            if (message.rfind("key : ", 0) == 0) std::filesystem::create_directories(blocker / "x");
        });
    EXPECT_FALSE(Await(SaveNLoadManager::LoadAllDataFromCloud()));
    // Put back before the directory is removed, so that a later message cannot create it again,
    // and because the sink refers to the local blocker.
    engine::Debug::SetSink(previous);
    std::filesystem::remove_all(blocker);
    EXPECT_FALSE(SaveNLoadManager::IsBlockLocalSave);
    // Every file that could be restored holds its bytes from before the load.
    for (const auto& [id, bytes] : before) {
        // The directory was still in the way while the back-ups were being restored, so this file
        // could not come back.
        if (id == "TutorialSaveData") continue;
        EXPECT_EQ(save_test::ReadBytes(FileOf(id)), bytes) << id;
    }
}

TEST_F(CloudSaveTest, RestoreBackUpRestoresWhatItCanAndSaysWhetherAllWere) {
    Boot();
    CompleteTutorial();
    const auto player = save_test::ReadBytes(FileOf("PlayerSaveData"));
    SaveNLoadManager::CreateBackUp({"PlayerSaveData", "HighScoreData"});  // HighScoreData has no file
    SaveNLoadManager::DeleteAllFile();
    // The record without a back-up comes first and makes the result false, yet the next one is
    // still restored.
    EXPECT_FALSE(SaveNLoadManager::RestoreBackUp({"HighScoreData", "PlayerSaveData"}));
    EXPECT_EQ(save_test::ReadBytes(FileOf("PlayerSaveData")), player);
    // The same back-up works a second time, so restoring does not use it up.
    EXPECT_TRUE(SaveNLoadManager::RestoreBackUp({"PlayerSaveData"}));
}

TEST_F(CloudSaveTest, AnotherPlayersRecordIsReadForTheConflictPreview) {
    Boot();
    CompleteTutorial();
    StaticData::Player().AddCoin(1234);
    StaticData::Player().level.SetValue(3);
    // Writes the record so that the text copied below holds the new level as well as the coins.
    SaveNLoadManager::SaveDataToLocal("PlayerSaveData");
    others[7]["PlayerSaveData"] = *SaveNLoadManager::GetSavedRawJson("PlayerSaveData");

    auto [result, record] =
        Await(SaveNLoadManager::LoadDataFromCloudForTarget<Data::PlayerData>("PlayerSaveData", 7));
    ASSERT_TRUE(result);
    ASSERT_TRUE(record);
    // 2000 at the start plus 1234. The gems were not changed, so 60 is their starting amount.
    EXPECT_EQ(record->GetCoin(), 3234);
    EXPECT_EQ(record->GetGem(), 60);
    EXPECT_EQ(record->GetLevel(), 3);

    engine::ScopedLogCapture log;
    // Player 8 has no entry: the store's reply succeeds without a value, and both parts of the
    // answer come back empty.
    auto [noResult, none] =
        Await(SaveNLoadManager::LoadDataFromCloudForTarget<Data::PlayerData>("PlayerSaveData", 8));
    EXPECT_FALSE(noResult);
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "8에 해당하는 데이터가 없습니다."));
}

TEST_F(CloudSaveTest, TheStartUpDoesNotWaitForASilentCloud) {
    // This source is not completed anywhere in the test, so the read that waits for it gets no
    // answer.
    engine::TaskCompletionSource<core::CloudValueReply> never;
    cloudStore.getMyGameData = [&](std::string) { return never.GetTask(); };
    auto* manager = SaveNLoadManager::Instance();
    manager->StartProcess();
    // Start-up has reached the cloud read and stands there, not yet initialized, until the time
    // limit passes.
    EXPECT_FLOAT_EQ(manager->InitProgress(), 0.35f);
    EXPECT_FALSE(SaveNLoadManager::IsInitialized);
    // The limit is given in frames: the timeout in seconds at 60 frames each, plus 60 frames to
    // spare. A timeout of 5 seconds would allow 360.
    EXPECT_TRUE(engine->RunUntil([] { return SaveNLoadManager::IsInitialized; },
                                 static_cast<int>(SaveNLoadManager::CloudProbeTimeoutSeconds * 60) + 60));
}

}  // namespace
