#include "platform/sdk/DeviceId.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine::sdk {

namespace {
constexpr std::size_t kMaxIdLength = 128;

bool IsValid(const std::string& id) {
    return !id.empty() && id.size() <= kMaxIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}
}  // namespace

std::string DeviceId::Generate() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random source for the device id");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0xf]);
    }
    return id;
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& dataFolder) {
    const auto file = dataFolder / FileName;
    auto read = store::AtomicFile::Read(file, kMaxIdLength + 16);
    if (read.status == store::AtomicFile::ReadStatus::Ok) {
        std::string id = store::ToText(read.bytes);
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (IsValid(id)) return id;
        Debug::LogWarning("The device id in " + file.string() +
                          " is damaged; this folder becomes a new device");
    } else if (read.status != store::AtomicFile::ReadStatus::Missing) {
        Debug::LogWarning("Cannot read " + file.string() + " (" + read.error +
                          "); this folder becomes a new device");
    }
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    std::string id = Generate();
    if (auto error = store::AtomicFile::Replace(file, store::AsBytes(id)))
        throw std::runtime_error("cannot store the device id in " + file.string() + ": " + *error);
    return id;
}

}  // namespace engine::sdk
