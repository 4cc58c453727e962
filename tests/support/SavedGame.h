#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "support/TestEngine.h"

namespace testing_support {

// The game's own records of a data folder, loaded by its save code in this process for as long as the
// object lives, as the program itself loads them at its start.
class SavedGame {
public:
    SavedGame(const std::filesystem::path& dataDir, const std::string& password) {
        ::setenv(SaveNLoadManager::PasswordVariable, password.c_str(), 1);
        engine::Application::SetPersistentDataPath(dataDir.string());
        engine::PlayerPrefs::Open((dataDir / "prefs.json").string());
        Data::StaticData::RecreateAllForTests();
        engine_ = std::make_unique<TestEngine>();
        DataTableLoader::Instance()->StartProcess();
        auto* saves = SaveNLoadManager::Instance();
        saves->Reset();
        saves->StartProcess();
        loaded_ = engine_->RunUntil([] { return SaveNLoadManager::IsInitialized; }, 3000);
    }
    ~SavedGame() {
        engine_.reset();
        engine::PlayerPrefs::Close();
        ::unsetenv(SaveNLoadManager::PasswordVariable);
        Data::StaticData::RecreateAllForTests();
    }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    bool Loaded() const { return loaded_; }
    void SaveAll() {
        SaveNLoadManager::SaveAllDataToLocal();
        engine_->RunFrames(2);
    }

private:
    std::unique_ptr<TestEngine> engine_;
    bool loaded_ = false;
};

}  // namespace testing_support
