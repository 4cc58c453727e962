/*
 * Reads the installation's id from its file, or makes and stores a new one. LoadOrCreate checks
 * what it read with IsWellFormed; unusable content is moved aside first, and then, as with a
 * missing file, Generate supplies a new id that is written before it is returned. Failures that
 * would leave the id unknown or unsaved are thrown as DeviceIdError.
 */
#include "platform/sdk/DeviceId.h"

#include <openssl/rand.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine::sdk {

namespace {
// Counted in hex digits; Generate draws half as many random bytes, 16.
constexpr std::size_t kIdLength = 32;

}  // namespace

// The match is strict: upper-case digits, spaces or a trailing newline make the text invalid.
bool DeviceId::IsWellFormed(const std::string& text) {
    return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string DeviceId::Generate() {
    unsigned char bytes[kIdLength / 2];
    // RAND_bytes returns 1 on success alone; on any other result the buffer must not be used, so
    // no id is made.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw DeviceIdError("no random source for the device id");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first, so the byte 0xa7 becomes "a7".
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0xf]);
    }
    return id;
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& dataFolder) {
    const auto file = dataFolder / FileName;
    // The cap of 4096 bytes leaves ample room for an id while keeping a huge file from being
    // loaded whole.
    auto read = store::AtomicFile::Read(file, 4096);
    switch (read.status) {
        case store::AtomicFile::ReadStatus::Ok: {
            std::string id = store::ToText(read.bytes);
            if (IsWellFormed(id)) return id;
            // The old file has to be out of the way before Replace runs below, or its content
            // would be lost; if it cannot be moved, nothing is written.
            auto aside = store::AtomicFile::KeepAside(file, "invalid");
            if (!aside)
                throw DeviceIdError("the device id file " + file.string() +
                                    " is not a device id and cannot be moved aside");
            Debug::LogWarning("The device id file " + file.string() +
                              " does not hold a device id; kept it as " + aside->filename().string() +
                              " and made a new device id");
            break;
        }
        case store::AtomicFile::ReadStatus::TooLarge: {
            auto aside = store::AtomicFile::KeepAside(file, "invalid");
            if (!aside)
                throw DeviceIdError("the device id file " + file.string() +
                                    " is not a device id and cannot be moved aside");
            Debug::LogWarning("The device id file " + file.string() +
                              " is far too large for a device id; kept it as " + aside->filename().string() +
                              " and made a new device id");
            break;
        }
        case store::AtomicFile::ReadStatus::Error:
            // Replacing a file we cannot read would lose the player it names.
            throw DeviceIdError("cannot read the device id file " + file.string() + " (" + read.error + ")");
        case store::AtomicFile::ReadStatus::Missing:
            break;
    }
    std::error_code ec;
    // The error code is not examined: without the folder, the write below fails and reports the
    // reason.
    std::filesystem::create_directories(dataFolder, ec);
    std::string id = Generate();
    // An id that was not stored is never returned, since the next start would make a different
    // one.
    if (auto error = store::AtomicFile::Replace(file, store::AsBytes(id)))
        throw DeviceIdError("cannot store the device id in " + file.string() + ": " + *error);
    return id;
}

}  // namespace engine::sdk
