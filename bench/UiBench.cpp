/*
 * Times one scrolling grid of labelled buttons in three ways: whole engine frames with touch
 * input, hit tests alone, and software painting. Each benchmark builds its own UiScene before its
 * timed loop, so creating the objects is not measured. The scene is never handed to Input,
 * EventSystem or Painter; they reach its objects through the engine's shared state, so it has to
 * outlive every call to them.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"

#include <SDL2/SDL.h>
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

constexpr int kCells = 250;  // a button image and a label each: 500 UI elements

// A scrolling shop grid of 250 buttons under a mask, laid out by a grid group and a fitter.
struct UiScene {
    // Built before the constructor body runs, which needs it to create its objects.
    Engine engine{std::make_unique<HeadlessRenderer>(540, 960)};
    int clicks = 0;

    UiScene() {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* view = GameObject::Create("Scroll View", canvas);
        auto* vrt = view->AddComponent<RectTransform>();
        vrt->SetAnchorMin({0, 0});
        vrt->SetAnchorMax({1, 1});
        vrt->SetSizeDelta({0, 0});
        view->AddComponent<Image>();
        view->AddComponent<Mask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        auto* content = GameObject::Create("Content", view);
        auto* crt = content->AddComponent<RectTransform>();
        // Anchored and pivoted at the view's top edge, so the content keeps its top in place and
        // grows downwards as its height is fitted.
        crt->SetAnchorMin({0, 1});
        crt->SetAnchorMax({1, 1});
        crt->SetPivot({0.5f, 1});
        crt->SetSizeDelta({0, 100});
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({240, 240});
        grid->SetSpacing({24, 24});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(4);
        // Replaces the starting height of 100 with what the grid needs: 250 cells in 4 columns
        // make 63 rows, so 63 * 240 + 62 * 24 = 16608 units, far taller than the view.
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(crt);
        scroll->SetHorizontal(false);
        for (int i = 0; i < kCells; ++i) {
            auto* cell = GameObject::Create("Cell" + std::to_string(i), content);
            cell->AddComponent<RectTransform>();
            cell->AddComponent<Image>()->SetColor(Color::FromHex(0xFFB74D));
            // The listener keeps a pointer to this scene, so the scene must not be copied or
            // moved.
            cell->AddComponent<Button>()->onClick().AddListener([this] { ++clicks; });
            auto* label = GameObject::Create("Label", cell);
            auto* lrt = label->AddComponent<RectTransform>();
            lrt->SetAnchorMin({0, 0});
            lrt->SetAnchorMax({1, 1});
            lrt->SetSizeDelta({0, 0});
            auto* text = label->AddComponent<Text>();
            text->SetText(std::to_string(i));
            // The label covers its whole cell; a touch has to fall through it to the button's
            // image.
            text->SetRaycastTarget(false);
        }
        // Runs the layout once, so no benchmark starts on cells that are not yet placed.
        engine.Tick(1.0 / 60.0);
    }
};

// One frame with a finger tapping and dragging over the grid: layout groups, the layout pass, and a ray
// cast per touch through all 500 elements.
void BM_UiFrameWithTouches(benchmark::State& state) {
    UiScene scene;
    int frame = 0;
    for (auto _ : state) {
        // A gesture lasts 20 frames: it begins at y 600, moves 5 per frame and ends at 695 on
        // frame 19; frame 20 begins the next at 600.
        const float y = 600.f + static_cast<float>(frame % 20) * 5.f;
        // Queued before the tick, so that this frame handles it.
        Input::QueueTouch(1,
                          frame % 20 == 0    ? TouchPhase::Began
                          : frame % 20 == 19 ? TouchPhase::Ended
                                             : TouchPhase::Moved,
                          {270.f, y});
        scene.engine.Tick(1.0 / 60.0);
        ++frame;
    }
    benchmark::DoNotOptimize(scene.clicks);
}
BENCHMARK(BM_UiFrameWithTouches)->Unit(benchmark::kMicrosecond);

// Hit testing alone, the layout already current.
void BM_UiRaycastAll(benchmark::State& state) {
    UiScene scene;
    // Nothing ticks in this loop, so the layout from the constructor stands. The point is the
    // middle of the 540 x 960 screen.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({270.f, 480.f}));
}
BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);

// One software-rendered frame of that UI at 540x960 (the mask clips what is scrolled out).
void BM_UiSoftwareFrame(benchmark::State& state) {
    UiScene scene;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block destroys the painter before the renderer that its textures belong to.
        Painter painter(renderer);
        painter.PaintFrame(540, 960);  // warm the text and texture caches
        for (auto _ : state) {
            painter.PaintFrame(540, 960);
            // SDL may batch draw calls; flushing makes the pixel work happen inside the timed
            // loop.
            SDL_RenderFlush(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    // Freed last, because the renderer draws into it.
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiSoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
