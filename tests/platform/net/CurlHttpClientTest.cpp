/*
 * Runs CurlHttpClient against a scripted GameServer on the loopback address and checks both what
 * the caller gets back and what the server received. A test serves a script, builds a request
 * against the server's base address and passes it to Send, which starts the transfer and polls
 * until the callback has stored a response. Completion is therefore driven entirely by Poll on the
 * test's own thread. The last two tests need no transfer: they check script parsing and the log
 * line format directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/GameServer.h"

using namespace engine::net;

namespace {

// Polls like the frame loop does until the transfer ends; returns the polls it took.
int PollUntilDone(CurlHttpClient& client, const std::optional<HttpResponse>& got, double maxSeconds = 5) {
    // A steady clock keeps the limit unaffected by changes to the system time. When the limit
    // passes, the loop simply ends with got still empty, and the caller has to check for that.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    int polls = 0;
    while (!got && std::chrono::steady_clock::now() < end) {
        client.Poll();
        ++polls;
        // Skipped once the response is there, so a finished transfer does not cost another sleep.
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return polls;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so tests do not collide on a fixed one. BaseUrl
    // gives the address actually in use, which is why requests are built only after Serve.
    void Serve(GameServerScript script) {
        server = std::make_unique<GameServer>(std::move(script));
        server->Start("127.0.0.1", 0);
    }
    // Uses a new client for each request, so no connection or setting carries over between calls.
    // The callback writes into a local variable, which works because Send polls to the end before
    // it returns.
    HttpResponse Send(HttpRequest request, CurlTimeouts timeouts = {2, 3}) {
        CurlHttpClient client(timeouts);
        std::optional<HttpResponse> got;
        client.Start(std::move(request), [&](HttpResponse r) { got = std::move(r); });
        EXPECT_FALSE(got) << "no completion inside Start";
        // Waits two seconds longer than the client's own total time-out, so that the client gets
        // the chance to report the time-out itself before the test gives up.
        PollUntilDone(client, got, timeouts.totalSeconds + 2);
        EXPECT_TRUE(got);
        // Returns a default response when nothing arrived, so the caller's checks fail normally
        // instead of reading an empty optional.
        return got.value_or(HttpResponse{});
    }
    HttpRequest Post(const std::string& path, std::string body = "{}") {
        HttpRequest r;
        r.method = HttpMethod::POST;
        r.url = server->BaseUrl() + path;
        r.body = std::move(body);
        return r;
    }
    std::unique_ptr<GameServer> server;
};

TEST_F(CurlHttpClientTest, PostSendsExactBytesAndOnlyTheAskedHeaders) {
    Serve(GameServerScript::Default("1.2.3"));
    // Mixes multi-byte UTF-8 with a JSON escape. The doubled backslash puts the six characters of
    // the escape into the body, not a zero byte, so any re-encoding or unescaping on the way would
    // change what the server logs.
    const std::string body = "{\"user_id\":\"42\",\"note\":\"ÅÄÖ 한글 \\u0000 🐣\"}";
    auto request = Post(GameServerScript::kVersionPath, body);
    request.headers = {{"Content-Type", "application/json"}, {"X-Custom", "yes"}};
    auto r = Send(request);
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"androidVersion\":\"1.2.3\",\"iosVersion\":\"1.2.3\"}");

    Send(Post(GameServerScript::kUserStatusPath, "x"));  // no headers at all
    auto requests = server->Requests();
    // Has to be an ASSERT, because the lines below index both requests.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, GameServerScript::kVersionPath);
    EXPECT_EQ(requests[0].body, body);
    // Copied into a map for lookup by name. The subscript yields an empty string for a header that
    // is absent, so the comparison fails with a readable message.
    std::map<std::string, std::string> h0(requests[0].headers.begin(), requests[0].headers.end());
    EXPECT_EQ(h0["Content-Type"], "application/json");
    EXPECT_EQ(h0["X-Custom"], "yes");
    EXPECT_FALSE(h0.count("Accept"));
    // libcurl by itself adds Accept to requests and a form Content-Type to a POST, and may add
    // Expect for larger bodies. These checks hold the client to suppressing them when the caller
    // did not ask for them.
    std::map<std::string, std::string> h1(requests[1].headers.begin(), requests[1].headers.end());
    EXPECT_FALSE(h1.count("Content-Type"));
    EXPECT_FALSE(h1.count("Accept"));
    EXPECT_FALSE(h1.count("Expect"));
    EXPECT_EQ(requests[1].body, "x");
}

TEST_F(CurlHttpClientTest, ServerFaultsEndAsTheRightResult) {
    struct Case {
        const char* name;
        const char* script;
        HttpResult result;
        long status;
    };
    // ProtocolError means that an HTTP answer came back with an error status, which is kept in the
    // response. ConnectionError means that no usable answer came, so the status stays 0.
    const std::vector<Case> cases = {
        {"error status", R"({"/p": {"status": 500, "body": "bad"}})", HttpResult::ProtocolError, 500},
        {"empty 200", R"({"/p": {"status": 200}})", HttpResult::Success, 200},
        {"delayed", R"({"/p": {"delayMs": 100, "body": "late"}})", HttpResult::Success, 200},
        {"closed", R"({"/p": {"close": true}})", HttpResult::ConnectionError, 0},
        {"silent", R"({"/p": {"hang": true}})", HttpResult::ConnectionError, 0},
        {"unknown path", R"({})", HttpResult::ProtocolError, 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(GameServerScript::FromJson(nlohmann::json::parse(c.script), "1.0.0"));
        const auto start = std::chrono::steady_clock::now();
        // Both time-outs are longer than the scripted delay of 100 ms, so "delayed" still
        // succeeds, and both are well below the 2 s limit checked below. Send would go on polling
        // for at least 2.4 s, so a client that ignored its time-out would exceed that limit.
        auto r = Send(Post("/p"), {0.5, 0.4});
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.status, c.status);
        if (c.result == HttpResult::ConnectionError) {
            EXPECT_FALSE(r.error.empty());
        }
        EXPECT_LT(took, 2.0) << "the total time-out ends a silent server";
        server->Stop();
    }
}

TEST_F(CurlHttpClientTest, RefusedAndUnbuildableRequestsFailOnALaterPoll) {
    Serve(GameServerScript::Default("1.0.0"));
    // The address is taken while the server runs; stopping it then leaves a well-formed URL with
    // no listener behind it.
    const std::string deadUrl = server->BaseUrl() + "/x";
    server->Stop();
    // One URL fails at connecting, one has an unsupported scheme and one has no host. Send also
    // checks that none of them completes inside Start, so callers can rely on the callback coming
    // from a later Poll.
    for (const std::string& url : {deadUrl, std::string("notascheme://host/x"), std::string("http://")}) {
        SCOPED_TRACE(url);
        HttpRequest r;
        r.url = url;
        auto got = Send(r, {0.5, 1});
        EXPECT_EQ(got.result, HttpResult::ConnectionError);
        EXPECT_TRUE(got.body.empty());
    }
}

// The stand-in redirects /from to the script's location; the client follows web addresses only.
TEST_F(CurlHttpClientTest, RedirectsToWebAddressesAreFollowedAndOthersRefused) {
    struct Case {
        int status;
        std::string location;  // "@" stands for the server's own base address
        HttpResult result;
        std::string targetMethod;  // how the redirected request reached the target, "" when it did not
    };
    // After a 301 or 302 the client repeats a POST as a GET without the body, while a 307 repeats
    // it unchanged.
    const std::vector<Case> cases = {
        {301, "@/to", HttpResult::Success, "GET"},
        {302, "@/to", HttpResult::Success, "GET"},
        {307, "@/to", HttpResult::Success, "POST"},        // keeps the method and the body
        {302, "/to", HttpResult::Success, "GET"},          // relative to the request
        {302, "@/from", HttpResult::ConnectionError, ""},  // a loop ends
        {302, "ftp://127.0.0.1:1/to", HttpResult::ConnectionError, ""},
        {301, "file:///etc/hostname", HttpResult::ConnectionError, ""},
        {307, "gopher://127.0.0.1:1/to", HttpResult::ConnectionError, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " to " + c.location);
        // The server starts with a default script because its port is known only once it runs, and
        // the redirect script needs that port.
        Serve(GameServerScript::Default("1.0.0"));
        std::string location = c.location;
        // For example "@/to" becomes the base address followed by /to. A location without the mark
        // is sent exactly as written.
        if (location[0] == '@') location = server->BaseUrl() + location.substr(1);
        // In nlohmann's initializer lists, a list made up of pairs that begin with a string
        // becomes an object, so these nested braces build one object per path.
        server->SetScript(GameServerScript::FromJson(
            nlohmann::json{{"/from", {{"status", c.status}, {"location", location}}},
                           {"/to", {{"status", 200}, {"body", "arrived"}}}},
            "1.0.0"));
        auto r = Send(Post("/from", "payload"));
        EXPECT_EQ(r.result, c.result) << r.error;
        // On a refused redirect the caller must get an empty body, not whatever the redirect
        // answer contained.
        EXPECT_EQ(r.body, c.result == HttpResult::Success ? "arrived" : "");
        std::string targetMethod, targetBody;
        // Both strings stay empty if /to was never requested, which is how the refused cases show
        // that the client did not reach the target.
        for (const auto& logged : server->Requests())
            if (logged.path == "/to") {
                targetMethod = logged.method;
                targetBody = logged.body;
            }
        EXPECT_EQ(targetMethod, c.targetMethod);
        if (c.targetMethod == "POST") {
            EXPECT_EQ(targetBody, "payload");
        }
        server->Stop();
    }
}

TEST_F(CurlHttpClientTest, ScriptsRejectUnusableEntries) {
    // Each text is valid JSON with one flaw as a script: an array at the top, a path without a
    // leading slash, a status given as text, an unknown key, a negative delay, a location without
    // a redirect status, and a location that is a number.
    for (const char* bad :
         {R"([1])", R"({"p": {}})", R"({"/p": {"status": "x"}})", R"({"/p": {"colour": 1}})",
          R"({"/p": {"delayMs": -1}})", R"({"/p": {"location": "http://x/"}})",
          R"({"/p": {"status": 302, "location": 7}})"}) {
        SCOPED_TRACE(bad);
        // nlohmann's own exceptions do not derive from std::runtime_error, so this passes only if
        // FromJson reports the problem itself and does not let a library type error escape.
        EXPECT_THROW(GameServerScript::FromJson(nlohmann::json::parse(bad), "1.0.0"), std::runtime_error);
    }
}

TEST_F(CurlHttpClientTest, LogLinesHideCredentialHeaders) {
    LoggedRequest r{"POST", "/p", {{"Authorization", "Bearer secret-token"}, {"X-Trace", "7"}}, "{}"};
    const std::string line = GameServer::FormatLogLine(r);
    EXPECT_EQ(line.find("secret-token"), std::string::npos);
    // An ordinary header must still appear with its value, so leaving out all headers would not
    // pass.
    EXPECT_NE(line.find("\"X-Trace\":\"7\""), std::string::npos);
}

}  // namespace
