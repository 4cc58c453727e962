#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "InGameBenchFixture.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "support/GameRecords.h"
#include "support/TestInput.h"
#include "ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// The whole game's in-game scene with the pet in the living room, drawn by the software renderer.
struct EvolutionBenchScene : bench_support::InGameBench {
    EvolutionBenchScene() {
        RegisterLayers();
        testing_support::LoadRecordsWithFirstRunDone();
        UIManager::Instance()->Init();
        CharacterManager::Instance()->Init();
        LoadIngame();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        CharacterManager::Instance()->CreateCharacter();
        engine->RunFrames(2);
        StartPainting();
    }
    // One frame (its updates through step) and its drawing, in seconds.
    template <class Step>
    double TimedFrame(Step step) {
        const auto start = Clock::now();
        step();
        Paint();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // A level-up of the pet from its first level, played to its end; the slowest frame.
    double WorstFrameOfOneShow() {
        auto* pets = CharacterManager::Instance();
        Data::StaticData::CharacterCollection().Init();
        auto& character = Data::StaticData::Character();
        character.Exp.SetValue(character.GetEvolutionNeedExp());
        double worst = TimedFrame([&] {
            if (!pets->StartEvolutionIfReady(true, std::nullopt, false)) std::abort();
            engine->RunFrames(1);
        });
        for (int i = 0; i < 66; ++i) worst = std::max(worst, TimedFrame([&] { engine->RunFrames(1); }));
        testing_support::TestInput input(*engine);
        worst = std::max(worst, TimedFrame([&] { input.Press({270, 480}); }));
        worst = std::max(worst, TimedFrame([&] { input.Release({270, 480}); }));
        int frames = 0;
        while (pets->IsEvolution() && ++frames < 2000)
            worst = std::max(worst, TimedFrame([&] { engine->RunFrames(1); }));
        if (pets->IsEvolution()) std::abort();
        return worst;
    }
    // The same number of frames of the living room with nothing happening; the slowest frame.
    double WorstFrameOfTheIdleHome(int frames) {
        double worst = 0.0;
        for (int i = 0; i < frames; ++i) worst = std::max(worst, TimedFrame([&] { engine->RunFrames(1); }));
        return worst;
    }
};

// The slowest frame (update and draw) of a whole evolution show: the request, the wait for the tap, the
// spin with its sparkles, the white flash around the rebuilt pet and the fanfare. A first show draws
// the show's sprites, so the timed ones measure the frames themselves.
void BM_EvolutionShowWorstFrame(benchmark::State& state) {
    EvolutionBenchScene scene;
    scene.WorstFrameOfOneShow();
    for (auto _ : state) state.SetIterationTime(scene.WorstFrameOfOneShow());
}
BENCHMARK(BM_EvolutionShowWorstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The floor: the slowest of as many frames of the same living room with the pet idle.
void BM_EvolutionShowFloorIdleHomeWorstFrame(benchmark::State& state) {
    EvolutionBenchScene scene;
    scene.WorstFrameOfTheIdleHome(540);
    for (auto _ : state) state.SetIterationTime(scene.WorstFrameOfTheIdleHome(540));
}
BENCHMARK(BM_EvolutionShowFloorIdleHomeWorstFrame)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
