#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <httplib.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "support/TestEngine.h"

using namespace engine::net;

namespace {

// A key and a self-signed certificate for 127.0.0.1, written as PEM files into a folder.
struct SelfSignedCertificate {
    std::string certFile, keyFile;

    static SelfSignedCertificate WriteInto(const std::filesystem::path& dir, const std::string& commonName) {
        SelfSignedCertificate out{(dir / (commonName + "-cert.pem")).string(),
                                  (dir / (commonName + "-key.pem")).string()};
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        if (!key || !cert) throw std::runtime_error("cannot make a test key");
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            if (!ext) throw std::runtime_error("cannot make a certificate extension");
            X509_add_ext(cert.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("cannot sign");
        std::FILE* c = std::fopen(out.certFile.c_str(), "w");
        std::FILE* k = std::fopen(out.keyFile.c_str(), "w");
        const bool written = c && k && PEM_write_X509(c, cert.get()) &&
                             PEM_write_PrivateKey(k, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        if (c) std::fclose(c);
        if (k) std::fclose(k);
        if (!written) throw std::runtime_error("cannot write the test certificate");
        return out;
    }
};

// An HTTPS server on a free loopback port that answers "secret" on /p.
class TlsServer {
public:
    explicit TlsServer(const SelfSignedCertificate& certificate)
        : server_(certificate.certFile.c_str(), certificate.keyFile.c_str()) {
        if (!server_.is_valid()) throw std::runtime_error("the TLS server cannot use its certificate");
        server_.Get("/p", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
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

HttpResponse Get(const std::string& url, const std::string& caFile) {
    CurlHttpClient client(CurlTimeouts{2, 3}, caFile);
    std::optional<HttpResponse> got;
    HttpRequest request;
    request.url = url;
    client.Start(request, [&](HttpResponse r) { got = std::move(r); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (!got && std::chrono::steady_clock::now() < end) {
        client.Poll();
        if (!got) client.WaitForActivity(0.05);
    }
    EXPECT_TRUE(got) << url;
    return got.value_or(HttpResponse{});
}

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
        EXPECT_EQ(r.body, c.body);
        if (c.result == HttpResult::ConnectionError) {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

}  // namespace
