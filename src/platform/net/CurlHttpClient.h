#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace engine::net {

struct CurlTimeouts {
    double connectSeconds = 10;
    double totalSeconds = 15;
    // "/net/connectTimeoutSeconds" and "/net/timeoutSeconds".
    static CurlTimeouts FromSettings();
};

// HTTP(S) on libcurl's multi interface, without threads of its own. Redirects are followed (http and
// https only), TLS peers and host names are verified, and a time-out ends a transfer as a connection
// error. Loopback addresses never go through a proxy.
class CurlHttpClient : public IHttpClient {
public:
    // caFile: a PEM file of the certificates TLS peers are verified against; empty means the system's
    // store.
    explicit CurlHttpClient(CurlTimeouts timeouts = CurlTimeouts::FromSettings(),
                            std::string caFile = CaFileFromSettings());
    // "/net/caFile", empty when unset.
    static std::string CaFileFromSettings();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Start(HttpRequest request, Completion done) override;
    void Poll() override;
    bool HasPending() const override;
    void WaitForActivity(double maxSeconds) override;

    // A reply longer than this ends the transfer as a connection error.
    static constexpr std::size_t kMaxReplyBytes = 8u << 20;

private:
    struct Transfer;
    CurlTimeouts timeouts_;
    std::string caFile_;
    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> active_;
    // Transfers that could not even be set up; they end at the next Poll.
    std::vector<std::pair<Completion, HttpResponse>> failed_;
};

}  // namespace engine::net
