#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace engine::net {

// How the stand-in answers one path.
struct ScriptedReply {
    int status = 200;
    std::string body;
    // Waited before answering (real time).
    int delayMs = 0;
    // Keeps the connection open without answering until the server stops.
    bool hang = false;
    // Closes the connection without any reply.
    bool close = false;
    // Sent as the Location header: with a status of 301, 302, 303, 307 or 308 the reply is a redirect.
    std::string location;
};

// The stand-in's replies by path. Paths the script leaves out keep the default reply.
struct GameServerScript {
    static constexpr const char* kUserStatusPath = "/tibbelot/check-user-status";
    static constexpr const char* kVersionPath = "/tibbelot/check-version";
    static constexpr const char* kDownloadLinkPath = "/tibbelot/get-download-link";
    static constexpr const char* kProbePath = "/generate_204";

    std::map<std::string, ScriptedReply> replies;

    // A normal user, `appVersion` as the current version, a download page, and 204 on the probe.
    static GameServerScript Default(const std::string& appVersion);
    // {"<path>": {"status": 200, "body": <text, or JSON sent as its text>, "delayMs": 0, "hang": false,
    // "close": false, "location": "<URL>"}, ...} over the defaults; a location needs a redirect status.
    // Throws std::runtime_error naming what is wrong.
    static GameServerScript FromJson(const nlohmann::json& doc, const std::string& appVersion);
    static GameServerScript FromFile(const std::string& path, const std::string& appVersion);
};

struct LoggedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// The stand-in game server: the three game-server endpoints and the connectivity probe over plain
// HTTP, answered from a script, on threads of its own. Every request is recorded and, with a log
// function, logged as one line (credential headers shown as "***").
class GameServer {
public:
    using LogFn = std::function<void(const std::string& line)>;
    explicit GameServer(GameServerScript script, LogFn log = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds host:port (0 picks a free port) and starts serving. Returns the port; throws
    // std::runtime_error when the address cannot be bound.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    // Releases hanging and delayed requests, then stops serving. Safe to call twice.
    void Stop();

    int Port() const { return port_; }
    // "127.0.0.1:PORT" and "http://127.0.0.1:PORT".
    std::string HostAndPort() const;
    std::string BaseUrl() const;

    void SetScript(GameServerScript script);
    std::vector<LoggedRequest> Requests() const;

    static std::string FormatLogLine(const LoggedRequest& request);

private:
    void Handle(const void* request, void* response);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    LogFn log_;
    std::string host_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    GameServerScript script_;
    std::vector<LoggedRequest> requests_;
};

}  // namespace engine::net
