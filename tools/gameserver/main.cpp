// The stand-in game server as a program: serves the game-server endpoints and the connectivity probe
// from a script until it is interrupted, logging every request on stdout.
//
// usage: tibbelot_gameserver [--host HOST] [--port PORT] [--script FILE] [--app-version X.Y.Z]
// Prints "listening on http://HOST:PORT" once it serves (port 0, the default, picks a free one).
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include "platform/net/GameServer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

int Usage(const std::string& why) {
    std::cerr
        << "tibbelot_gameserver: " << why
        << "\nusage: tibbelot_gameserver [--host HOST] [--port PORT] [--script FILE] [--app-version X.Y.Z]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string scriptFile;
    std::string appVersion = TIBBELOT_VERSION;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            char* end = nullptr;
            long p = std::strtol(value.c_str(), &end, 10);
            if (!end || *end || p < 0 || p > 65535) return Usage("unusable port " + value);
            port = static_cast<int>(p);
        } else if (arg == "--script") {
            scriptFile = value;
        } else if (arg == "--app-version") {
            appVersion = value;
        } else {
            return Usage("unknown option " + arg);
        }
    }
    try {
        auto script = scriptFile.empty() ? engine::net::GameServerScript::Default(appVersion)
                                         : engine::net::GameServerScript::FromFile(scriptFile, appVersion);
        std::mutex outMutex;
        engine::net::GameServer server(std::move(script), [&outMutex](const std::string& line) {
            std::lock_guard lock(outMutex);
            std::cout << line << std::endl;
        });
        server.Start(host, port);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        {
            std::lock_guard lock(outMutex);
            std::cout << "listening on " << server.BaseUrl() << std::endl;
        }
        while (!g_stop) pause();
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "tibbelot_gameserver: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
