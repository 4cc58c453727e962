#pragma once
#include <SDL2/SDL.h>

#include <memory>

#include "platform/render/Painter.h"
#include "support/FakeTutorial.h"
#include "support/TestEngine.h"

namespace bench_support {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;

// The game's engine on a headless 540x960 renderer, with fresh process-wide state and a new game's
// records (no local saves), and a software renderer of the same size its frames are painted into. Each
// benchmark's scene adds its own set-up between the steps below.
struct InGameBench {
    InGameBench();
    ~InGameBench();
    InGameBench(const InGameBench&) = delete;
    InGameBench& operator=(const InGameBench&) = delete;

    // Every layer's registers a scene of the game needs.
    void RegisterLayers();
    // The first run counts as finished, so the in-game start brings the pet.
    void FinishTutorial();
    // The in-game scene and its first frames.
    void LoadIngame();
    // One frame of the game at 60 frames a second.
    void Tick() { engine->Get().Tick(kFrame); }
    // From here on frames can be painted; the first is, so every sprite and text is rasterised.
    void StartPainting();
    void Paint();
    // Ends the engine (the destructor does it too); for a scene that tidies up after it.
    void Stop();

    std::unique_ptr<testing_support::TestEngine> engine;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::Painter> painter;

private:
    testing_support::FakeTutorial tutorial_;
};

}  // namespace bench_support
