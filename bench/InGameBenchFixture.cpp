/*
 * Builds a fresh game engine and paints its frames into an offscreen surface for benchmarks. A
 * scene runs the set-up steps it needs, then StartPainting, which makes the painter that Paint
 * dereferences. Stop drops painter and engine before the SDL objects go.
 */
#include "InGameBenchFixture.h"

#include "core/Register.h"
#include "core/Services.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/Register.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "ui/Register.h"

namespace bench_support {

InGameBench::InGameBench() {
    Data::StaticData::RecreateAllForTests();
    SaveNLoadManager::IsBlockLocalSave = true;
    engine = std::make_unique<testing_support::TestEngine>(
        std::make_unique<engine::HeadlessRenderer>(kWidth, kHeight));
}

InGameBench::~InGameBench() {
    Stop();
    // The software renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Data::StaticData::RecreateAllForTests();
}

void InGameBench::RegisterLayers() {
    core::Register();
    pet::Register();
    ui::Register();
    progression::Register();
}

void InGameBench::FinishTutorial() {
    core::Services::Register<core::ITutorial>(&tutorial_);
}

void InGameBench::LoadIngame() {
    engine::SceneManager::LoadScene("Ingame");
    engine->RunFrames(3);
}

void InGameBench::StartPainting() {
    painter = std::make_unique<engine::Painter>(renderer);
    Paint();
}

void InGameBench::Paint() {
    painter->PaintFrame(kWidth, kHeight);
    // SDL may queue draw commands; flushing makes the pixel work happen inside the timed frame.
    SDL_RenderFlush(renderer);
}

// A second call is harmless: resetting an empty pointer does nothing.
void InGameBench::Stop() {
    painter.reset();
    // Its end resets the process-wide state, local saves unblocked.
    engine.reset();
    SaveNLoadManager::IsBlockLocalSave = false;
}

}  // namespace bench_support
