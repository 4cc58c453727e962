#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/localization/Languages.h"

namespace app {

struct Options {
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::string> screenshot;
    // Scripted input at given frames (see Replay).
    std::optional<std::string> replay;
    int windowWidth = 540;
    int windowHeight = 960;
    bool help = false;
    // The display language for this run.
    std::optional<Localization::Languages> language;
};

// Bad input: the message says what was wrong; main prints it with the usage and exits 2.
struct CommandLineError {
    std::string message;
};

struct ParseResult {
    std::optional<Options> options;
    std::optional<CommandLineError> error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
