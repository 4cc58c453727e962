/*
 * Checks which certificates CurlHttpClient accepts, using a real HTTPS server on the loopback
 * address. The fixture writes two self-signed certificates, starts the server with one of them and
 * keeps the other as a stranger. Each case then fetches the same page with a different URL or
 * trusted file, and expects either the page or a connection error with an empty body.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "support/TestCertificate.h"
#include "support/TestEngine.h"

using namespace engine::net;
using testing_support::SelfSignedCertificate;

namespace {

// An HTTPS server on a free loopback port that answers "secret" on /p.
class TlsServer {
public:
    explicit TlsServer(const SelfSignedCertificate& certificate)
        : server_(certificate.certFile.c_str(), certificate.keyFile.c_str()) {
        // Checked first, because a server without a usable certificate would never start running
        // and the wait below would not end.
        if (!server_.is_valid()) throw std::runtime_error("the TLS server cannot use its certificate");
        server_.Get("/p", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        // Binding happens on this thread, so the port is known before the listening thread starts.
        // The constructor then waits until the server runs, so a test can connect as soon as the
        // object exists.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // stop makes the listening call return, and only then can join finish. A thread still joinable
    // at destruction would end the program.
    ~TlsServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(port_) + "/p";
    }

private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = 0;
};

// Polls until the callback has run. The limit of 6 s is longer than both client time-outs, so a
// stalled transfer is normally reported by the client and not by this loop.
HttpResponse Get(const std::string& url, const std::string& caFile) {
    CurlHttpClient client(CurlTimeouts{2, 3}, caFile);
    std::optional<HttpResponse> got;
    HttpRequest request;
    request.url = url;
    client.Start(request, [&](HttpResponse r) { got = std::move(r); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (!got && std::chrono::steady_clock::now() < end) {
        client.Poll();
        // Waits on the client's own connections rather than sleeping for a fixed time, and is
        // skipped once the response has arrived.
        if (!got) client.WaitForActivity(0.05);
    }
    EXPECT_TRUE(got) << url;
    return got.value_or(HttpResponse{});
}

// The order of the members matters: the directory must exist before certificates are written into
// it, and the server needs its certificate. Destruction runs in reverse, so the server stops
// before the files go.
class CurlTlsTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    SelfSignedCertificate server = SelfSignedCertificate::WriteInto(dir.Path(), "tibbelot-test");
    SelfSignedCertificate stranger = SelfSignedCertificate::WriteInto(dir.Path(), "stranger");
    TlsServer https{server};
};

TEST_F(CurlTlsTest, AnUntrustedPeerIsRefusedAndATrustedOneAnswers) {
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
        HttpResult result;
        const char* body;
    };
    // All cases share one running server, so a refused handshake must also leave it able to answer
    // the next case.
    for (const Case& c : {
             Case{"system store", https.Url(), "", HttpResult::ConnectionError, ""},
             Case{"another certificate trusted", https.Url(), stranger.certFile, HttpResult::ConnectionError,
                  ""},
             Case{"its certificate trusted", https.Url(), server.certFile, HttpResult::Success, "secret"},
             Case{"trusted, by host name", https.Url("localhost"), server.certFile, HttpResult::Success,
                  "secret"},
             Case{"trusted file missing", https.Url(), (dir.Path() / "none.pem").string(),
                  HttpResult::ConnectionError, ""},
         }) {
        SCOPED_TRACE(c.name);
        const HttpResponse r = Get(c.url, c.caFile);
        EXPECT_EQ(r.result, c.result) << r.error;
        // The empty body on refusal shows that "secret" never reaches the caller from a peer that
        // failed the check.
        EXPECT_EQ(r.body, c.body);
        if (c.result == HttpResult::ConnectionError) {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

}  // namespace
