#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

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
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
