/*
 * Holds the run's settings and requests in one static State, which the accessors read and write
 * directly. The data folder and the language fall back to the environment when no value was set,
 * and that lookup is repeated on each call. Focus and pause setters store the new state and then
 * raise their event, only on a real change. Quit, Fail and Relaunch merely set flags and an exit
 * code for others to poll. ExecRelaunch builds on SetCommandLine, whose stored arguments it hands
 * to the new run.
 */
#include "platform/device/Application.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;

struct State {
    // No value means DefaultDataPath is worked out on every request; a path that was set wins,
    // even an empty one.
    std::optional<std::string> dataPath;
#ifdef TIBBELOT_VERSION
    std::string version = TIBBELOT_VERSION;
#else
    std::string version = "0.0.0";
#endif
    std::optional<engine::SystemLanguage> language;
    RuntimePlatform platform = RuntimePlatform::Linux;
    bool playing = false;
    bool focused = true;
    bool paused = false;
    int targetFrameRate = kDefaultFrameRate;
    int vSyncCount = 1;
    bool quitRequested = false;
    bool relaunchRequested = false;
    int exitCode = 0;
    std::string failureMessage;
    std::vector<std::string> arguments;
    Application::UrlOpener urlOpener;
};

// A function-local static is built on first use, so calls made during the start-up of other
// statics find it ready.
State& App() {
    static State state;
    return state;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which bytes above 127 can be.
std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Callers can't tell an unset variable from an empty one; both count as absent here.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool SdlOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Debug::LogError(std::string("Application: the desktop could not open the address: ") + SDL_GetError());
    return false;
}

}  // namespace

std::string Application::PersistentDataPath() {
    const State& s = App();
    return s.dataPath ? *s.dataPath : DefaultDataPath();
}

void Application::SetPersistentDataPath(std::string path) {
    App().dataPath = std::move(path);
}

std::string Application::DefaultDataPath() {
    // The base directory specifier of freedesktop.org ignores a relative XDG_DATA_HOME.
    const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/tibbelot";
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) {
        // Without HOME the user database gives the home folder. The strings of the entry live in
        // buffer, so pw_dir is copied into home before the block ends. A zero result with found
        // still null means the user has no entry.
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    // Last resort: a folder relative to the current working directory.
    if (home.empty()) return "tibbelot-data";
    return home + "/.local/share/tibbelot";
}

std::string Application::Version() {
    return App().version;
}
void Application::SetVersion(std::string version) {
    App().version = std::move(version);
}

engine::SystemLanguage Application::SystemLanguage() {
    const State& s = App();
    if (s.language) return *s.language;
    // The first variable that isn't empty decides, even when its language is not in the table:
    // LC_ALL=C with LANG=ko_KR.UTF-8 gives Unknown, not Korean.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = EnvOrEmpty(name);
        if (!locale.empty()) return LanguageFromLocale(locale);
    }
    return engine::SystemLanguage::Unknown;
}

void Application::SetSystemLanguage(engine::SystemLanguage language) {
    App().language = language;
}
void Application::ResetSystemLanguage() {
    App().language.reset();
}

engine::SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    using L = engine::SystemLanguage;
    // language[_territory][.codeset][@modifier]; BCP 47 style "zh-Hant-TW" is read as well.
    const std::size_t at = locale.find('@');
    // Collects what follows the language, in lower case: territory, script and modifier. Only
    // Chinese looks at them.
    std::vector<std::string> parts;
    if (at != std::string_view::npos) parts.push_back(Lower(locale.substr(at + 1)));
    // Cuts at the codeset or the modifier, whichever comes first; with neither, find_first_of
    // gives npos and substr keeps the whole text. "zh_TW.UTF-8" becomes "zh_tw", which the loop
    // splits into the language "zh" and the part "tw".
    const std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::size_t begin = 0;
    std::string language;
    for (;;) {
        const std::size_t sep = name.find_first_of("_-", begin);
        std::string part = name.substr(begin, sep == std::string::npos ? std::string::npos : sep - begin);
        // The test of begin keeps a later part from becoming the language when the name starts
        // with a separator: "_tw" leaves the language empty and ends as Unknown.
        if (language.empty() && begin == 0)
            language = part;
        else
            parts.push_back(std::move(part));
        if (sep == std::string::npos) break;
        begin = sep + 1;
    }

    // Chinese needs the other parts to choose the script. With no traditional marker, as in plain
    // "zh" or "zh_CN", the result is simplified.
    if (language == "zh") {
        for (const std::string& p : parts)
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return L::ChineseTraditional;
        return L::ChineseSimplified;
    }
    struct Code {
        const char* code;
        L language;
    };
    // Matched against the whole language part, so "eng" is not English. Indonesian has two rows
    // because "in" is the older code for "id".
    static constexpr Code kCodes[] = {
        {"ar", L::Arabic},     {"nl", L::Dutch},      {"en", L::English},    {"fr", L::French},
        {"de", L::German},     {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},
        {"ja", L::Japanese},   {"ko", L::Korean},     {"pl", L::Polish},     {"pt", L::Portuguese},
        {"ru", L::Russian},    {"es", L::Spanish},    {"th", L::Thai},       {"tr", L::Turkish},
        {"vi", L::Vietnamese},
    };
    for (const Code& c : kCodes)
        if (language == c.code) return c.language;
    return L::Unknown;  // also the "C" and "POSIX" locales
}

RuntimePlatform Application::Platform() {
    return App().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    App().platform = platform;
}

bool Application::IsPlaying() {
    return App().playing;
}
void Application::SetPlaying(bool playing) {
    App().playing = playing;
}

bool Application::IsFocused() {
    return App().focused;
}
void Application::SetFocus(bool focused) {
    State& s = App();
    // Repeated reports of the same state stop here, so listeners hear changes only. The state is
    // stored before the event, so a listener that asks IsFocused gets the new value.
    if (s.focused == focused) return;
    s.focused = focused;
    focusChanged.Invoke(focused);
}

bool Application::IsPaused() {
    return App().paused;
}
void Application::SetPaused(bool paused) {
    State& s = App();
    // Works like SetFocus: duplicates are dropped, and the state is stored before listeners run.
    if (s.paused == paused) return;
    s.paused = paused;
    pauseChanged.Invoke(paused);
}

int Application::TargetFrameRate() {
    return App().targetFrameRate;
}
void Application::SetTargetFrameRate(int frameRate) {
    App().targetFrameRate = frameRate;
}
// Always positive, so it can be divided by: a target of -1 gives 60 here while TargetFrameRate
// still returns -1.
int Application::LoopFrameRate() {
    const int rate = App().targetFrameRate;
    return rate > 0 ? rate : kDefaultFrameRate;
}
int Application::VSyncCount() {
    return App().vSyncCount;
}
void Application::SetVSyncCount(int count) {
    App().vSyncCount = count;
}

bool Application::OpenURL(const std::string& url) {
    // RFC 3986 scheme: a letter, then letters, digits, '+', '-' or '.', ended by ':'.
    const std::size_t colon = url.find(':');
    // Requiring colon > 0 rejects an empty scheme such as ":x" and also guarantees that url[0]
    // exists.
    bool wellFormed =
        colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(url[0]));
    for (std::size_t i = 0; wellFormed && i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        wellFormed = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    // Lower case makes the comparison ignore case, so "HTTPS:" passes as "https". The address
    // itself is handed on unchanged.
    const std::string scheme = wellFormed ? Lower(std::string_view(url).substr(0, colon)) : std::string();
    if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "market") {
        Debug::LogError("Application: refused to open an address with the scheme \"" +
                        (wellFormed ? scheme : std::string("(none)")) + "\"");
        return false;
    }
    // An empty opener means the desktop one; a replacement is reached only by addresses that
    // passed the scheme check.
    const UrlOpener& opener = App().urlOpener;
    return opener ? opener(url) : SdlOpen(url);
}

// The caller can hand the returned opener back later to restore the earlier behaviour.
Application::UrlOpener Application::SetUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(App().urlOpener);
    App().urlOpener = std::move(opener);
    return previous;
}

void Application::Quit(int exitCode) {
    State& s = App();
    s.quitRequested = true;
    s.exitCode = exitCode;
}
void Application::Fail(std::string message) {
    State& s = App();
    // A non-empty message marks the run as failed, which is why an empty argument is replaced by a
    // fixed text below: stored as it is, it would look like no failure and the next call would
    // overwrite it.
    if (!s.failureMessage.empty()) return;
    s.failureMessage = message.empty() ? std::string("the game cannot start") : std::move(message);
    s.quitRequested = true;
    s.exitCode = 2;
}
const std::string& Application::FailureMessage() {
    return App().failureMessage;
}
bool Application::QuitRequested() {
    return App().quitRequested;
}
int Application::ExitCode() {
    return App().exitCode;
}

// Leaves the exit code as it was; both flags are set, so a loop that polls only QuitRequested ends
// too.
void Application::Relaunch() {
    State& s = App();
    s.relaunchRequested = true;
    s.quitRequested = true;
}
bool Application::RelaunchRequested() {
    return App().relaunchRequested;
}

void Application::ResetQuit() {
    State& s = App();
    s.quitRequested = false;
    s.relaunchRequested = false;
    s.exitCode = 0;
    // Clearing the message also lets the next Fail record its own.
    s.failureMessage.clear();
}

void Application::SetCommandLine(int argc, const char* const* argv) {
    std::vector<std::string>& arguments = App().arguments;
    arguments.clear();
    // Stops at argc or at the first null pointer, and a null argv leaves the list empty. The
    // strings are copied, so argv need not outlive the call.
    for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i) arguments.emplace_back(argv[i]);
}

bool Application::ExecRelaunch() {
    static constexpr const char* kSelf = "/proc/self/exe";
    // Works on a copy because execv wants mutable char pointers. The pointers gathered below point
    // into these strings, so the vector must not change after that loop.
    std::vector<std::string> arguments = App().arguments;
    if (arguments.empty()) arguments.emplace_back(kSelf);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);

    // A successful exec discards the stdio buffers of this process, so output not flushed by now
    // would be lost.
    std::fflush(nullptr);
    // Whatever is still open must not leak into the new run; marking instead of closing keeps it
    // usable should the exec fail.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execv(kSelf, argv.data());
    // Reached only when execv failed, since success never returns.
    Debug::LogError(std::string("Application: cannot relaunch: ") + std::strerror(errno));
    return false;
}

}  // namespace engine
