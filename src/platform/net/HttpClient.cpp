/*
 * Holds the process's one HTTP client, made on first use and replaceable. It has no lock, so calls
 * belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include "platform/engine/StaticState.h"
#include "platform/net/CurlHttpClient.h"

namespace engine::net {

namespace {
// A function-local static exists from its first use, whatever the order of static initialisation.
std::shared_ptr<IHttpClient>& CurrentClient() {
    static std::shared_ptr<IHttpClient> client;
    return client;
}
[[maybe_unused]] const bool kReset = StaticState::Register("engine::net::HttpClient", &HttpClient::Reset);
}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
    }
    // Reached only by a value outside the enum.
    return "ConnectionError";
}

// Settings are read when the client is made, so changed ones count only after Reset. SetCurrent or
// Reset may destroy the returned client; do not keep the reference.
IHttpClient& HttpClient::Current() {
    auto& client = CurrentClient();
    if (!client) client = std::make_shared<CurlHttpClient>();
    return *client;
}

void HttpClient::SetCurrent(std::shared_ptr<IHttpClient> client) {
    CurrentClient() = std::move(client);
}

void HttpClient::Reset() {
    CurrentClient().reset();
}

}  // namespace engine::net
