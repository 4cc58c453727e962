#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>

#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/VisualController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"
#include "progression/rooms/HomeScene.h"
#include "progression/rooms/RoomDecorator.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The in-game home of a new game, the camera in the living room, sprites rasterised by a first frame.
struct HomeBenchScene {
    std::unique_ptr<engine::Engine> engine;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::Painter> painter;

    HomeBenchScene() {
        Rooms::RoomDecorator::ResetForTests();
        VisualController::ResetForTests();
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        Data::StaticData::Room().OnLoaded();
        engine =
            std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessRenderer>(kWidth, kHeight));
        Rooms::BuildHome(*engine::GameObject::Create("World"));
        engine->Tick(1.0 / 60.0);
        painter = std::make_unique<engine::Painter>(renderer);
        Paint();
    }
    ~HomeBenchScene() {
        painter.reset();
        engine.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SaveNLoadManager::IsBlockLocalSave = false;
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

}  // namespace
