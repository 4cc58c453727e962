#include "app/Game.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "core/CoreSeams.h"
#include "core/Localize.h"
#include "core/boot/Scenes.h"
#include "pet/Seams.h"
#include "platform/audio/SoundManager.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "progression/Seams.h"
#include "progression/rooms/HomeScene.h"
#include "services/Seams.h"
#include "tutorial/Seams.h"
#include "ui/Seams.h"

namespace fs = std::filesystem;
using namespace engine;

namespace app {

void RegisterGame() {
    core::RegisterCoreSeams();
    ui::RegisterSeams();
    pet::RegisterSeams();
    services::RegisterSeams();
    progression::RegisterSeams();
    tutorial::RegisterSeams();
    boot::RegisterScenes();
    // Temporary wiring of the home into the in-game scene (becomes a scene contribution).
    boot::SetIngameWorldBuilder(&Rooms::BuildHome);
}

namespace {

// The data folder must exist and take a file; otherwise nothing could be saved.
std::optional<std::string> PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "data folder " + dir + " cannot be created: " + ec.message();
    if (!fs::is_directory(dir, ec)) return "data folder " + dir + " is not a folder";
    fs::path probe = fs::path(dir) / ".write-test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out || !(out << "ok") || !out.flush()) return "data folder " + dir + " cannot be written";
    }
    fs::remove(probe, ec);
    return std::nullopt;
}

// Desktop has no notch: the safe area is a setting ([x, y, width, height] in pixels, origin bottom-left).
void ApplySafeAreaSetting() {
    auto area = Settings::Get<std::vector<float>>("/screen/safeArea", {});
    if (area.size() == 4)
        Screen::SetSafeArea(Rect(area[0], area[1], area[2], area[3]));
    else
        Screen::SetSafeArea(std::nullopt);
}

int FrameRate() {
    int fps = Application::TargetFrameRate();
    return fps > 0 ? fps : 60;
}

}  // namespace

int RunGame(const Options& o) {
    const std::string dataDir = o.dataDir ? *o.dataDir : Application::DefaultDataPath();
    if (auto err = PrepareDataDir(dataDir)) {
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
    Application::SetPersistentDataPath(dataDir);
    ApplySafeAreaSetting();
    PlayerPrefs::Open((fs::path(dataDir) / "prefs.json").string());
    Localization::Localize::SetRunLanguage(o.language);

    std::unique_ptr<Renderer> renderer;
    if (o.headless) {
        renderer = std::make_unique<HeadlessRenderer>(o.windowWidth, o.windowHeight);
    } else {
        try {
            renderer = std::make_unique<SdlRenderer>(o.windowWidth, o.windowHeight);
        } catch (const std::exception& e) {
            std::cerr << "tibbelot: cannot open a window: " << e.what() << " (try --headless)\n";
            return 1;
        }
    }

    int exitCode = 0;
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
        while (!Application::QuitRequested() && (!o.frames || frame < *o.frames)) {
            const double target = 1.0 / FrameRate();
            double dt = target;
            if (!o.headless) {
                auto now = Clock::now();
                dt = std::chrono::duration<double>(now - last).count();
                last = now;
            }
            engine.Tick(dt);
            ++frame;
            if (!o.headless) {
                // Vsync usually paces us; sleep off what is left when it does not.
                auto spent = std::chrono::duration<double>(Clock::now() - last).count();
                if (spent < target)
                    std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
            }
        }
        if (o.screenshot && !engine.GetRenderer()->SaveScreenshot(*o.screenshot)) {
            std::cerr << "tibbelot: could not write the screenshot " << *o.screenshot << "\n";
            exitCode = 1;
        }
        if (Application::QuitRequested()) exitCode = std::max(exitCode, Application::ExitCode());
        engine.Shutdown();
        SoundManager::Close();
        SceneManager::sceneLoaded.Remove(printScene);
    }
    PlayerPrefs::Close();
    if (!Application::FailureMessage().empty()) {
        std::cerr << "tibbelot: " << Application::FailureMessage() << "\n";
        return 2;
    }
    if (Application::RelaunchRequested()) Application::ExecRelaunch();
    return exitCode;
}

}  // namespace app
