/*
 * Runs the real program through a shell and hands back its exit code and stderr text, and prepares
 * the settings file and paths such runs use. The shell leaves both results as files in a temporary
 * folder, because the pipeline's own status is that of cat, not of the program.
 */
#include "ProgramRunner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/net/GameServer.h"
#include "support/TestEngine.h"

namespace testing_support {

RunResult RunProgram(const std::string& args, const RunSetup& setup) {
    TempDir runDir;
    const std::string errFile = runDir.Str() + "/err.txt", codeFile = runDir.Str() + "/code.txt";
    std::string cmd;
    // When this cd fails, && skips the program, no code file is written and the result is -1.
    if (!setup.cwd.empty()) cmd += "cd '" + setup.cwd + "' && ";
    // stderr goes through a pipe, so limits set on the program (a file size limit) do not apply to it.
    cmd += "{ TIBBELOT_PLATFORM_DB=" + runDir.Str() + "/platform.sqlite SDL_AUDIODRIVER=dummy " + setup.env +
           " " + std::string(TIBBELOT_BINARY) + " " + args + "; echo $? >" + codeFile +
           "; } 2>&1 >/dev/null | cat >" + errFile;
    const int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), {});
    int code = -1;
    // The status here is the shell's, so the program's code comes from the file; a failed read may
    // have stored 0, which would pass for success, hence the reset to -1.
    if (std::ifstream codeIn(codeFile); WIFEXITED(status) && !(codeIn >> code)) code = -1;
    return {code, err};
}

std::string ServerSettingsFile(const std::string& folder, const engine::net::GameServer& server) {
    const std::string file = folder + "/settings.json";
    std::ofstream(file) << nlohmann::json{{"server", {{"baseUrl", server.BaseUrl()}}},
                                          {"net", {{"connectivityHost", server.HostAndPort()}}}}
                               .dump();
    return file;
}

std::filesystem::path ShippedReplay(const std::string& file) {
    return std::filesystem::path(TIBBELOT_DEFAULT_ASSETS_DIR).parent_path() / "replays" / file;
}

std::filesystem::path ReplayScreenshots() {
    const std::filesystem::path shots = std::filesystem::absolute("screenshots/replay");
    std::filesystem::create_directories(shots);
    return shots;
}

}  // namespace testing_support
