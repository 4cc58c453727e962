#pragma once
#include <string>

namespace engine {

// What the device is, for support mails and logs.
class SystemInfo {
public:
    // The machine's product name from the firmware tables, else "Desktop".
    static std::string DeviceModel();
    // Kernel name and release, e.g. "Linux 6.1.0-18-amd64".
    static std::string OperatingSystem();
};

}  // namespace engine
