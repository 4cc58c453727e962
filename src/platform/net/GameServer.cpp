/*
 * Serves scripted HTTP replies so that a client can be run against known answers, delays, hangs
 * and dropped connections. A GameServerScript maps paths to replies, built from defaults and
 * optionally overlaid with JSON. Start binds the address and runs the library's loop on thread_;
 * the library's workers then call Handle, which records the request, copies its scripted reply and
 * acts on it. mutex_ guards the script, the record and stopping_, and stopCv_ wakes waiting
 * handlers. Stop has to wake them before it joins, since the library waits for its workers.
 */
#include "platform/net/GameServer.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <httplib.h>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

namespace engine::net {

namespace {

ScriptedReply JsonReply(const nlohmann::json& body) {
    ScriptedReply r;
    r.body = body.dump();
    return r;
}

// The unsigned char parameter matters: tolower is undefined for negative char values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool IsCredentialHeader(const std::string& name) {
    const std::string n = Lower(name);
    return n == "authorization" || n == "proxy-authorization" || n == "cookie" || n == "set-cookie" ||
           n == "x-api-key";
}

// The port of this end of the connection, or -1 when fd is no IP socket, as with an open file.
// sockaddr_storage has room for both address families.
int LocalPort(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return -1;
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return -1;
}

// Like LocalPort, for the far end; it also gives -1 for a socket that is not connected, such as
// the listening one.
int PeerPort(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return -1;
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return -1;
}

// The HTTP library offers no way to drop a connection unanswered, so find the accepted socket of this
// request among the process's descriptors and shut it down: the library's reply then goes nowhere.
void DropConnection(int localPort, int remotePort) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        // Skips the standard streams, and also "." and "..", for which atoi gives 0.
        if (fd <= 2) continue;
        // Both ports must match in this order. A client in the same process has a socket with the
        // two ports swapped, which is left alone.
        if (LocalPort(fd) == localPort && PeerPort(fd) == remotePort) {
            // Shut down but not closed: the descriptor still belongs to the library, which closes
            // it itself.
            shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    closedir(dir);
}

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

GameServerScript GameServerScript::Default(const std::string& appVersion) {
    GameServerScript s;
    s.replies[kUserStatusPath] = JsonReply({{"is_success", false}});
    s.replies[kVersionPath] = JsonReply({{"androidVersion", appVersion}, {"iosVersion", appVersion}});
    s.replies[kDownloadLinkPath] = JsonReply({{"androidURL", "https://tibbelot.example/download"},
                                              {"iosURL", "https://tibbelot.example/download"}});
    ScriptedReply probe;
    probe.status = 204;
    s.replies[kProbePath] = probe;
    return s;
}

// Each entry is laid over the reply its path already has, so {"/generate_204": {"delayMs": 500}}
// delays the probe but keeps its status 204. A path without a default starts from an empty 200
// reply.
GameServerScript GameServerScript::FromJson(const nlohmann::json& doc, const std::string& appVersion) {
    GameServerScript s = Default(appVersion);
    if (!doc.is_object()) throw std::runtime_error("the server script must be a JSON object of paths");
    for (const auto& [path, entry] : doc.items()) {
        if (path.empty() || path[0] != '/')
            throw std::runtime_error("the script's path \"" + path + "\" must start with /");
        if (!entry.is_object())
            throw std::runtime_error("the script's entry for " + path + " must be an object");
        ScriptedReply r = s.replies.count(path) ? s.replies[path] : ScriptedReply{};
        for (const auto& [key, value] : entry.items()) {
            // A key with a value of the wrong type or range fails its condition and falls through
            // to the final else, the same as an unknown key. Status 600 and a misspelt name are
            // thus both refused.
            if (key == "status" && value.is_number_integer() && value.get<int>() >= 100 &&
                value.get<int>() <= 599)
                r.status = value.get<int>();
            else if (key == "body")
                r.body = value.is_string() ? value.get<std::string>() : value.dump();
            else if (key == "delayMs" && value.is_number_integer() && value.get<int>() >= 0)
                r.delayMs = value.get<int>();
            else if (key == "hang" && value.is_boolean())
                r.hang = value.get<bool>();
            else if (key == "close" && value.is_boolean())
                r.close = value.get<bool>();
            else if (key == "location" && value.is_string() && !value.get<std::string>().empty())
                r.location = value.get<std::string>();
            else
                throw std::runtime_error("the script's entry for " + path + " has an unusable \"" + key +
                                         "\"");
        }
        // Checked after the loop because the two keys depend on each other and the location may be
        // read before the status.
        if (!r.location.empty() && !IsRedirectStatus(r.status))
            throw std::runtime_error("the script's entry for " + path + " has a location but status " +
                                     std::to_string(r.status) + " is no redirect");
        s.replies[path] = r;
    }
    return s;
}

GameServerScript GameServerScript::FromFile(const std::string& path, const std::string& appVersion) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the server script " + path);
    // With exceptions turned off, a syntax error yields a discarded value, so the message can name
    // the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error("the server script " + path + " is not JSON");
    try {
        return FromJson(doc, appVersion);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

GameServer::GameServer(GameServerScript script, LogFn log)
    : log_(std::move(log)), script_(std::move(script)) {}

GameServer::~GameServer() {
    Stop();
}

// server_ being set marks a running server. A failed bind resets it, so Start may be tried again,
// and so it may after Stop.
int GameServer::Start(const std::string& host, int port) {
    if (server_) throw std::runtime_error("the game server already runs");
    server_ = std::make_unique<httplib::Server>();
    // In seconds: limits how long an idle kept-open connection holds a worker thread.
    server_->set_keep_alive_timeout(1);
    // Headers and body go out as separate writes; without this each reply waits for a delayed ACK.
    server_->set_tcp_nodelay(true);
    server_->set_read_timeout(5);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(&req, &res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    host_ = host;
    port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        server_.reset();
        port_ = 0;
        throw std::runtime_error("the game server cannot listen on " + host + ":" + std::to_string(port));
    }
    {
        std::lock_guard lock(mutex_);
        // Left true by an earlier Stop, it would release every hang and delay at once.
        stopping_ = false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Until the library has entered its loop a stop would be lost and the join would wait for ever.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return port_;
}

// The flag is set under the mutex so that a handler between testing it and falling asleep cannot
// miss the wake-up. Hanging handlers are released first, because the join would otherwise wait for
// them for ever. The address, script and recorded requests stay after the stop.
void GameServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string GameServer::HostAndPort() const {
    return host_ + ":" + std::to_string(port_);
}

std::string GameServer::BaseUrl() const {
    return "http://" + HostAndPort();
}

// Affects requests looked up from now on; a handler already waiting works from its own copy of the
// reply.
void GameServer::SetScript(GameServerScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

// Returns a copy, since handlers may append while the caller reads.
std::vector<LoggedRequest> GameServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The headers become a JSON object, so of several with the same name only the last is shown.
// Dumping the body as a JSON string escapes line breaks, which keeps the log to one line, and
// invalid UTF-8 is replaced instead of throwing. Masking affects this text only; the LoggedRequest
// keeps the real values.
std::string GameServer::FormatLogLine(const LoggedRequest& r) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : r.headers) headers[name] = IsCredentialHeader(name) ? "***" : value;
    return "gameserver: " + r.method + " " + r.path + " headers " + headers.dump() + " body " +
           nlohmann::json(r.body).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Runs on the library's worker threads, several at a time. The pointers must be an
// httplib::Request and httplib::Response; passing them as void keeps those types out of the
// header.
void GameServer::Handle(const void* request, void* response) {
    const auto& req = *static_cast<const httplib::Request*>(request);
    auto& res = *static_cast<httplib::Response*>(response);
    LoggedRequest logged{req.method, req.path, {}, req.body};
    for (const auto& [name, value] : req.headers) {
        // The library adds these bookkeeping entries of its own.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
            continue;
        logged.headers.emplace_back(name, value);
    }
    ScriptedReply reply;
    bool known = false;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the lookup and any waiting, so Requests also shows unknown paths and
        // requests that are still hanging.
        requests_.push_back(logged);
        if (auto it = script_.replies.find(req.path); it != script_.replies.end()) {
            reply = it->second;
            known = true;
        }
    }
    // Called without the mutex, so the log function may itself call Requests or SetScript. It can
    // be entered from several threads at once.
    if (log_) log_(FormatLogLine(logged));
    if (!known) {
        res.status = 404;
        return;
    }
    std::unique_lock lock(mutex_);
    // A hang wins over delay and close. The wait gives up the mutex while it sleeps, so other
    // requests are served meanwhile.
    if (reply.hang) {
        stopCv_.wait(lock, [this] { return stopping_; });
        DropConnection(req.local_port, req.remote_port);
        return;
    }
    // A stop cuts the delay short and the reply then goes on as scripted. The delay also applies
    // to a close: 200 ms with close set drops the connection after 200 ms.
    if (reply.delayMs > 0)
        stopCv_.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping_; });
    lock.unlock();
    if (reply.close) {
        DropConnection(req.local_port, req.remote_port);
        return;
    }
    res.status = reply.status;
    if (!reply.location.empty()) res.set_header("Location", reply.location);
    if (!reply.body.empty()) res.set_content(reply.body, "application/json");
}

}  // namespace engine::net
