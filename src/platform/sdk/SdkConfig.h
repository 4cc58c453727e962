#pragma once
#include <string>

namespace engine::sdk {

enum class ZoneType { Sandbox, Live };
enum class ThemeType { Light, Dark };
enum class LogLevel { Verbose, Debug, Info, Warning, Error, None };

// What the game hands the platform before set-up. The certification key is a secret: never logged.
struct SdkConfig {
    ZoneType zone = ZoneType::Sandbox;
    ThemeType theme = ThemeType::Light;
    std::string certKey;
    LogLevel coreLogLevel = LogLevel::Warning;
    LogLevel serviceLogLevel = LogLevel::Warning;
};

}  // namespace engine::sdk
