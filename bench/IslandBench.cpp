#include <benchmark/benchmark.h>

#include <cstdlib>

#include "InGameBenchFixture.h"
#include "core/boot/SceneController.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/input/ObjectTouchHandler.h"
#include "minigames/Register.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/SequenceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/share/FrameCapture.h"
#include "platform/world/Camera.h"
#include "services/Register.h"
#include "support/GameRecords.h"
#include "ui/UIManager.h"

namespace {

using namespace CollectiblesLand::Scripts;

// The island at the top level (all ten landmarks shown, nothing new to announce), in its main state,
// zoomed all the way out over the middle of the island. With empty, the same engine with no scene at
// all: the floor of a frame.
struct IslandBenchScene : bench_support::InGameBench {
    explicit IslandBenchScene(bool empty = false) {
        if (empty) {
            Tick();
            StartPainting();
            return;
        }
        RegisterLayers();
        services::Register();
        minigames::Register();
        FinishTutorial();
        engine::SpriteRegistry::LoadDefinitions();
        testing_support::LoadRecordsWithFirstRunDone();
        ::Data::StaticData::Player().level.SetValue(30);
        auto& island = ::Data::StaticData::CollectiblesLandSaveData();
        island.Init();
        island._lastCheckLevel = 30;
        island.OnLoaded();
        UIManager::Instance()->Init();
        ObjectTouchHandler::Instance();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        engine::SceneManager::LoadScene("Ingame");
        Tick();
        SceneController::Instance()->LoadSceneAsync(SceneName::CollectiblesLand);
        for (int i = 0; i < 600 && SceneController::Instance()->IsLoading(); ++i) Tick();
        Tick();
        auto* sequence = engine::FindObjectOfType<Events::SequenceManager>();
        if (!sequence) std::abort();
        for (int i = 0; i < 240 && sequence->CurrentState() != sequence->MainState(); ++i) Tick();
        if (sequence->CurrentState() != sequence->MainState()) std::abort();
        auto* camera = engine::FindObjectOfType<Camera::BasicCameraController>();
        if (!camera || !camera->mainCamera) std::abort();
        camera->SetFieldOfView(camera->maxFov());
        auto* t = camera->mainCamera->GetGameObject()->GetTransform();
        t->SetPosition({-1.f, 6.5f, t->Position().z});
        StartPainting();
    }
};

// One island frame: the camera controller, the pet's bubble, the mini-game status, the sequence's
// check, layout and the world pass's culling and sorting.
void BM_IslandFrameZoomedOut(benchmark::State& state) {
    IslandBenchScene scene;
    for (auto _ : state) scene.Tick();
}
BENCHMARK(BM_IslandFrameZoomedOut)->Unit(benchmark::kMicrosecond);

void BM_IslandFrameZoomedOutSoftwareRendered(benchmark::State& state) {
    IslandBenchScene scene;
    for (auto _ : state) {
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_IslandFrameZoomedOutSoftwareRendered)->Unit(benchmark::kMicrosecond);

// The floor of both: a frame of the same engine with nothing in it.
void BM_IslandFloorEmptyFrame(benchmark::State& state) {
    IslandBenchScene scene(true);
    for (auto _ : state) {
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_IslandFloorEmptyFrame)->Unit(benchmark::kMicrosecond);

// One photograph's capture: the frame painted by the headless renderer as a PNG and read back into
// the picture the share popup shows.
void BM_IslandPhotographCapture(benchmark::State& state) {
    IslandBenchScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(engine::CaptureFrame());
}
BENCHMARK(BM_IslandPhotographCapture)->Unit(benchmark::kMillisecond);

// Its floor: the same capture of an empty frame.
void BM_IslandFloorEmptyCapture(benchmark::State& state) {
    IslandBenchScene scene(true);
    for (auto _ : state) benchmark::DoNotOptimize(engine::CaptureFrame());
}
BENCHMARK(BM_IslandFloorEmptyCapture)->Unit(benchmark::kMillisecond);

}  // namespace
