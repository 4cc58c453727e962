#pragma once
#include <filesystem>
#include <string>

namespace engine::sdk {

// This installation's device id: random, made once and kept in the data folder, so each local data
// folder acts as a device of its own.
class DeviceId {
public:
    static constexpr const char* FileName = "device-id";

    // Reads <dataFolder>/device-id; makes and stores a new id when the file is missing or unreadable
    // (a damaged one is replaced, with a warning). Throws std::runtime_error when it cannot be stored.
    static std::string LoadOrCreate(const std::filesystem::path& dataFolder);
    // 32 lower-case hex digits from the system's random source.
    static std::string Generate();
};

}  // namespace engine::sdk
