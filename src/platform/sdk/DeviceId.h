#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine::sdk {

// The device id file cannot be read or stored: a fault of this machine, not of the network.
class DeviceIdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// This installation's device id: random, made once and kept in the data folder, so each local data
// folder acts as a device of its own.
class DeviceId {
public:
    static constexpr const char* FileName = "device-id";

    // Reads <dataFolder>/device-id. A missing file gets a new id. A file that holds anything but an id
    // as Generate makes it (flipped, cut short, edited) is renamed to "device-id.invalid-<stamp>-<n>",
    // logged, and replaced by a new id, so the player it named can still be found. Throws DeviceIdError
    // when the file cannot be read (a folder, no permission) or the new id cannot be stored.
    static std::string LoadOrCreate(const std::filesystem::path& dataFolder);
    // 32 lower-case hex digits from the system's random source.
    static std::string Generate();
    // Whether text is an id in the form Generate makes.
    static bool IsWellFormed(const std::string& text);
};

}  // namespace engine::sdk
