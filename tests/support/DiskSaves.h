#pragma once
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/SaveNLoadManager.h"
#include "support/TestEngine.h"

namespace testing_support {

// While alive, the writes of the named records' save files fail as a failed sync does (the old file
// stays); Fail and Heal change the set for the saves asked for from then on (the earlier ones are
// written first). Ends with every write working again.
class FailingSaves {
public:
    explicit FailingSaves(std::set<std::string> saveIds = {});
    ~FailingSaves();
    FailingSaves(const FailingSaves&) = delete;
    FailingSaves& operator=(const FailingSaves&) = delete;

    void Fail(std::set<std::string> saveIds);
    // Only the record's writes from the nth on fail (1: every one), counted from this call.
    void FailFrom(const std::string& saveId, int nth);
    void Heal() { Fail({}); }
};

// Real save files for the life of the object, for tests whose records are otherwise kept from the disk:
// a temporary data folder with a save password, saves no longer blocked, and failing writes on demand.
// Puts the settings, the data folder and the block back as it found them.
class DiskSaves : public FailingSaves {
public:
    DiskSaves();
    ~DiskSaves();

    // The record as its file holds it now; nullptr without a readable one.
    template <class T>
    static std::unique_ptr<T> Stored() {
        return SaveNLoadManager::LoadSaveData<T>(std::string(T::SaveId));
    }

private:
    TempDir dir_;
    nlohmann::json settings_;
    std::string dataPath_;
    bool blocked_;
};

}  // namespace testing_support
