/*
 * Reads, replaces, renames and deletes whole files with POSIX calls, reporting failures as text
 * instead of through errno. Replace writes a hidden temporary beside the target and renames it
 * into place once its bytes are synced; IsTemporaryName and RemoveStaleTemporaries recognise such
 * files by the same marker and suffix length. KeepAside builds on Rename, and changes to a
 * folder's entries made by Replace, Rename and Remove end in a folder sync. The one piece of
 * shared state is the failing-disk hook, guarded by a mutex.
 */
#include "platform/store/AtomicFile.h"
#include "platform/engine/StaticState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine::store {
namespace {

constexpr std::string_view TempMarker = ".tmp-";
// mkstemp requires six trailing X characters and overwrites them with its own choice.
constexpr std::string_view TempRandom = "XXXXXX";

std::string ErrnoText(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// A bare file name has an empty parent path, which open would reject, so it is mapped to the
// current directory.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Makes a finished rename or unlink durable across a power cut. Best effort: the change is already
// visible to every reader, so a folder that cannot be synced (some file systems refuse) is no failure.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// The outcome starts as Error, so failure branches that set just the text already carry the right
// status.
AtomicFile::ReadOutcome AtomicFile::Read(const std::filesystem::path& file, std::size_t maxSize) {
    ReadOutcome outcome;
    // Non-blocking, so a FIFO or a device in place of the file cannot stall the open; the type check
    // below refuses it before any read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        outcome.status = (errno == ENOENT) ? ReadStatus::Missing : ReadStatus::Error;
        outcome.error = ErrnoText("cannot open " + file.filename().string(), errno);
        return outcome;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        outcome.error = file.filename().string() + " is not a regular file";
        ::close(fd);
        return outcome;
    }
    // Refusing on the reported size avoids allocating a buffer for a file that is known to be over
    // the cap.
    if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
        outcome.status = ReadStatus::TooLarge;
        outcome.error = "file too large (" + std::to_string(info.st_size) + " bytes)";
        ::close(fd);
        return outcome;
    }
    outcome.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // Read to the end rather than trusting st_size, but never past the cap.
    for (;;) {
        if (done == outcome.bytes.size()) {
            // One byte beyond the cap is allowed in, which tells a file of exactly maxSize from a
            // longer one. For 10 bytes and a cap of 100, the buffer fills, grows to 101, the next
            // read returns 0, and the result is cut back to 10.
            if (done >= maxSize + 1) break;
            outcome.bytes.resize(std::min(maxSize + 1, done + 4096));
        }
        const ssize_t n = ::read(fd, outcome.bytes.data() + done, outcome.bytes.size() - done);
        // A signal interrupted the read before any byte arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            outcome.error = ErrnoText("cannot read " + file.filename().string(), errno);
            outcome.bytes.clear();
            ::close(fd);
            return outcome;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Catches a file that grew after fstat, or whose reported size was too small.
    if (done > maxSize) {
        outcome.status = ReadStatus::TooLarge;
        outcome.error = "file too large";
        outcome.bytes.clear();
        return outcome;
    }
    outcome.bytes.resize(done);
    outcome.status = ReadStatus::Ok;
    return outcome;
}

namespace {
std::mutex g_failingDiskMutex;
AtomicFile::FailingDisk& FailingDiskSlot() {
    static AtomicFile::FailingDisk fails;
    return fails;
}
// The hook runs with the mutex held, so it must not call SetFailingDiskForTests, which takes the
// same lock.
bool DiskFails(const std::filesystem::path& file) {
    std::lock_guard lock(g_failingDiskMutex);
    return FailingDiskSlot() && FailingDiskSlot()(file);
}
}  // namespace

void AtomicFile::SetFailingDiskForTests(FailingDisk fails) {
    std::lock_guard lock(g_failingDiskMutex);
    FailingDiskSlot() = std::move(fails);
}

namespace {
// The variable exists for its initialiser, which registers the action that empties the hook.
[[maybe_unused]] const bool kFailingDiskReset = StaticState::Register(
    "engine::store::AtomicFile::FailingDisk", [] { AtomicFile::SetFailingDiskForTests(nullptr); });
}  // namespace

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& file,
                                               std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = FolderOf(file);
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "." + string.
    std::string name(".");
    // For "save.dat" this gives ".save.dat.tmp-XXXXXX". It sits in the target's folder because
    // rename cannot cross file systems.
    name.append(file.filename().string()).append(TempMarker).append(TempRandom);
    std::string temp = (folder / name).string();
    // mkstemp edits the string in place, so temp afterwards holds the real name used by rename and
    // unlink. The target takes over this file's 0600 mode.
    const int fd = ::mkstemp(temp.data());  // private to the user (0600)
    if (fd < 0) return ErrnoText("cannot create a temporary file in " + folder.string(), errno);

    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        // Saved first, because close and unlink may overwrite errno. The descriptor is still ours
        // here; once fdopen succeeds, fclose closes it.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return ErrnoText("cannot open the temporary file", error);
    }
    // The first failure is kept and the later steps are skipped. The order matters: fflush moves
    // the bytes to the kernel, fsync to the disk, and only then may the rename expose them.
    std::optional<std::string> failure;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        failure = ErrnoText("cannot write " + file.filename().string(), errno);
    if (!failure && std::fflush(stream) != 0)
        failure = ErrnoText("cannot flush " + file.filename().string(), errno);
    if (!failure && ::fsync(::fileno(stream)) != 0)
        failure = ErrnoText("cannot sync " + file.filename().string(), errno);
    if (!failure && DiskFails(file)) failure = ErrnoText("cannot sync " + file.filename().string(), EIO);
    // Runs even after a failure, to release the stream, but does not replace an earlier reason.
    if (std::fclose(stream) != 0 && !failure)
        failure = ErrnoText("cannot close " + file.filename().string(), errno);
    if (!failure && ::rename(temp.c_str(), file.c_str()) != 0)
        failure = ErrnoText("cannot replace " + file.filename().string(), errno);
    if (failure) {
        ::unlink(temp.c_str());
        return failure;
    }
    SyncFolder(folder);
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Rename(const std::filesystem::path& from,
                                              const std::filesystem::path& to) {
    // An existing file at the new path is replaced without notice; KeepAside therefore looks for a
    // free name first.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return ErrnoText("cannot rename " + from.filename().string() + " to " + to.filename().string(),
                         errno);
    SyncFolder(FolderOf(to));
    return std::nullopt;
}

std::optional<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& file,
                                                           std::string_view label) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    // For "save.dat" and label "bad" the stem is "save.dat.bad-<stamp>-", and the loop appends 1,
    // 2 and so on for copies made within the same second.
    const std::string stem = file.filename().string() + "." + std::string(label) + "-" + stamp + "-";
    for (int n = 1; n < 10000; ++n) {
        const auto target = file.parent_path() / (stem + std::to_string(n));
        // lstat, so a dangling link in the way is not taken for a free name.
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0 || errno != ENOENT) continue;
        // Rename returns a reason on failure, so a value here means the file was not moved.
        if (Rename(file, target)) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Remove(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return ErrnoText("cannot delete " + file.filename().string(), errno);
    }
    SyncFolder(FolderOf(file));
    return std::nullopt;
}

bool AtomicFile::IsTemporaryName(const std::string& name) {
    // Five marker characters plus six random ones make 11.
    const std::size_t suffix = TempMarker.size() + TempRandom.size();
    // At least 13 characters are needed: the leading dot, one of the file's own name and the
    // suffix. The six random characters are not examined.
    return name.size() > suffix + 1 && name.front() == '.' &&
           name.compare(name.size() - suffix, TempMarker.size(), TempMarker) == 0;
}

// Call it only while no Replace is working in the folder, since a temporary in use matches the
// same pattern. A folder that cannot be opened is left without an error.
void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    for (const auto& entry : it) {
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && IsTemporaryName(entry.path().filename().string()))
            ::unlink(entry.path().c_str());
    }
}

}  // namespace engine::store
