#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"
#include "platform/render/ShapeRaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kCards = 100;  // one sprite image and one label each: 200 graphics

// A 10 x 10 grid of rounded cards with a label on each, as a busy shop screen would have.
struct BenchScene {
    Engine engine{std::make_unique<HeadlessRenderer>(kWidth, kHeight)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Painter> painter = std::make_unique<Painter>(renderer);
    std::vector<Text*> labels;

    BenchScene() {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        ShapeStyle style;
        style.outline = Color::FromHex(0xD98AA3);
        style.outlineWidth = 4;
        style.shadow = ShapeShadow{};
        auto card = ShapeRaster::RoundedRect("card", 100, 180, 28, style);
        for (int i = 0; i < kCards; ++i) {
            auto* g = GameObject::Create("Card" + std::to_string(i), canvas);
            auto* rt = g->AddComponent<RectTransform>();
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({100, 180});
            rt->SetAnchoredPosition({static_cast<float>(i % 10) * 108.f, static_cast<float>(i / 10) * 192.f});
            g->AddComponent<Image>()->SetSprite(card);
            auto* label = GameObject::Create("Label", g);
            auto* lrt = label->AddComponent<RectTransform>();
            lrt->SetAnchorMin({0, 0});
            lrt->SetAnchorMax({1, 1});
            lrt->SetSizeDelta({0, 0});
            Text* text = label->AddComponent<Text>();
            text->SetText(std::to_string(i * 10) + " coins");
            text->SetFontSize(28);
            text->SetAlignment(TextAnchor::MiddleCenter);
            labels.push_back(text);
        }
    }
    ~BenchScene() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame() {
        painter->PaintFrame(kWidth, kHeight);
        SDL_RenderFlush(renderer);
    }
};

// Labels unchanged: every text comes from the cache.
void BM_PaintFrame(benchmark::State& state) {
    BenchScene scene;
    scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMillisecond);

// Every label changes every frame (counters running): each text is rendered again.
void BM_PaintFrameAllLabelsChanging(benchmark::State& state) {
    BenchScene scene;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->SetText(std::to_string(tick + i) + " coins");
        scene.Frame();
    }
}
BENCHMARK(BM_PaintFrameAllLabelsChanging)->Unit(benchmark::kMillisecond);

}  // namespace
