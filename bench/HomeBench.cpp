#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/DataTableLoader.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/VisualController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"
#include "progression/rooms/HomeScene.h"
#include "progression/rooms/RoomDecorator.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A finished first run, so the in-game start brings the pet.
struct FinishedTutorial : core::ITutorial {
    bool IsComplete(TBTutorial::Scripts::TutorialType) override { return true; }
    void StartTutorial(TBTutorial::Scripts::TutorialType) override {}
};

// The in-game home of a new game, the camera in the living room, sprites rasterised by a first frame.
struct HomeBenchScene {
    std::unique_ptr<engine::Engine> engine;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::Painter> painter;

    explicit HomeBenchScene(bool withPet = false) {
        Rooms::RoomDecorator::ResetForTests();
        VisualController::ResetForTests();
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        Data::StaticData::Room().OnLoaded();
        engine =
            std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessRenderer>(kWidth, kHeight));
        if (withPet) {
            static FinishedTutorial tutorial;
            core::Services::Register<core::ITutorial>(&tutorial);
            engine::SpriteRegistry::LoadDefinitions();
            DataTableLoader::Instance()->StartProcess();
            SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
            CharacterManager::Instance()->Init();
            DidovazoduController::Instance()->Init();
            VisualController::Instance()->Init();
        }
        Rooms::BuildHome(*engine::GameObject::Create("World"));
        engine->Tick(1.0 / 60.0);
        engine->Tick(1.0 / 60.0);
        if (withPet && !CharacterManager::Instance()->CurrentCharacterObj()) std::abort();
        painter = std::make_unique<engine::Painter>(renderer);
        Paint();
    }
    ~HomeBenchScene() {
        painter.reset();
        engine.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SaveNLoadManager::IsBlockLocalSave = false;
        core::Services::Clear();
    }
    void Paint() {
        painter->PaintFrame(kWidth, kHeight);
        SDL_RenderFlush(renderer);
    }
};

// One frame of the living room without pixels: the frame loop's updates, tweens, layout and the
// world pass's culling and sorting are all inside Tick.
void BM_LivingRoomFrame(benchmark::State& state) {
    HomeBenchScene scene;
    for (auto _ : state) scene.engine->Tick(1.0 / 60.0);
}
BENCHMARK(BM_LivingRoomFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the software renderer at 540x960 (sprites already rasterised).
void BM_LivingRoomFrameSoftwareRendered(benchmark::State& state) {
    HomeBenchScene scene;
    for (auto _ : state) {
        scene.engine->Tick(1.0 / 60.0);
        scene.Paint();
    }
}
BENCHMARK(BM_LivingRoomFrameSoftwareRendered)->Unit(benchmark::kMicrosecond);

// The living room with the pet: its idle motion, blinking and care loop run in every frame.
void BM_LivingRoomWithPetFrame(benchmark::State& state) {
    HomeBenchScene scene(true);
    for (auto _ : state) scene.engine->Tick(1.0 / 60.0);
}
BENCHMARK(BM_LivingRoomWithPetFrame)->Unit(benchmark::kMicrosecond);

void BM_LivingRoomWithPetFrameSoftwareRendered(benchmark::State& state) {
    HomeBenchScene scene(true);
    for (auto _ : state) {
        scene.engine->Tick(1.0 / 60.0);
        scene.Paint();
    }
}
BENCHMARK(BM_LivingRoomWithPetFrameSoftwareRendered)->Unit(benchmark::kMicrosecond);

}  // namespace
