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

#include "core/Seams.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "support/TestEngine.h"

namespace save_test {

inline constexpr const char* kPassword = "Qw3rty7Uiop9Asd";

inline std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The small tables the records read, registered on the core's seams.
inline void RegisterTables() {
    auto& s = core::Seams::Get();
    s.CommonValue = [](const std::string& key) -> std::optional<std::string> {
        static const std::map<std::string, std::string> common = {{"character_level_max", "3"},
                                                                  {"stat_min", "0"},
                                                                  {"stat_max", "100"},
                                                                  {"reward_pack_interval", "600"}};
        auto it = common.find(key);
        if (it == common.end()) return std::nullopt;
        return it->second;
    };
    s.PlayerLevelRows = [] {
        return std::vector<core::PlayerLevelRow>{
            {1, 10, false, ""}, {2, 20, true, "coin_100"}, {3, 30, true, ""}};
    };
    s.StatStartValues = [] {
        return std::vector<std::pair<std::string, float>>{{"statCute", 5.f}, {"statSmart", 3.f}};
    };
    s.LevelUpExp = [](int) -> std::optional<int> { return 100; };
    s.CharacterKeys = [] {
        std::vector<int> keys;
        for (int i = 0; i < 18; ++i) keys.push_back(i);
        return keys;
    };
    s.FoodKeys = [] { return std::vector<std::string>{"apple", "milk", "cake"}; };
    s.CreateLevelRewards = [](const std::string&) { return std::vector<Data::LevelRewardItem>{}; };
    // A development run of the platform: no result and no value.
    s.GetMyGameData = [](std::string) -> engine::Task<core::CloudValueReply> {
        co_return core::CloudValueReply{};
    };
}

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
        core::Seams::Get() = {};
        RegisterTables();
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = false;
        SaveNLoadManager::IsInitialized = false;
        engine = std::make_unique<testing_support::TestEngine>();
    }
    void TearDown() override {
        engine.reset();
        engine::PlayerPrefs::Close();
        core::Seams::Get() = {};
        ::unsetenv(SaveNLoadManager::PasswordVariable);
        SaveNLoadManager::IsBlockLocalSave = false;
        SaveNLoadManager::IsInitialized = false;
        Data::StaticData::RecreateAllForTests();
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

    void Restart() {
        engine.reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsInitialized = false;
        SaveNLoadManager::IsBlockLocalSave = false;
        engine = std::make_unique<testing_support::TestEngine>();
        Boot();
    }

    // A finished first run, so that a restart keeps the records.
    void CompleteTutorial() {
        Data::StaticData::TutorialSaveData().SetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial,
                                                                 true);
    }

    std::filesystem::path FileOf(const std::string& id) const {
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
    std::unique_ptr<testing_support::TestEngine> engine;
};

}  // namespace save_test
