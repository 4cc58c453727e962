/*
 * Makes the writes of chosen records' save files fail, through one process-wide predicate in
 * AtomicFile that compares bare file names. Each call to Fail replaces the earlier set, and an
 * empty set installs an empty predicate, which the destructor's nullptr also does.
 */
#include "support/FailingSaves.h"

#include "core/data/SaveNLoadManager.h"
#include "platform/store/AtomicFile.h"

namespace testing_support {

FailingSaves::FailingSaves(std::set<std::string> saveIds) {
    Fail(std::move(saveIds));
}

FailingSaves::~FailingSaves() {
    engine::store::AtomicFile::SetFailingDiskForTests(nullptr);
}

void FailingSaves::Fail(std::set<std::string> saveIds) {
    std::set<std::string> files;
    for (const auto& id : saveIds) files.insert(SaveNLoadManager::FileNameOf(id));
    engine::store::AtomicFile::SetFailingDiskForTests(
        files.empty() ? engine::store::AtomicFile::FailingDisk()
                      : [files](const std::filesystem::path& file) {
                            return files.contains(file.filename().string());
                        });
}

}  // namespace testing_support
