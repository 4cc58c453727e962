#pragma once
#include <filesystem>
#include <string>

namespace engine::net {
class GameServer;
}

namespace testing_support {

struct RunResult {
    int code;  // the exit code (128 + the signal when one ended it), -1 when it could not be run
    std::string err;
};

struct RunSetup {
    std::string env;  // extra "NAME=value ..." assignments
    std::string cwd;  // the folder to run in; empty: this one
};

// Runs the real program, headless or not as the arguments say, and collects its exit code and stderr.
// Every run gets a platform database of its own, so runs never share state with the player's or
// each other's.
RunResult RunProgram(const std::string& args, const RunSetup& setup = {});

// Writes folder/settings.json pointing the game's server and connectivity checks at a started stand-in
// server, and returns its path, for --settings.
std::string ServerSettingsFile(const std::string& folder, const engine::net::GameServer& server);

// A replay the game ships (replays/<file> beside the assets), for the tests that run it.
std::filesystem::path ShippedReplay(const std::string& file);
// screenshots/replay/ of the build folder, made if missing: replays' pictures stay there for a person to
// look at.
std::filesystem::path ReplayScreenshots();

}  // namespace testing_support
