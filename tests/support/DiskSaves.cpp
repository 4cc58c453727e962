/*
 * Makes chosen save files fail on demand and gives a test a real, temporary place to save to.
 * FailingSaves turns record ids into file names and installs a predicate that AtomicFile consults;
 * DiskSaves swaps the data folder, settings and save block around it. Both flush pending saves
 * before changing what those saves depend on.
 */
#include "support/DiskSaves.h"

#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/store/AtomicFile.h"

namespace testing_support {

FailingSaves::FailingSaves(std::set<std::string> saveIds) {
    Fail(std::move(saveIds));
}

FailingSaves::~FailingSaves() {
    SaveNLoadManager::Flush();
    engine::store::AtomicFile::SetFailingDiskForTests(nullptr);
}

void FailingSaves::Fail(std::set<std::string> saveIds) {
    // The saves asked for so far meet the disk as it was when they were asked for.
    SaveNLoadManager::Flush();
    std::set<std::string> files;
    for (const auto& id : saveIds) files.insert(SaveNLoadManager::FileNameOf(id));
    engine::store::AtomicFile::SetFailingDiskForTests(
        files.empty() ? engine::store::AtomicFile::FailingDisk()
                      : [files](const std::filesystem::path& file) {
                            return files.contains(file.filename().string());
                        });
}

void FailingSaves::FailFrom(const std::string& saveId, int nth) {
    SaveNLoadManager::Flush();
    // The count is shared, so copies of the predicate go on counting together. With nth 3, the
    // file's first two writes pass and the third and later ones fail; other files leave the count
    // alone.
    auto seen = std::make_shared<int>(0);
    engine::store::AtomicFile::SetFailingDiskForTests(
        [file = SaveNLoadManager::FileNameOf(saveId), seen, nth](const std::filesystem::path& path) {
            return path.filename().string() == file && ++*seen >= nth;
        });
}

DiskSaves::DiskSaves()
    : settings_(engine::Settings::All()),
      dataPath_(engine::Application::PersistentDataPath()),
      blocked_(SaveNLoadManager::IsBlockLocalSave) {
    // Settings that are not a JSON object are replaced by an empty one, so the keys can be set;
    // settings_ keeps the original for the destructor.
    nlohmann::json settings = settings_.is_object() ? settings_ : nlohmann::json::object();
    settings["save"]["password"] = "Disk-saves-of-a-test-7";
    engine::Settings::SetForTests(std::move(settings));
    engine::Application::SetPersistentDataPath(dir_.Str());
    SaveNLoadManager::IsBlockLocalSave = false;
}

DiskSaves::~DiskSaves() {
    // Pending saves must land while the temporary folder and its password are still in force.
    SaveNLoadManager::Flush();
    SaveNLoadManager::IsBlockLocalSave = blocked_;
    engine::Application::SetPersistentDataPath(dataPath_);
    engine::Settings::SetForTests(settings_);
}

}  // namespace testing_support
