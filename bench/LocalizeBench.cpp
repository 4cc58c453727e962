/*
 * Measures what localised labels cost in two situations: changing the language with 500 of them
 * alive, and painting 200 of them unchanged. Both benchmarks build the same scene, whose
 * constructor loads the option record and fonts before it creates any label. A switch goes through
 * the shared option record rather than through the scene, and a frame paints into an in-memory SDL
 * surface, so no window is needed.
 */
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Localize.h"
#include "core/data/OptionData.h"
#include "core/data/StaticData.h"
#include "core/localization/FontManager.h"
#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeText.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;
using Localization::Languages;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A canvas of localised labels (shipped keys), each following the language's text
// and face, with the option record loaded in English.
struct LocalizedScene {
    // Members initialise in declaration order, and each of the last three needs the one before it:
    // surface, then renderer, then painter. The engine comes first, so it exists before the
    // constructor body creates objects.
    Engine engine{std::make_unique<HeadlessRenderer>(kWidth, kHeight)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Painter> painter = std::make_unique<Painter>(renderer);

    explicit LocalizedScene(int labels) {
        Application::SetPlaying(true);
        Data::StaticData::RecreateAllForTests();
        auto& option = Data::StaticData::Option();
        option.language.emplace(Languages::English);
        option.SetLoaded();
        Localization::Localize::Instance();
        Localization::FontManager::Instance()->Initialize();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        for (int i = 0; i < labels; ++i) {
            auto* g = GameObject::Create("Label" + std::to_string(i), canvas);
            auto* rt = g->AddComponent<RectTransform>();
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({200, 90});
            // Five columns, 216 apart, and forty rows, 48 apart: label 7 lands at (432, 48). The
            // grid holds 200 labels, so label 200 shares the place of label 0.
            rt->SetAnchoredPosition(
                {static_cast<float>(i % 5) * 216.f, static_cast<float>(i / 5 % 40) * 48.f});
            auto* text = g->AddComponent<Text>();
            text->SetFontSize(28 + i % 3);
            text->SetOutline(Color::White(), 2);
            g->AddComponent<Localization::LocalizeText>(i % 2 ? "title_name" : "common_ok");
            g->AddComponent<Localization::LocalizableText>();
        }
    }
    ~LocalizedScene() {
        // The painter was built on the renderer, and the renderer draws into the surface, so they
        // go in reverse order. Left to its own destructor, the painter would outlive both.
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static void Switch(Languages language) { Data::StaticData::Option().language->SetValue(language); }
    void Frame() {
        painter->PaintFrame(kWidth, kHeight);
        // SDL may batch draw calls; the flush makes them run inside the measured frame.
        SDL_RenderFlush(renderer);
    }
};

// The language change itself with 500 registered texts: every text and face is updated in the call.
void BM_SwitchLanguage500Texts(benchmark::State& state) {
    LocalizedScene scene(500);
    const Languages cycle[] = {Languages::Japanese, Languages::Arabic, Languages::Korean, Languages::English};
    size_t k = 0;
    // Neighbours in the cycle differ, also from the last entry to the first, and the scene starts
    // in English, so no call sets the language already in use.
    for (auto _ : state) LocalizedScene::Switch(cycle[k++ % 4]);
}
BENCHMARK(BM_SwitchLanguage500Texts)->Unit(benchmark::kMicrosecond);

// A frame of 200 localised labels, unchanged between frames (texts come from the cache).
void BM_PaintFrame200Labels(benchmark::State& state) {
    LocalizedScene scene(200);
    LocalizedScene::Switch(static_cast<Languages>(state.range(0)));
    scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_PaintFrame200Labels)
    ->Arg(static_cast<int>(Languages::English))
    ->Arg(static_cast<int>(Languages::Japanese))
    ->Arg(static_cast<int>(Languages::Arabic))
    ->Unit(benchmark::kMillisecond);

}  // namespace
