#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include "platform/store/ByteResult.h"

namespace engine::store {

// File primitives of the store. A replacement never leaves a half-written file under the target name:
// the bytes go to a temporary file in the same folder, are flushed to the disk, and are renamed over
// the target; the folder is then synced (best effort) so the rename itself survives a power cut.
class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, TooLarge, Error };
    struct ReadOutcome {
        ReadStatus status = ReadStatus::Error;
        Bytes bytes;
        std::string error;
    };

    static ReadOutcome Read(const std::filesystem::path& file, std::size_t maxSize);

    // Returns the reason on failure; the old file (if any) is then untouched.
    static std::optional<std::string> Replace(const std::filesystem::path& file,
                                              std::span<const std::uint8_t> bytes);

    // Returns the reason on failure. No-clobber is the caller's job.
    static std::optional<std::string> Rename(const std::filesystem::path& from,
                                             const std::filesystem::path& to);

    // Removing a missing file succeeds.
    static std::optional<std::string> Remove(const std::filesystem::path& file);

    // Deletes temporary files that a killed process left behind in folder.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder);

    static bool IsTemporaryName(const std::string& name);

    // Renames file to "<name>.<label>-<UTC stamp>-<n>" beside it, never over an earlier copy, so a
    // file the game cannot use is kept as it is. The new path, or nullopt when it could not be moved.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string_view label);

    // Tests stand in a failing disk: while set, a Replace of a file for which it answers true fails
    // as a failed sync does, after the bytes went to the temporary file; the old file stays. Empty: none.
    using FailingDisk = std::function<bool(const std::filesystem::path& file)>;
    static void SetFailingDiskForTests(FailingDisk fails);
};

}  // namespace engine::store
