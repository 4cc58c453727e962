/*
 * Drives the network side of the boot against a scripted HTTP client, a fake clock and recorded
 * popups, so no real server is contacted. The tests follow a request from the queue, which starts
 * transfers on later frames, to the text its callback receives, and from there to the permission
 * grade, the version check with its retries, the update popup and the download link. The last
 * tests cover the reachability probe. Waits are simulated by running frames, at 60 to the second,
 * and the fake clock moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Services.h"
#include "core/boot/InternetChecker.h"
#include "core/boot/NetworkHandler.h"
#include "core/boot/NetworkLoadManager.h"
#include "core/boot/QLNetRequest.h"
#include "core/boot/ServerAddress.h"
#include "core/boot/UserPermissionManager.h"
#include "core/boot/VersionCheckManager.h"
#include "core/services/IGenericPopups.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "support/FakeHttpClient.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::FakeHttpClient;
using testing_support::TestEngine;

namespace {

constexpr const char* kBase = "http://server.test";

// Keeps the settings of each yes popup, so a test can inspect them and call yesAction as a tap
// would. Loading popups are only counted, and toasts are ignored. It is registered by address, so
// it has to outlive the code that uses it.
struct RecordingPopups : core::IGenericPopups {
    std::vector<core::YesSetting> yesNo;
    int loadingShown = 0;
    int loadingClosed = 0;
    void ShowYes(core::YesSetting s) override { yesNo.push_back(std::move(s)); }
    void ShowLoading(const core::LoadingSetting&) override { ++loadingShown; }
    void CloseLoading() override { ++loadingClosed; }
    void ShowToast(const std::string&, bool, UIAudioType, bool) override {}
};

class GameServerChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        boot::ServerAddress::SetStandIn(kBase, "probe.test");
        net::HttpClient::SetCurrent(client);
        core::Services::Register<core::IGenericPopups>(&popups);
        clock = std::make_shared<FakeClock>(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc));
        Clock::SetSource(clock);
        // The version belongs to the whole process, and several tests change it; TearDown puts
        // this value back.
        savedVersion = Application::Version();
    }
    void TearDown() override {
        Clock::ResetSource();
        Application::SetVersion(savedVersion);
    }
    // Serves the version path with this body; every other path answers an empty 200.
    void ServeVersion(std::optional<std::string> body) {
        // The body is captured by value because the script runs on later frames, long after this
        // helper has returned.
        client->script = [body](const net::HttpRequest& r) -> std::optional<FakeHttpClient::Reply> {
            if (r.url.ends_with(NetworkLoadManager::API_CheckVersion)) {
                // No reply at all stands for a silent server, which differs from an empty 200: the
                // request stays open and the caller has to time out.
                if (!body) return std::nullopt;
                return FakeHttpClient::Ok(*body);
            }
            return FakeHttpClient::Ok("");
        };
    }
    // Runs boot step 4 until it is done or the popup is shown.
    VersionCheckManager* RunVersionStep() {
        auto* v = VersionCheckManager::Instance();
        v->StartProcess();
        // 3000 frames are 50 s, which is longer than the roughly 26 s the step takes when no
        // answer comes, so it can finish even in that case.
        engine.RunUntil([&] { return v->IsInitialized() || !popups.yesNo.empty(); }, 3000);
        return v;
    }

    TestEngine engine;
    std::shared_ptr<FakeHttpClient> client = std::make_shared<FakeHttpClient>();
    RecordingPopups popups;
    std::shared_ptr<FakeClock> clock;
    std::string savedVersion;
};

// ---- the queue ----

TEST_F(GameServerChecksTest, RequestsQueuedInOneFrameStartInConsecutiveFramesInOrder) {
    client->script = [](const net::HttpRequest&) { return FakeHttpClient::Ok("{}"); };
    std::vector<std::string> replies;
    // The path is captured by value, since the loop variable is gone by the time the callbacks
    // run.
    for (const char* path : {"/a", "/b", "/c"})
        QLNetRequest::Request(std::string(kBase) + path, "{}",
                              [&, path](const std::string&) { replies.push_back(path); });
    EXPECT_TRUE(client->started.empty()) << "nothing starts inside Enqueue";
    engine.RunFrames(6);
    ASSERT_EQ(client->started.size(), 3u);
    EXPECT_EQ(client->started[0].request.url, std::string(kBase) + "/a");
    EXPECT_EQ(client->started[1].request.url, std::string(kBase) + "/b");
    EXPECT_EQ(client->started[2].request.url, std::string(kBase) + "/c");
    // The queue starts one transfer per frame, so the second and third requests follow exactly one
    // frame apart even though all three were queued together.
    EXPECT_EQ(client->started[1].frame, client->started[0].frame + 1);
    EXPECT_EQ(client->started[2].frame, client->started[1].frame + 1);
    EXPECT_EQ(replies, (std::vector<std::string>{"/a", "/b", "/c"}));
}

TEST_F(GameServerChecksTest, RepliesBecomeTheCallbackText) {
    struct Case {
        const char* name;
        FakeHttpClient::Reply reply;
        std::string expected;
        const char* warning;
    };
    const std::string url = std::string(kBase) + "/x";
    // The body reaches the callback whatever the status, so a 503 with text still delivers it.
    // Only an empty success is replaced by a message with the URL; an empty error or a refused
    // connection gives an empty text, and the warning tells which of the two it was.
    const std::vector<Case> cases = {
        {"body", FakeHttpClient::Ok("{\"k\":1}"), "{\"k\":1}", nullptr},
        {"empty 200", FakeHttpClient::Ok(""), url + " : ResponseData Null Or Empty", nullptr},
        {"empty 500", FakeHttpClient::Status(500), "", "www.result is error : ProtocolError"},
        {"error body", FakeHttpClient::Status(503, "{\"is_success\":true}"), "{\"is_success\":true}",
         "www.result is error : ProtocolError"},
        {"refused", FakeHttpClient::Refused(), "", "www.result is error : ConnectionError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->script = [&](const net::HttpRequest&) { return c.reply; };
        ScopedLogCapture log;
        // An optional separates a callback that never ran from one that received an empty text,
        // which two of the cases expect.
        std::optional<std::string> got;
        QLNetRequest::Request(url, "{}", [&](const std::string& text) { got = text; });
        engine.RunFrames(4);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.expected);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogType::Warning, c.warning));
        } else {
            EXPECT_EQ(log.Count(LogType::Warning), 0u);
        }
    }
}

TEST_F(GameServerChecksTest, PostSendsTheBodyAndOnlyTheGivenHeaders) {
    client->script = [](const net::HttpRequest&) { return FakeHttpClient::Ok("{}"); };
    // Hangul, an emoji and an accented letter check that the body goes out byte for byte as UTF-8.
    const std::string body = "{\"name\":\"곰돌이 🐻 café\"}";
    QLNetRequest::Request(std::string(kBase) + "/json", body, [](const std::string&) {});
    // Headers given by the caller replace the default ones: the JSON content type must not be
    // added next to X-Token.
    QLNetRequest::Request(
        std::string(kBase) + "/own", body, [](const std::string&) {},
        std::map<std::string, std::string>{{"X-Token", "t"}});
    engine.RunFrames(4);
    ASSERT_EQ(client->started.size(), 2u);
    const auto& json = client->started[0].request;
    EXPECT_EQ(json.method, net::HttpMethod::POST);
    EXPECT_EQ(json.body, body);
    EXPECT_EQ(json.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"}}));
    EXPECT_EQ(client->started[1].request.headers,
              (std::vector<std::pair<std::string, std::string>>{{"X-Token", "t"}}));
}

TEST_F(GameServerChecksTest, AThrowingCallbackEndsOnlyItsOwnTransfer) {
    client->script = [](const net::HttpRequest&) { return FakeHttpClient::Ok("{}"); };
    bool second = false;
    ScopedLogCapture log;
    QLNetRequest::Request(std::string(kBase) + "/1", "{}",
                          [](const std::string&) { throw std::runtime_error("boom"); });
    // Queued behind the throwing one, this request shows that the exception does not stop the
    // queue.
    QLNetRequest::Request(std::string(kBase) + "/2", "{}", [&](const std::string&) { second = true; });
    engine.RunFrames(5);
    EXPECT_TRUE(second);
    // Either log type will do; what matters is that the exception's text is not lost.
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom") || log.Contains(LogType::Error, "boom"));
}

TEST_F(GameServerChecksTest, RequestsCarryThePlayerIdAsCompactJson) {
    NetworkLoadManager::Instance()->RequestCheckVersion();
    engine.RunFrames(2);
    ASSERT_EQ(client->started.size(), 1u);
    EXPECT_EQ(client->started[0].request.url, std::string(kBase) + "/tibbelot/check-version");
    // A search from the end limited to position 0 can only match at the very start, so 0 means
    // that the body begins with this text.
    EXPECT_EQ(client->started[0].request.body.rfind("{\"user_id\":\"", 0), 0u);
    EXPECT_EQ(client->started[0].request.body.find(' '), std::string::npos);
}

// ---- permission grade ----

TEST_F(GameServerChecksTest, PermissionGradeFollowsTheUserStatusReply) {
    struct Case {
        std::string body;
        UserPermission::PermissionGrade grade;
        int events;
    };
    // An object that can be read raises the event once even if the grade stays User, and a missing
    // is_success counts as false. An empty text, a non-object, a wrong type or broken markup
    // raises none. The last case nests 100000 arrays: the reader must refuse that depth rather
    // than run out of stack, and the true in front of it must not grant Tester.
    const std::vector<Case> cases = {
        {"{\"is_success\":true}", UserPermission::PermissionGrade::Tester, 1},
        {"{\"is_success\":false}", UserPermission::PermissionGrade::User, 1},
        {"{}", UserPermission::PermissionGrade::User, 1},
        {"", UserPermission::PermissionGrade::User, 0},
        {"<html>oops</html>", UserPermission::PermissionGrade::User, 0},
        {"[true]", UserPermission::PermissionGrade::User, 0},
        {"{\"is_success\":\"yes\"}", UserPermission::PermissionGrade::User, 0},
        {"{\"is_success\":true,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         UserPermission::PermissionGrade::User, 0},
    };
    for (const auto& c : cases) {
        // The trace is cut because the nested body is over 200000 characters long.
        SCOPED_TRACE(c.body.substr(0, 80));
        TestEngine fresh;
        auto fake = std::make_shared<FakeHttpClient>();
        fake->script = [&](const net::HttpRequest&) { return FakeHttpClient::Ok(c.body); };
        // The client and the address are set after the case's own engine is built, so the case
        // does not lean on what the fixture prepared.
        net::HttpClient::SetCurrent(fake);
        boot::ServerAddress::SetStandIn(kBase, "probe.test");
        std::vector<UserPermission::PermissionGrade> events;
        Delegate<void(UserPermission::PermissionGrade)> onChange(
            [&](UserPermission::PermissionGrade g) { events.push_back(g); });
        UserPermission::UserPermissionManager::OnUserPermissionChanged.Add(onChange);
        auto* perm = UserPermission::UserPermissionManager::Instance();
        perm->StartProcess();
        auto op = perm->GetAsyncOperation();
        // StartProcess only queues the request, so the operation cannot be done before a frame has
        // run.
        EXPECT_FALSE(op->IsDone());
        fresh.RunUntil([&] { return op->IsDone(); }, 20);
        // The delegate writes to a vector local to this iteration, so it has to leave the static
        // event before that vector is destroyed.
        UserPermission::UserPermissionManager::OnUserPermissionChanged.Remove(onChange);
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(perm->GetPermissionGrade(), c.grade);
        EXPECT_EQ(static_cast<int>(events.size()), c.events);
        // One request per case, unreadable replies included: unlike the version check, this step
        // does not retry.
        EXPECT_EQ(fake->CountPath("/tibbelot/check-user-status"), 1);
    }
}

// ---- version ----

TEST_F(GameServerChecksTest, VersionRuleDecidesBetweenGoingOnAndTheUpdatePopup) {
    struct Case {
        const char* app;
        const char* server;
        bool upToDate;
    };
    // Parts compare as numbers and a missing part ranks lowest. App 1.2.0 is therefore ahead of
    // server 1.2, app 1.2 is behind server 1.2.0, and 1.2.0 is behind 1.10.0 because 2 is less
    // than 10.
    const std::vector<Case> cases = {
        {"1.2.0", "1.2", true},  {"1.2.0", "1.1.9", true},   {"1.2.0", "1.2.0", true},
        {"1.2", "1.2.0", false}, {"1.2.0", "1.10.0", false}, {"0.1.0", "0.1.1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " vs " + c.server);
        TestEngine fresh;
        auto fake = std::make_shared<FakeHttpClient>();
        net::HttpClient::SetCurrent(fake);
        // ServeVersion writes its script to the fixture's client, so that has to point at this
        // case's fake first.
        client = fake;
        boot::ServerAddress::SetStandIn(kBase, "probe.test");
        RecordingPopups shown;
        core::Services::Register<core::IGenericPopups>(&shown);
        Application::SetVersion(c.app);
        // The iOS version is higher than any app version here, so reading the wrong field would
        // bring up the popup in the up-to-date cases too.
        ServeVersion("{\"androidVersion\":\"" + std::string(c.server) + "\",\"iosVersion\":\"9.9.9\"}");
        auto* v = VersionCheckManager::Instance();
        v->StartProcess();
        fresh.RunUntil([&] { return v->IsInitialized() || !shown.yesNo.empty(); }, 600);
        // Half a second more gives a second popup, or a step that completes behind the popup, the
        // chance to show itself.
        fresh.RunFrames(30);
        EXPECT_EQ(v->IsInitialized(), c.upToDate);
        ASSERT_EQ(shown.yesNo.size(), c.upToDate ? 0u : 1u);
        if (!c.upToDate) {
            // With the close button, the tap outside and the hiding after Yes all switched off,
            // the popup stays in front of an outdated app.
            EXPECT_FALSE(shown.yesNo[0].visibleCloseButton);
            EXPECT_FALSE(shown.yesNo[0].hidePopupOnClickDim);
            EXPECT_FALSE(shown.yesNo[0].autoHideOnClickYes);
            EXPECT_EQ(fake->CountPath("/tibbelot/check-version"), 1);
        }
    }
}

TEST_F(GameServerChecksTest, SilentServerGetsFourVersionRequestsInAbout26Seconds) {
    ServeVersion(std::nullopt);
    auto* v = VersionCheckManager::Instance();
    const double start = Time::time();
    v->StartProcess();
    engine.RunUntil([&] { return v->IsInitialized(); }, 60 * 40);
    EXPECT_TRUE(v->IsInitialized());
    // Four checks of 5 s with three pauses of 2 s between them make 20 + 6 = 26 s.
    EXPECT_NEAR(Time::time() - start, 26.0, 0.2);
    EXPECT_EQ(client->CountPath("/tibbelot/check-version"), 4);
    EXPECT_EQ(v->RetryCount(), 3);
    // A server that stays silent must not lock the player out: the step completes without an
    // update popup.
    EXPECT_TRUE(popups.yesNo.empty());
}

TEST_F(GameServerChecksTest, UnreadableVersionRepliesCountAsNoAnswer) {
    // Not JSON, an empty version, words in place of numbers, and a number in place of a string.
    // Each one uses up the same four attempts as silence would.
    for (const char* body : {"garbage", "{\"androidVersion\":\"\"}", "{\"androidVersion\":\"one.two\"}",
                             "{\"androidVersion\":5}"}) {
        SCOPED_TRACE(body);
        TestEngine fresh;
        auto fake = std::make_shared<FakeHttpClient>();
        net::HttpClient::SetCurrent(fake);
        client = fake;
        boot::ServerAddress::SetStandIn(kBase, "probe.test");
        // The fixture's popups serve all the cases, so the single check after the loop covers
        // every one of them.
        core::Services::Register<core::IGenericPopups>(&popups);
        ServeVersion(std::string(body));
        auto* v = VersionCheckManager::Instance();
        v->StartProcess();
        fresh.RunUntil([&] { return v->IsInitialized(); }, 60 * 40);
        EXPECT_TRUE(v->IsInitialized());
        EXPECT_EQ(fake->CountPath("/tibbelot/check-version"), 4);
    }
    EXPECT_TRUE(popups.yesNo.empty());
}

TEST_F(GameServerChecksTest, ALateVersionReplyIsUsedByTheNextCheck) {
    Application::SetVersion("1.0.0");
    client->script = [](const net::HttpRequest&) -> std::optional<FakeHttpClient::Reply> {
        return FakeHttpClient::Ok("{\"androidVersion\":\"1.0.0\"}", 6 * 60);  // 6 s late
    };
    auto* v = VersionCheckManager::Instance();
    const double start = Time::time();
    v->StartProcess();
    engine.RunUntil([&] { return v->IsInitialized(); }, 60 * 40);
    EXPECT_TRUE(v->IsInitialized());
    // 5 s check, 2 s pause, then the retry finds the reply that came at 6 s.
    EXPECT_NEAR(Time::time() - start, 7.0, 0.2);
    // The retry's own request would be answered no earlier than 13 s, so ending at 7 s shows that
    // it used the reply to the first one.
    EXPECT_EQ(v->RetryCount(), 1);
}

TEST_F(GameServerChecksTest, ForegroundCheckWaitsThirtyMinutesAndRunsOnceAtATime) {
    Application::SetVersion("1.0.0");
    ServeVersion("{\"androidVersion\":\"1.0.0\"}");
    auto* v = RunVersionStep();
    ASSERT_TRUE(v->IsInitialized());
    // Counts after this point are relative to the boot check's requests.
    const int afterBoot = client->CountPath("/tibbelot/check-version");
    EXPECT_EQ(VersionCheckManager::LastVersionCheckTimeInAppFocus(), 0) << "the boot check stores nothing";

    // First return ever: checks at once, and two returns during that check start one.
    Application::SetFocus(false);
    Application::SetFocus(true);
    Application::SetFocus(false);
    Application::SetFocus(true);
    engine.RunFrames(10);
    EXPECT_EQ(client->CountPath("/tibbelot/check-version"), afterBoot + 1);
    const auto stored = VersionCheckManager::LastVersionCheckTimeInAppFocus();
    // The fake clock stands still while frames run, so the stored ticks can be compared exactly.
    EXPECT_EQ(stored, clock->UtcNow().Ticks());

    // A return after 29 minutes sends nothing and must leave the stored time alone; moving it
    // would push the next check back each time the player returns.
    clock->Advance(TimeSpan::FromMinutes(29));
    Application::SetFocus(false);
    Application::SetFocus(true);
    engine.RunFrames(10);
    EXPECT_EQ(client->CountPath("/tibbelot/check-version"), afterBoot + 1);
    EXPECT_EQ(VersionCheckManager::LastVersionCheckTimeInAppFocus(), stored);

    // This makes exactly 30 minutes since the stored time, so the limit itself already allows a
    // check.
    clock->Advance(TimeSpan::FromMinutes(1));
    Application::SetFocus(false);
    Application::SetFocus(true);
    engine.RunFrames(10);
    EXPECT_EQ(client->CountPath("/tibbelot/check-version"), afterBoot + 2);
    EXPECT_EQ(VersionCheckManager::LastVersionCheckTimeInAppFocus(), clock->UtcNow().Ticks());
    EXPECT_TRUE(popups.yesNo.empty());

    // A newer version found on return opens the update popup during play.
    ServeVersion("{\"androidVersion\":\"1.0.1\"}");
    clock->Advance(TimeSpan::FromMinutes(31));
    Application::SetFocus(false);
    Application::SetFocus(true);
    engine.RunFrames(10);
    EXPECT_EQ(popups.yesNo.size(), 1u);
}

TEST_F(GameServerChecksTest, UpdateButtonOpensOnlyWebLinksAndAlwaysClosesTheLoadingPopup) {
    struct Case {
        std::string body;
        std::optional<std::string> opened;
    };
    // The first link carries JSON escapes for a line break, which must be trimmed before opening.
    // The scheme is matched without regard to case, but the link is passed on as written. Other
    // schemes, a reply with only the iOS link and unreadable text open nothing.
    const std::vector<Case> cases = {
        {"{\"androidURL\":\"https://store.test/app\\r\\n\"}", "https://store.test/app"},
        {"{\"androidURL\":\"HTTP://store.test/a\"}", "HTTP://store.test/a"},
        {"{\"androidURL\":\"file:///etc/passwd\"}", std::nullopt},
        {"{\"androidURL\":\"javascript:alert(1)\"}", std::nullopt},
        {"{\"iosURL\":\"https://store.test/ios\"}", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        TestEngine fresh;
        auto fake = std::make_shared<FakeHttpClient>();
        fake->script = [&](const net::HttpRequest&) { return FakeHttpClient::Ok(c.body); };
        net::HttpClient::SetCurrent(fake);
        boot::ServerAddress::SetStandIn(kBase, "probe.test");
        RecordingPopups shown;
        core::Services::Register<core::IGenericPopups>(&shown);
        std::vector<std::string> opened;
        // The opener only records the link, so no browser starts.
        auto previous = Application::SetUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        VersionCheckManager::Instance()->ShowUpdatePopup();
        ASSERT_EQ(shown.yesNo.size(), 1u);
        shown.yesNo[0].yesAction();
        // The loading popup must be up as soon as the button is pressed, before a frame has run
        // and thus before any reply.
        EXPECT_EQ(shown.loadingShown, 1);
        fresh.RunFrames(5);
        Application::SetUrlOpener(previous);
        EXPECT_EQ(fake->CountPath("/tibbelot/get-download-link"), 1);
        // It also closes when there is no link to open, since otherwise the player would be stuck
        // behind it.
        EXPECT_EQ(shown.loadingClosed, 1);
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{*c.opened});
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

// ---- internet checker ----

TEST_F(GameServerChecksTest, InternetCheckerProbesOnStartAndReportsChangesOnce) {
    // The script reads this flag by reference, so flipping it changes the answer to the next
    // probe.
    bool reachable = true;
    client->script = [&](const net::HttpRequest& r) -> std::optional<FakeHttpClient::Reply> {
        EXPECT_EQ(r.url, "http://probe.test/generate_204");
        EXPECT_EQ(r.method, net::HttpMethod::GET);
        return reachable ? FakeHttpClient::Status(204) : FakeHttpClient::Refused();
    };
    std::vector<InterentChecker::InternetReachabilityState> changes;
    auto* go = GameObject::Create("Checker");
    auto* checker = go->AddComponent<InterentChecker::InternetChecker>();
    Delegate<void(InterentChecker::InternetReachabilityState)> onChange(
        [&](InterentChecker::InternetReachabilityState s) { changes.push_back(s); });
    // Attached before the first frame, so the result of the start-up probe is caught as well.
    checker->OnStateChanged.Add(onChange);
    engine.RunFrames(5);
    EXPECT_EQ(changes, std::vector{InterentChecker::InternetReachabilityState::Reachable});
    (void)checker->Check();
    engine.RunFrames(5);
    // The second probe gives the same result as the first, and only a change of state raises the
    // event.
    EXPECT_EQ(changes.size(), 1u);
    reachable = false;
    (void)checker->Check();
    engine.RunFrames(5);
    EXPECT_EQ(changes.back(), InterentChecker::InternetReachabilityState::NotReachable);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(GameServerChecksTest, StopThenStartKeepsOneProbeLoop) {
    client->script = [](const net::HttpRequest&) { return FakeHttpClient::Status(204); };
    auto* checker = GameObject::Create("Checker")->AddComponent<InterentChecker::InternetChecker>();
    // The interval is in milliseconds, which gives the one probe a second counted below.
    checker->internetCheckInterval = 1000;
    engine.RunFrames(3);  // the start-up probe
    const size_t before = client->started.size();
    checker->StartAutoCheck();
    // Starting twice in a row, and later stopping and restarting, must not leave a second loop
    // running beside the first; that would push the count above 3.
    checker->StartAutoCheck();
    engine.RunFrames(3);
    checker->StopAutoCheck();
    checker->StartAutoCheck();
    engine.RunFor(2.5);
    // One loop: a probe at once, then one a second.
    EXPECT_EQ(client->started.size() - before, 3u);
    checker->StopAutoCheck();
    // The same span again with the loop stopped: a loop that had survived would add probes here.
    engine.RunFor(2.5);
    EXPECT_EQ(client->started.size() - before, 3u);
    EXPECT_FALSE(checker->IsAutoChecking());
}

}  // namespace
