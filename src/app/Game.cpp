#include "app/Game.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "app/Replay.h"
#include "app/StartupChecks.h"
#include "core/Localize.h"
#include "core/RandomUtil.h"
#include "core/Register.h"
#include "core/boot/FrameSettle.h"
#include "core/boot/Scenes.h"
#include "core/boot/ServerAddress.h"
#include "core/data/SaveNLoadManager.h"
#include "minigames/Register.h"
#include "pet/Register.h"
#include "platform/audio/SoundManager.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/net/GameServer.h"
#include "platform/net/HttpClient.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "minigames/Register.h"
#include "progression/Register.h"
#include "services/Register.h"
#include "tutorial/Register.h"
#include "ui/Register.h"

namespace fs = std::filesystem;
using namespace engine;

namespace app {

void RegisterGame() {
    core::Register();
    pet::Register();
    ui::Register();
    services::Register();
    progression::Register();
    minigames::Register();
    tutorial::Register();
}

namespace {

// Without a configured game server (or probe host) the game talks to a stand-in of its own on a free
// loopback port: a normal user, and the app's own version as the current one.
std::unique_ptr<net::GameServer> StartStandInServer() {
    const bool noServer = Settings::Get<std::string>("/server/baseUrl", "").empty();
    const bool noProbe = Settings::Get<std::string>("/net/connectivityHost", "").empty();
    if (!noServer && !noProbe) return nullptr;
    auto server = std::make_unique<net::GameServer>(net::GameServerScript::Default(Application::Version()),
                                                    [](const std::string& line) { Debug::Log(line); });
    try {
        server->Start("127.0.0.1", 0);
    } catch (const std::exception& e) {
        // The game still starts: its requests then fail like an unreachable server.
        Debug::LogWarning(std::string("The stand-in game server did not start: ") + e.what());
        return nullptr;
    }
    boot::ServerAddress::SetStandIn(server->BaseUrl(), server->HostAndPort());
    return server;
}

// Desktop has no notch: the safe area is a setting ([x, y, width, height] in pixels, origin bottom-left).
void ApplySafeAreaSetting() {
    auto area = Settings::Get<std::vector<float>>("/screen/safeArea", {});
    if (area.size() == 4)
        Screen::SetSafeArea(Rect(area[0], area[1], area[2], area[3]));
    else
        Screen::SetSafeArea(std::nullopt);
}

// Names a file that receives each frame's time (see RunGame).
constexpr const char* kFrameLogVariable = "TIBBELOT_FRAME_TIMES";

int FrameRate() {
    int fps = Application::TargetFrameRate();
    return fps > 0 ? fps : 60;
}

}  // namespace

int RunGame(const Options& o) {
    std::optional<Replay> replay;
    if (auto err = CheckRunInputs(o, replay)) {
        std::cerr << "tibbelot: " << *err << "\n";
        return 2;
    }
    const std::string dataDir = o.dataDir ? *o.dataDir : Application::DefaultDataPath();
    DataDirLock dataDirLock;  // held until the process ends
    if (auto err = PrepareDataDir(dataDir, dataDirLock)) {
        std::cerr << "tibbelot: " << *err << "\n";
        return 2;
    }
    try {
        auto defaults = Resources::FullPath("settings.json");
        if (!defaults)
            throw SettingsError("the shipped settings.json is missing from " + Resources::Root().string());
        Settings::Load(defaults->string(), o.settingsFile);
    } catch (const SettingsError& e) {
        std::cerr << "tibbelot: " << e.what() << "\n";
        return 2;
    }
    // The start-up's workers end before the process does, whichever way it returns: a refused start
    // that tore down the statics (OpenSSL's among them) under a running key derivation crashed.
    struct JoinStartupWorkers {
        ~JoinStartupWorkers() {
            SaveNLoadManager::WaitForKey();
            SpriteRegistry::WaitForPrefetch();
        }
    } joinStartupWorkers;
    SaveNLoadManager::StartKeyDerivation();
    SpriteRegistry::PrefetchDefinitions();
    Application::SetPersistentDataPath(dataDir);
    ApplySafeAreaSetting();
    PlayerPrefs::Open((fs::path(dataDir) / "prefs.json").string());
    Localization::Localize::SetRunLanguage(o.language);
    // A replay draws the same numbers on every run, so its taps meet what they met when it was made.
    if (replay) RandomUtil::Seed(20261228);

    std::unique_ptr<Renderer> renderer;
    if (o.headless) {
        renderer = std::make_unique<HeadlessRenderer>(o.windowWidth, o.windowHeight);
    } else {
        try {
            renderer = std::make_unique<SdlRenderer>(o.windowWidth, o.windowHeight);
        } catch (const NoDisplayError& e) {
            std::cerr << "tibbelot: " << e.what()
                      << "; the window needs one (--headless runs without a window)\n";
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "tibbelot: cannot open a window: " << e.what() << " (--headless runs without one)\n";
            return 2;
        }
    }

    int exitCode = 0;
    std::unique_ptr<net::GameServer> standIn = StartStandInServer();
    {
        Engine engine(std::move(renderer));
        SoundManager::Open(o.headless);
        RegisterGame();
        Delegate<void(Scene*)> printScene([](Scene* s) { std::cerr << "scene: " << s->Name() << std::endl; });
        SceneManager::sceneLoaded.Add(printScene);
        SceneManager::LoadScene(std::string(boot::kFirstScene));

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        long frame = 0;
        // A headless replay ends after its last step; a windowed one leaves the game to the player.
        std::optional<long> frames = o.frames;
        if (!frames && replay && o.headless) frames = replay->LastFrame() + 1;
        // A replay's points are pixels of the window asked for; one opened smaller (the display could not
        // hold it) takes them to its own pixels, so each still lands on what it was aimed at.
        glm::vec2 replayScale{1.f, 1.f};
        if (auto* sdl = dynamic_cast<SdlRenderer*>(engine.GetRenderer()); sdl && sdl->Window()) {
            int w = 0, h = 0;
            SDL_GetWindowSize(sdl->Window(), &w, &h);
            if (w > 0 && h > 0)
                replayScale = {static_cast<float>(w) / static_cast<float>(o.windowWidth),
                               static_cast<float>(h) / static_cast<float>(o.windowHeight)};
        }
        auto toScreen = [&](glm::vec2 p) { return WindowToScreen(*engine.GetRenderer(), p * replayScale); };
        // The work of each frame (input, update, drawing, present; not the sleep after it) for the
        // windowed measurement: milliseconds, one line a frame, written at the end.
        const char* frameLog = std::getenv(kFrameLogVariable);
        std::vector<float> frameMs;
        while (!Application::QuitRequested() && (!frames || frame < *frames)) {
            const double target = 1.0 / FrameRate();
            double dt = target;
            if (!o.headless) {
                auto now = Clock::now();
                dt = std::chrono::duration<double>(now - last).count();
                last = now;
            }
            const auto frameStart = Clock::now();
            if (replay) replay->BeforeFrame(frame, toScreen);
            // Headless frames run as fast as they can and are counted: each waits for the background
            // work whose results must land in the same frame whatever the machine's speed. A window's
            // frames go on meanwhile.
            if (o.headless) core::SettleBeforeCountedFrame({frame, target});
            engine.Tick(dt);
            if (replay) replay->AfterFrame(frame, *engine.GetRenderer());
            if (frameLog)
                frameMs.push_back(
                    std::chrono::duration<float, std::milli>(Clock::now() - frameStart).count());
            ++frame;
            if (!o.headless) {
                // Vsync usually paces us; sleep off what is left when it does not.
                auto spent = std::chrono::duration<double>(Clock::now() - last).count();
                if (spent < target)
                    std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
            }
        }
        if (frameLog && *frameLog) {
            std::ofstream out(frameLog);
            for (float ms : frameMs) out << ms << "\n";
        }
        if (o.screenshot && !engine.GetRenderer()->SaveScreenshot(*o.screenshot)) {
            std::cerr << "tibbelot: could not write the screenshot " << *o.screenshot << "\n";
            exitCode = 1;
        }
        if (Application::QuitRequested()) exitCode = std::max(exitCode, Application::ExitCode());
        engine.Shutdown();
        SoundManager::Close();
        SceneManager::sceneLoaded.Remove(printScene);
        net::HttpClient::Reset();
    }
    if (standIn) standIn->Stop();
    PlayerPrefs::Close();
    if (!Application::FailureMessage().empty()) {
        std::cerr << "tibbelot: " << Application::FailureMessage() << "\n";
        return 2;
    }
    if (Application::RelaunchRequested()) Application::ExecRelaunch();
    return exitCode;
}

}  // namespace app
