#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "InGameBenchFixture.h"
#include "core/boot/SceneController.h"
#include "core/data/DataTableLoader.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/VisualController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "progression/rooms/HomeScene.h"
#include "progression/rooms/RoomDecorator.h"

namespace {

// The in-game home of a new game, the camera in the living room, sprites rasterised by a first frame.
struct HomeBenchScene : bench_support::InGameBench {
    explicit HomeBenchScene(bool withPet = false) {
        Rooms::RoomDecorator::ResetForTests();
        VisualController::ResetForTests();
        Data::StaticData::Room().OnLoaded();
        if (withPet) {
            FinishTutorial();
            engine::SpriteRegistry::LoadDefinitions();
            DataTableLoader::Instance()->StartProcess();
            SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
            CharacterManager::Instance()->Init();
            DidovazoduController::Instance()->Init();
            VisualController::Instance()->Init();
        }
        Rooms::BuildHome(*engine::GameObject::Create("World"));
        Tick();
        Tick();
        if (withPet && !CharacterManager::Instance()->CurrentCharacterObj()) std::abort();
        StartPainting();
    }
};

// One frame of the living room without pixels: the frame loop's updates, tweens, layout and the
// world pass's culling and sorting are all inside Tick.
void BM_LivingRoomFrame(benchmark::State& state) {
    HomeBenchScene scene;
    for (auto _ : state) scene.Tick();
}
BENCHMARK(BM_LivingRoomFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the software renderer at 540x960 (sprites already rasterised).
void BM_LivingRoomFrameSoftwareRendered(benchmark::State& state) {
    HomeBenchScene scene;
    for (auto _ : state) {
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_LivingRoomFrameSoftwareRendered)->Unit(benchmark::kMicrosecond);

// The living room with the pet: its idle motion, blinking and care loop run in every frame.
void BM_LivingRoomWithPetFrame(benchmark::State& state) {
    HomeBenchScene scene(true);
    for (auto _ : state) scene.Tick();
}
BENCHMARK(BM_LivingRoomWithPetFrame)->Unit(benchmark::kMicrosecond);

void BM_LivingRoomWithPetFrameSoftwareRendered(benchmark::State& state) {
    HomeBenchScene scene(true);
    for (auto _ : state) {
        scene.Tick();
        scene.Paint();
    }
}
BENCHMARK(BM_LivingRoomWithPetFrameSoftwareRendered)->Unit(benchmark::kMicrosecond);

}  // namespace
