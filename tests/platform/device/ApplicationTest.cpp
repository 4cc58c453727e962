/*
 * Tests the process-wide services of Application: focus events, the system language, the data
 * path, opening URLs, quit and relaunch requests, and the frame rate. Most of this state is
 * static, so tests reset it before or after they use it. The relaunch test spans several
 * processes: a death-test child replaces itself with a new run of this program, and the probe
 * below makes that run print its arguments and exit before any test starts.
 */
#include "platform/device/Application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/SystemInfo.h"
#include "platform/engine/Debug.h"
#include "support/ScopedEnv.h"

namespace engine {
using testing_support::ScopedEnv;

namespace {

// When the relaunch test re-executes this program, the new run only reports its arguments and exits.
[[maybe_unused]] const bool kRelaunchProbe = [] {
    // Runs while static objects are initialised, before main. In a normal run the variable is
    // missing and the tests go ahead.
    if (std::getenv("TIBBELOT_RELAUNCH_PROBE") == nullptr) return false;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Linux ends each argument with a NUL byte, so there is a '|' after the last one too.
    for (char& c : line)
        if (c == '\0') c = '|';
    std::fprintf(stderr, "relaunched with %s\n", line.c_str());
    std::fflush(stderr);
    // Leaves at once, without destructors or tests. The code 7 is what the death test waits for.
    std::_Exit(7);
}();

TEST(ApplicationTest, FocusEventFiresOnlyOnChange) {
    ASSERT_TRUE(Application::IsFocused());
    std::vector<bool> seen;
    // Kept in a variable so that Remove gets the same handler as Add.
    const Event<bool>::Handler handler = [&](bool focused) { seen.push_back(focused); };
    Application::focusChanged.Add(handler);
    Application::SetFocus(true);
    Application::SetFocus(false);
    Application::SetFocus(false);
    EXPECT_FALSE(Application::IsFocused());
    Application::SetFocus(true);
    Application::SetFocus(true);
    // The handler refers to a local vector while the event outlives this test, so it has to be
    // removed before the test returns.
    Application::focusChanged.Remove(handler);
    // Five calls give two events: the first repeats the starting state, and the second false and
    // last true change nothing.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(ApplicationTest, LanguageFromLocale) {
    using L = SystemLanguage;
    // For Chinese, the region or script picks the variant: TW, HK and Hant give Traditional, a
    // bare "zh" gives Simplified, and "@hant" wins over CN. Case does not matter, and "fil" must
    // not be matched by its first letters.
    const std::pair<const char*, L> cases[] = {
        {"en_US.UTF-8", L::English},
        {"ko_KR.UTF-8", L::Korean},
        {"ja_JP", L::Japanese},
        {"es_MX.utf8", L::Spanish},
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh-Hant-TW", L::ChineseTraditional},
        {"zh_CN@hant", L::ChineseTraditional},
        {"fr_CA", L::French},
        {"de_DE@euro", L::German},
        {"vi_VN", L::Vietnamese},
        {"id_ID.UTF-8", L::Indonesian},
        {"ar_EG.UTF-8", L::Arabic},
        {"pt_BR", L::Portuguese},
        {"EN_gb", L::English},
        {"C", L::Unknown},
        {"POSIX", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"fil_PH", L::Unknown},
        {"", L::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;
}

TEST(ApplicationTest, SystemLanguageFollowsLocalePrecedenceUnlessSet) {
    ScopedEnv env;
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides, ahead of LANG.
    env.Set("LC_ALL", "");
    env.Set("LC_MESSAGES", "ja_JP.UTF-8");
    env.Set("LANG", "en_US.UTF-8");
    // Drops a language set earlier, so that the environment is consulted.
    Application::ResetSystemLanguage();
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Japanese);
    env.Set("LC_ALL", "ko_KR.UTF-8");
    // There is no reset between the change and this check: the locale is read again on each query,
    // not cached.
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Korean);
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::English);
    // A language set explicitly wins over the environment until the next reset.
    Application::SetSystemLanguage(SystemLanguage::Arabic);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Arabic);
    Application::ResetSystemLanguage();
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::English);
}

TEST(ApplicationTest, DefaultDataPathFollowsXdg) {
    ScopedEnv env;
    env.Set("HOME", "/home/player");
    env.Set("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(Application::DefaultDataPath(), "/data/xdg/tibbelot");
    // The XDG rules ask for absolute paths, so a relative one is treated like a missing one and
    // the path under HOME is used.
    env.Set("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(Application::DefaultDataPath(), "/home/player/.local/share/tibbelot");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Application::DefaultDataPath(), "/home/player/.local/share/tibbelot");

    Application::SetPersistentDataPath("/tmp/given");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/given");
}

TEST(ApplicationTest, OpenUrlHandsOnlyKnownSchemesToTheDesktop) {
    std::vector<std::string> opened;
    // Replaces the opener, so that nothing is really launched and the test sees what would be. It
    // writes to a local vector, so the previous opener must be back before the test ends.
    auto previous = Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const char* allowed[] = {"https://example.com/help", "http://example.com", "HTTPS://EXAMPLE.COM",
                             "mailto:support@example.com?subject=Hi", "market://details?id=com.example"};
    // Besides unlisted schemes this covers a missing scheme, an empty one, an empty URL and a
    // leading '-', which a command could take for an option.
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://example.com",
                             "example.com",
                             ":no-scheme",
                             "-https://x",
                             "",
                             "intent://x"};
    for (const char* url : allowed) EXPECT_TRUE(Application::OpenURL(url)) << url;
    {
        ScopedLogCapture log;
        for (const char* url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
        // Eight refusals, eight errors.
        EXPECT_EQ(log.Count(LogType::Error), std::size(refused));
    }
    Application::SetUrlOpener(std::move(previous));
    // The accepted URLs arrive unchanged and in order, upper case included, and none of the
    // refused ones reached the opener.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(allowed), std::end(allowed)));
}

TEST(ApplicationTest, QuitAndRelaunchOnlyRecordTheRequest) {
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit(3);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
    EXPECT_FALSE(Application::RelaunchRequested());
    Application::ResetQuit();
    // A relaunch is also a quit request, with exit code 0; the 3 from before was cleared by the
    // reset.
    Application::Relaunch();
    EXPECT_TRUE(Application::RelaunchRequested());
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_FALSE(Application::RelaunchRequested());
}

TEST(ApplicationTest, FrameRateAndSettings) {
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::LoopFrameRate(), 30);
    // -1 means no fixed target: the getter returns it as given, while the loop falls back to 60.
    Application::SetTargetFrameRate(-1);
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::LoopFrameRate(), 60);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Linux);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_FALSE(Application::Version().empty());
    EXPECT_FALSE(SystemInfo::DeviceModel().empty());
    // rfind from position 0 can match at the very start only, which makes this a prefix test.
    EXPECT_EQ(SystemInfo::OperatingSystem().rfind("Linux ", 0), 0u);
}

// Runs inside the death-test child. The variable is set here and not in the parent, so the child
// itself gets past the probe and only the program it starts is caught by it.
[[noreturn]] void Relaunch() {
    ::setenv("TIBBELOT_RELAUNCH_PROBE", "1", 1);
    // The space in the path shows that arguments are passed on one by one and not split again by a
    // shell.
    const char* argv[] = {"tibbelot", "--data-dir", "/tmp/some dir", "--headless"};
    Application::SetCommandLine(4, argv);
    Application::ExecRelaunch();
    std::_Exit(1);  // the exec failed
}

TEST(ApplicationDeathTest, ExecRelaunchRunsTheSameProgramWithTheSameArguments) {
    // In this style the child is a fresh run of the test program instead of a bare fork, so it
    // does not inherit the state of other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Code 7 proves that the probe ran, since a failed exec would give 1. The bars are escaped
    // because the message is matched as a regular expression.
    EXPECT_EXIT(Relaunch(), testing::ExitedWithCode(7),
                "relaunched with tibbelot\\|--data-dir\\|/tmp/some dir\\|--headless\\|");
}

}  // namespace
}  // namespace engine
