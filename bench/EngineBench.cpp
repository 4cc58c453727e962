#include <benchmark/benchmark.h>

#include "core/boot/SceneController.h"
#include "core/boot/Scenes.h"
#include "app/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"

using namespace engine;

namespace {

struct Empty : Component {
    void Update() override {}
};

// One frame of the loop with N active components that each have an empty Update.
void BM_FrameWithComponents(benchmark::State& state) {
    Engine engine;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("C")->AddComponent<Empty>();
    engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The boot from Bootstrap until Ingame is active, headless: wall time and frames.
void BM_BootToIngame(benchmark::State& state) {
    double frames = 0;
    for (auto _ : state) {
        SceneManager::ClearRegistry();
        Engine engine(std::make_unique<HeadlessRenderer>(540, 960));
        app::RegisterGame();
        SceneManager::LoadScene(std::string(boot::kFirstScene));
        int f = 0;
        while (SceneManager::GetActiveScene()->Name() != "Ingame" && f < 10000) {
            engine.Tick(1.0 / 60);
            ++f;
        }
        frames = f;
        engine.Shutdown();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToIngame)->Unit(benchmark::kMillisecond);

}  // namespace
