#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "core/services/ICloudStore.h"
#include "core/services/IRewards.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "support/TestEngine.h"
#include "support/TestTables.h"

namespace save_test {

inline constexpr const char* kPassword = "Qw3rty7Uiop9Asd";

// The file's bytes once every save asked for is written.
inline std::vector<char> ReadBytes(const std::filesystem::path& file) {
    SaveNLoadManager::Flush();
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's bytes after every save asked for, so none of them writes over these.
inline void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    SaveNLoadManager::Flush();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The small tables the records read, in place of the shipped rows.
inline void WriteTables(testing_support::TestTables& tables) {
    tables.SetCommon("character_level_max", "3");
    tables.SetCommon("stat_min", "0");
    tables.SetCommon("stat_max", "100");
    tables.SetCommon("reward_pack_interval", "600");
    tables.SetRows("PlayerLevel", nlohmann::json::parse(R"([
        {"key": 1, "needExp": 10, "availableRewards": false, "rewards": ""},
        {"key": 2, "needExp": 20, "availableRewards": true, "rewards": "coin_100"},
        {"key": 3, "needExp": 30, "availableRewards": true, "rewards": ""}])"));
    tables.SetRows("Stat", nlohmann::json::parse(
                               R"([{"key": "statCute", "start": 5}, {"key": "statSmart", "start": 3}])"));
    tables.SetRows("LevelUpExp", nlohmann::json::parse(R"([{"Level": 1, "Exp": 100}, {"Level": 2, "Exp": 100},
        {"Level": 3, "Exp": 100}])"));
    nlohmann::json foods = nlohmann::json::array();
    for (const char* key : {"apple", "milk", "cake", "food_apple"})
        foods.push_back({{"key", key},
                         {"statCute", 0},
                         {"statSmart", 0},
                         {"statTxiste", 0},
                         {"statLazy", 0},
                         {"statArtistic", 0},
                         {"statBluff", 0}});
    tables.SetRows("FoodInfo", foods);
}

// The platform's cloud data store in memory; by default a development run: no result and no value.
struct FakeCloudStore : core::ICloudStore {
    std::function<std::int64_t()> playerId = [] { return std::int64_t{-1}; };
    std::function<engine::Task<std::optional<zyvo::ResultAPI>>(std::map<std::string, std::string>)>
        setGameData = [](std::map<std::string, std::string>) -> engine::Task<std::optional<zyvo::ResultAPI>> {
        co_return std::nullopt;
    };
    std::function<engine::Task<core::CloudValueReply>(std::string)> getMyGameData =
        [](std::string) -> engine::Task<core::CloudValueReply> { co_return core::CloudValueReply{}; };
    std::function<engine::Task<core::CloudMapReply>()> getAllMyGameData =
        []() -> engine::Task<core::CloudMapReply> { co_return core::CloudMapReply{}; };
    std::function<engine::Task<core::CloudValueReply>(std::string, std::int64_t)> getUserData =
        [](std::string, std::int64_t) -> engine::Task<core::CloudValueReply> {
        co_return core::CloudValueReply{};
    };

    std::int64_t GetPlayerID() override { return playerId(); }
    engine::Task<std::optional<zyvo::ResultAPI>> SetGameData(
        std::map<std::string, std::string> values) override {
        return setGameData(std::move(values));
    }
    engine::Task<core::CloudValueReply> GetMyGameData(std::string key) override {
        return getMyGameData(std::move(key));
    }
    engine::Task<core::CloudMapReply> GetAllMyGameData() override { return getAllMyGameData(); }
    engine::Task<core::CloudValueReply> GetUserData(std::string key, std::int64_t id) override {
        return getUserData(std::move(key), id);
    }
};

// A data folder, the save password, the tables and a frame loop. Restart() stands for quitting the
// game and starting it again on the same folder: the engine ends, every live record goes back to its
// constructor state, a new engine starts and the save boot step runs.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv(SaveNLoadManager::PasswordVariable);
        engine::Application::SetPersistentDataPath(dir.Str());
        engine::Settings::SetForTests(
            nlohmann::json{{"save", {{"password", kPassword}}}, {"coupon", {{"code", "mong"}}}});
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        WriteTables(tables);
        Data::StaticData::RecreateAllForTests();
        StartEngine();
    }
    void TearDown() override {
        engine.reset();
        engine::PlayerPrefs::Close();
        ::unsetenv(SaveNLoadManager::PasswordVariable);
        Data::StaticData::RecreateAllForTests();
    }

    // A new engine starts with fresh process-wide state, so the services are registered again, as the
    // game does at every start.
    void StartEngine() {
        engine = std::make_unique<testing_support::TestEngine>();
        core::Services::Register<core::ICloudStore>(&cloudStore);
        if (rewards) core::Services::Register<core::IRewards>(rewards);
    }

    // Runs the save boot step to its end.
    void Boot() {
        auto* manager = SaveNLoadManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->Reset();
        manager->StartProcess();
        ASSERT_TRUE(engine->RunUntil([] { return SaveNLoadManager::IsInitialized; }, 2000));
        engine->RunFrames(1);  // the manager's Start runs, so it hears focus and quit
    }

    // gameLogsOff: the game's own logger is off from the engine's start, as for players.
    void Restart(bool gameLogsOff = false) {
        engine.reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        Data::StaticData::RecreateAllForTests();
        StartEngine();
        if (gameLogsOff) CustomLogger::Logger::EnableLogs = false;
        Boot();
    }

    // A finished first run, so that a restart keeps the records.
    void CompleteTutorial() {
        Data::StaticData::TutorialSaveData().SetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial,
                                                                 true);
    }

    // The record's file, once every save asked for is written: a test that reads, damages or removes
    // it meets what the game left there.
    std::filesystem::path FileOf(const std::string& id) const {
        SaveNLoadManager::Flush();
        return dir.Path() / SaveNLoadManager::FileNameOf(id);
    }

    // Files set aside as damaged for this save id.
    std::vector<std::filesystem::path> AsideFiles(const std::string& id) const {
        std::vector<std::filesystem::path> found;
        const std::string prefix = SaveNLoadManager::FileNameOf(id) + ".damaged-";
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        return found;
    }

    testing_support::TempDir dir;
    testing_support::TestTables tables;
    FakeCloudStore cloudStore;
    // The rewards layer, when a test stands one in; the Null one (no rewards) otherwise.
    core::IRewards* rewards = nullptr;
    std::unique_ptr<testing_support::TestEngine> engine;
};

}  // namespace save_test
