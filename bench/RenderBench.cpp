#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteRasters.h"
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
    std::vector<Image*> cards;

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
            cards.push_back(g->AddComponent<Image>());
            cards.back()->SetSprite(card);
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
    // A frame of the timed loop, out of line so an instruction profile counts the timed frames alone
    // (callgrind --toggle-collect=*TimedFrame*; bench/measure-startup does).
    [[gnu::noinline]] void TimedFrame() { Frame(); }
};

// Labels unchanged: every text comes from the cache.
void BM_PaintFrame(benchmark::State& state) {
    BenchScene scene;
    scene.Frame();
    for (auto _ : state) scene.TimedFrame();
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMillisecond);

// Every label changes every frame (counters running): each text is rendered anew.
void BM_PaintFrameAllLabelsChanging(benchmark::State& state) {
    BenchScene scene;
    // Every text is one no label has shown before, so none comes from the text cache.
    long next = 1000000;
    for (auto _ : state) {
        for (Text* label : scene.labels) label->SetText(std::to_string(next++) + " coins");
        scene.Frame();
    }
}
BENCHMARK(BM_PaintFrameAllLabelsChanging)->Unit(benchmark::kMillisecond);

struct ReplayedCopy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
};

// One frame of the floor below: clear, then each copy with the mods a fresh texture already has.
[[gnu::noinline]] void ReplayFrame(SDL_Renderer* renderer, const std::vector<ReplayedCopy>& calls) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 244, 230, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const ReplayedCopy& c : calls) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
    }
    SDL_RenderFlush(renderer);
}

// The floor of BM_PaintFrame: the same SDL calls with the same textures, replayed without the scene.
void BM_PaintFrameReplay(benchmark::State& state) {
    BenchScene scene;
    scene.Frame();
    std::vector<ReplayedCopy> calls;
    auto screen = [&](RectTransform* rt) {
        auto c = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right; y up
        return SDL_FRect{c[0].x, static_cast<float>(kHeight) - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
    };
    const float scale = scene.cards[0]->GetGameObject()->GetComponentInParent<Canvas>()->ScaleFactor();
    const size_t texturesBefore = scene.painter->Textures().Count();
    const size_t textsBefore = scene.painter->Texts().RenderCount();
    for (size_t i = 0; i < scene.cards.size(); ++i) {
        Image* card = scene.cards[i];
        const SDL_FRect dst = screen(RectTransform::Of(card->GetGameObject()));
        const auto& sprite = card->GetSprite();
        SDL_Texture* t = scene.painter->Textures().Get(
            sprite, SpriteRasters::SizeFor(*sprite, dst.w / sprite->Width(), dst.h / sprite->Height()),
            SpriteRasters::kWaitForIt);
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        calls.push_back({t, {0, 0, tw, th}, dst});
        // The label's text as the painter asks for it: at the canvas scale, wrapped to the label's width
        // (a label too long for its card takes two lines), so the copies move the same pixels.
        Text* label = scene.labels[i];
        const SDL_FRect box = screen(RectTransform::Of(label->GetGameObject()));
        TextRequest req;
        req.text = label->GetText();
        req.family = label->Font();
        req.bold = label->Bold();
        req.pixelSize = static_cast<int>(std::lround(static_cast<float>(label->FontSize()) * scale));
        req.color = PackColor(label->GetColor().WithAlpha(1.f));
        req.wrapWidth = std::max(1, static_cast<int>(std::floor(box.w + 0.01f)));
        req.align = TextAlign::Center;
        req.lineSpacing = label->LineSpacing();
        const TextCache::Entry* e = scene.painter->Texts().Get(req);
        if (!e) continue;
        const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
        calls.push_back({e->texture,
                         {0, 0, e->width, e->height},
                         {std::round(box.x + (box.w - w) / 2), std::round(box.y + (box.h - h) / 2), w, h}});
    }
    // The replay draws the painter's own bitmaps: no text was rendered anew for it, no sprite added.
    if (scene.painter->Textures().Count() != texturesBefore ||
        scene.painter->Texts().RenderCount() != textsBefore) {
        state.SkipWithError("the replay asks for bitmaps the painter did not draw");
        return;
    }
    for (auto _ : state) ReplayFrame(scene.renderer, calls);
}
BENCHMARK(BM_PaintFrameReplay)->Unit(benchmark::kMillisecond);

}  // namespace
