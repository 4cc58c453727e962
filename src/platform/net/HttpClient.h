#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { GET = 0, POST = 1 };

struct HttpRequest {
    HttpMethod method = HttpMethod::GET;
    std::string url;
    // Sent byte for byte (POST only).
    std::string body;
    // Exactly the headers sent besides those HTTP itself needs (Host, Content-Length): the client adds
    // no Accept, Content-Type or Expect of its own.
    std::vector<std::pair<std::string, std::string>> headers;
};

// Success: a reply with a status below 400. ProtocolError: a reply with an error status.
// ConnectionError: no reply (refused, reset, time-out, bad address, TLS failure).
enum class HttpResult { Success, ConnectionError, ProtocolError };

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;
    std::string body;
    // Empty on success.
    std::string error;
};

const char* ToString(HttpResult result);

// An HTTP client driven by the frame loop: Start only queues the transfer, Poll (once per frame, main
// thread) moves every transfer on and calls the completions of those that ended. A completion is never
// called from inside Start, and every transfer ends with exactly one completion.
class IHttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;
    virtual ~IHttpClient() = default;
    virtual void Start(HttpRequest request, Completion done) = 0;
    virtual void Poll() = 0;
    virtual bool HasPending() const = 0;
    // Blocks up to maxSeconds until a transfer has news (headless runs, whose frames would otherwise
    // outrun the network). Returns at once without transfers.
    virtual void WaitForActivity(double /*maxSeconds*/) {}
};

// The process's client: the one set, else a CurlHttpClient made on first use.
class HttpClient {
public:
    static IHttpClient& Current();
    static void SetCurrent(std::shared_ptr<IHttpClient> client);
    // Drops the current client (its transfers end without completion).
    static void Reset();
};

}  // namespace engine::net
