/*
 * Describes the machine by a sysfs file and the uname call, each with a fixed fallback text when
 * the system gives no answer.
 */
#include "platform/device/SystemInfo.h"

#include <sys/utsname.h>

#include <fstream>

namespace engine {
namespace {

std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    // Blank text has to leave here, since substr throws when its start is npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::string SystemInfo::DeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    // A file that cannot be opened leaves the name empty, which selects the fallback below.
    if (in) std::getline(in, name);
    name = Trimmed(std::move(name));
    return name.empty() ? "Desktop" : name;
}

std::string SystemInfo::OperatingSystem() {
    utsname info{};
    if (::uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

}  // namespace engine
