#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/boot/Scenes.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/FontCache.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/SpriteRasters.h"
#include "platform/store/SaveKey.h"
#include "support/GlobalState.h"

extern char** environ;

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// What a boot in a fresh process would not have: drawn sprites and their bitmaps, the bitmap workers
// with their faces, this thread's sprite faces, the derived save key, the registries the game fills
// and the records of the last boot.
void ForgetWhatAProcessWouldNotHave() {
    store::SaveKey::ForgetAll();
    SpriteRegistry::Reset();
    SpriteRasters::StopWorkers();
    FontCache::ReleaseThisThread();
    testing_support::ResetGlobalState();
    Data::StaticData::RecreateAllForTests();
}

// A returning player's data folder and the shipped settings, as main sets them up.
struct BootSetup {
    fs::path data = fs::temp_directory_path() / ("tibbelot-inbench-" + std::to_string(getpid()));
    BootSetup() {
        fs::create_directories(data);
        Settings::Load(Resources::FullPath("settings.json")->string(), std::nullopt);
        Application::SetPersistentDataPath(data.string());
    }
    ~BootSetup() {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

// Boots from the first scene to Ingame headless at 540x960; calls frame(seconds) for every frame.
template <typename OnFrame>
int Boot(const BootSetup& setup, OnFrame frame) {
    SaveNLoadManager::StartKeyDerivation();
    SpriteRegistry::PrefetchDefinitions();
    PlayerPrefs::Open((setup.data / "prefs.json").string());
    Engine engine(std::make_unique<HeadlessRenderer>(540, 960));
    app::RegisterGame();
    SceneManager::LoadScene(std::string(boot::kFirstScene));
    // Frames go on while the save key is derived, so the boot is bounded by time, not frames.
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    int f = 0;
    while (SceneManager::GetActiveScene()->Name() != "Ingame" && Clock::now() < giveUp) {
        const auto start = Clock::now();
        engine.Tick(1.0 / 60);
        frame(std::chrono::duration<double>(Clock::now() - start).count());
        ++f;
    }
    engine.Shutdown();
    PlayerPrefs::Close();
    return f;
}

// The boot from Bootstrap until Ingame is active, headless, in this process: wall time and frames.
void BM_BootToIngame(benchmark::State& state) {
    const BootSetup setup;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetWhatAProcessWouldNotHave();
        state.ResumeTiming();
        frames = Boot(setup, [](double) {});
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToIngame)->Unit(benchmark::kMillisecond);

// The longest frame of that boot (the time reported is that frame's).
void BM_BootWorstFrame(benchmark::State& state) {
    const BootSetup setup;
    for (auto _ : state) {
        ForgetWhatAProcessWouldNotHave();
        double worst = 0;
        Boot(setup, [&](double s) { worst = std::max(worst, s); });
        state.SetIterationTime(worst);
    }
}
BENCHMARK(BM_BootWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

fs::path BesideThisProgram(const std::string& name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

// Starts the program and returns the seconds until it wrote `until` on stderr (empty: until it
// ended); the program is stopped then.
double SecondsUntil(const std::vector<std::string>& argv, const std::string& until) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        return -1;
    }
    std::string seen;
    char buf[4096];
    double at = -1;
    for (;;) {
        const ssize_t n = read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        if (!until.empty() && seen.find(until) != std::string::npos) {
            at = std::chrono::duration<double>(Clock::now() - start).count();
            kill(pid, SIGKILL);
            break;
        }
    }
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (until.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        at = std::chrono::duration<double>(Clock::now() - start).count();
    return at;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& argv, const std::string& until) {
    for (auto _ : state) {
        const double s = SecondsUntil(argv, until);
        if (s < 0) {
            state.SkipWithError("the program did not get there");
            return;
        }
        state.SetIterationTime(s);
    }
}

// The whole process: start, boot headless to the in-game scene (a returning player: the data folder
// was made by an earlier run).
void BM_ProcessBootToIngame(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("tibbelot-bootbench-" + std::to_string(getpid()));
    const std::vector<std::string> argv{BesideThisProgram("tibbelot").string(), "--headless", "--data-dir",
                                        data.string()};
    SecondsUntil(argv, "scene: Ingame");  // first run: the saves are made
    RunProcess(state, argv, "scene: Ingame");
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_ProcessBootToIngame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(1);

// Its floor: a program that starts SDL, opens the same seven faces, draws one text and ends.
void BM_ProcessBootFloor(benchmark::State& state) {
    RunProcess(state, {BesideThisProgram("tibbelot_boot_floor").string()}, "");
}
BENCHMARK(BM_ProcessBootFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
