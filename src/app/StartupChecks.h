#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Replay.h"

namespace app {

// An exclusive hold on a data folder for the life of the process: a second game on the same folder
// would delete the first one's temporary files in flight.
class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock file ".lock" in dir; the message says why not (another game holds it, or it cannot
    // be created). The descriptor closes on exec, so a relaunched game takes the lock afresh.
    std::optional<std::string> Acquire(const std::string& dir);
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Creates the data folder, locks it, and checks that it takes a file. Leaves nothing behind but the
// lock file, whatever fails.
std::optional<std::string> PrepareDataDir(const std::string& dir, DataDirLock& lock);

// The options' files, before anything runs: the screenshot's folder, and the replay, which it reads
// into replay. The message says what is wrong.
std::optional<std::string> CheckRunInputs(const Options& options, std::optional<Replay>& replay);

// A file the run will write (a screenshot): its folder must exist. what names it in the message.
std::optional<std::string> CheckOutputFolder(const std::string& file, const std::string& what);

}  // namespace app
