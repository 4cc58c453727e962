#include "app/StartupChecks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace app {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

std::optional<std::string> DataDirLock::Acquire(const std::string& dir) {
    const std::string file = (fs::path(dir) / ".lock").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return "data folder " + dir + " cannot be locked: " + file + ": " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return "data folder " + dir + " is in use by another Tibbelot; close that one first";
        return "data folder " + dir + " cannot be locked: " + file + ": " + std::strerror(error);
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return std::nullopt;
}

std::optional<std::string> PrepareDataDir(const std::string& dir, DataDirLock& lock) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "data folder " + dir + " cannot be created: " + ec.message();
    if (!fs::is_directory(dir, ec)) return "data folder " + dir + " is not a folder";
    if (auto err = lock.Acquire(dir)) return err;
    // The folder must take a file, or nothing could be saved. The probe goes on every path: a full
    // disk creates it and then refuses its bytes.
    const std::string probe = (fs::path(dir) / ".write-test").string();
    // Created afresh and never through a link: whatever sits at the probe's name (a link planted there,
    // or a probe a killed game left) is never written through. A left entry is removed and the
    // create tried once more, so it cannot block later starts.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(probe.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0) fd = ::open(probe.c_str(), kFlags, 0600);
    if (fd < 0) return "data folder " + dir + " cannot be written: " + probe + ": " + std::strerror(errno);
    bool written = ::write(fd, "ok", 2) == 2;
    written = ::close(fd) == 0 && written;
    ::unlink(probe.c_str());
    if (!written) return "data folder " + dir + " cannot be written (is the disk full?)";
    return std::nullopt;
}

std::optional<std::string> CheckRunInputs(const Options& o, std::optional<Replay>& replay) {
    if (o.screenshot)
        if (auto err = CheckOutputFolder(*o.screenshot, "screenshot")) return err;
    if (!o.replay) return std::nullopt;
    try {
        replay = Replay::Load(*o.replay, o.windowWidth, o.windowHeight);
    } catch (const ReplayError& e) {
        return e.message;
    }
    if (o.frames && replay->LastFrame() >= *o.frames)
        return "replay file " + *o.replay + " acts until frame " + std::to_string(replay->LastFrame()) +
               ", after the run ends (--frames " + std::to_string(*o.frames) + " runs frames 0 to " +
               std::to_string(*o.frames - 1) + ")";
    return std::nullopt;
}

std::optional<std::string> CheckOutputFolder(const std::string& file, const std::string& what) {
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return "the folder " + folder.string() + " of the " + what + " " + file + " does not exist";
    if (!fs::is_directory(folder, ec))
        return "the " + what + " " + file + " cannot be written: " + folder.string() + " is not a folder";
    if (fs::is_directory(file, ec)) return "the " + what + " " + file + " is a folder";
    return std::nullopt;
}

}  // namespace app
