#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

enum class SystemLanguage {
    Arabic,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
    Unknown,
};

// The system the game runs on; the game tells only iOS apart (its own version and store fields).
enum class RuntimePlatform { Linux, Windows, MacOS, Android, IOS };

// What the game asks of the running application. Main thread only. Quit and Relaunch only record
// the request: the frame loop ends the run, and main re-executes the program after a clean shutdown.
class Application {
public:
    // The folder for saves and preferences: the one set at start-up, else DefaultDataPath().
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/tibbelot, else ~/.local/share/tibbelot.
    static std::string DefaultDataPath();

    static std::string Version();
    static void SetVersion(std::string version);

    // From the locale (LC_ALL, then LC_MESSAGES, then LANG) unless set.
    static engine::SystemLanguage SystemLanguage();
    static void SetSystemLanguage(engine::SystemLanguage language);
    static void ResetSystemLanguage();
    // "ko_KR.UTF-8" -> Korean; "zh_TW", "zh_HK", "zh_MO" and Hant script -> ChineseTraditional.
    static engine::SystemLanguage LanguageFromLocale(std::string_view locale);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static constexpr bool IsEditor() { return false; }

    static bool IsPlaying();
    static void SetPlaying(bool playing);

    static bool IsFocused();
    // Raises focusChanged when the focus actually changes.
    static void SetFocus(bool focused);
    static inline Event<bool> focusChanged;

    // Paused while the window is minimised or hidden (a phone's app in the background). Raises
    // pauseChanged when the state actually changes.
    static bool IsPaused();
    static void SetPaused(bool paused);
    static inline Event<bool> pauseChanged;

    // As set (default 60); LoopFrameRate is what the frame loop runs at (60 for a value <= 0).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int frameRate);
    static int LoopFrameRate();
    static int VSyncCount();
    static void SetVSyncCount(int count);

    // Only http, https, mailto and market addresses are handed to the desktop; others are refused
    // and logged. False when refused or when the opener failed.
    static bool OpenURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string& url)>;
    // Replaces the desktop opener (SDL_OpenURL), for tests; an empty one puts it back. Returns the previous.
    static UrlOpener SetUrlOpener(UrlOpener opener);

    static void Quit(int exitCode = 0);
    // A local fault the player must fix before the game can run (a save password that does not open
    // the saves, an unusable file of the platform stand-in, a data folder in use): records the
    // message and quits with exit code 2. The first failure of a run wins; main prints it.
    static void Fail(std::string message);
    // The message of Fail, empty when the run did not fail.
    static const std::string& FailureMessage();
    static bool QuitRequested();
    static int ExitCode();
    // Also requests the quit that ends the run.
    static void Relaunch();
    static bool RelaunchRequested();
    // Forgets quit and relaunch requests and the exit code.
    static void ResetQuit();

    // Keeps the arguments for ExecRelaunch.
    static void SetCommandLine(int argc, const char* const* argv);
    // Replaces this process with a fresh run of the same program and arguments. Call it after the
    // engine shut down and the preferences were saved. Returns only on failure (false, logged).
    static bool ExecRelaunch();
};

}  // namespace engine
