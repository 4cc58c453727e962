#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "InGameBenchFixture.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/Engine.h"
#include "platform/render/Painter.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/UIManager.h"

// ---- recording the painter's SDL calls ----
// The program defines the SDL drawing calls the painter makes, so it can record one frame of them and
// replay that list straight into SDL as the floor. Outside a recording each passes straight through.

namespace {

struct Geometry {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};
struct Copy {
    SDL_Texture* texture;
    bool hasSrc;
    SDL_Rect src;
    bool hasDst;
    SDL_FRect dst;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool ex = false;
};
struct FillRect {
    bool hasRect;
    SDL_FRect rect;
};
struct Clear {};
struct ClipRect {
    bool hasRect;
    SDL_Rect rect;
};
struct DrawColor {
    Uint8 r, g, b, a;
};
struct DrawBlend {
    SDL_BlendMode mode;
};
struct ColorMod {
    SDL_Texture* texture;
    Uint8 r, g, b;
};
struct AlphaMod {
    SDL_Texture* texture;
    Uint8 a;
};
using Command =
    std::variant<Geometry, Copy, FillRect, Clear, ClipRect, DrawColor, DrawBlend, ColorMod, AlphaMod>;

std::vector<Command>* g_recording = nullptr;

template <class F>
F Real(const char* name) {
    void* fn = dlsym(RTLD_NEXT, name);
    if (!fn) std::abort();
    return reinterpret_cast<F>(fn);
}

using GeometryFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
using CopyFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
using CopyExFn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, const double,
                         const SDL_FPoint*, const SDL_RendererFlip);
using FillRectFn = int (*)(SDL_Renderer*, const SDL_FRect*);
using ClearFn = int (*)(SDL_Renderer*);
using ClipFn = int (*)(SDL_Renderer*, const SDL_Rect*);
using DrawColorFn = int (*)(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
using DrawBlendFn = int (*)(SDL_Renderer*, SDL_BlendMode);
using ColorModFn = int (*)(SDL_Texture*, Uint8, Uint8, Uint8);
using AlphaModFn = int (*)(SDL_Texture*, Uint8);

const GeometryFn realGeometry = Real<GeometryFn>("SDL_RenderGeometry");
const CopyFn realCopy = Real<CopyFn>("SDL_RenderCopyF");
const CopyExFn realCopyEx = Real<CopyExFn>("SDL_RenderCopyExF");
const FillRectFn realFillRect = Real<FillRectFn>("SDL_RenderFillRectF");
const ClearFn realClear = Real<ClearFn>("SDL_RenderClear");
const ClipFn realClip = Real<ClipFn>("SDL_RenderSetClipRect");
const DrawColorFn realDrawColor = Real<DrawColorFn>("SDL_SetRenderDrawColor");
const DrawBlendFn realDrawBlend = Real<DrawBlendFn>("SDL_SetRenderDrawBlendMode");
const ColorModFn realColorMod = Real<ColorModFn>("SDL_SetTextureColorMod");
const AlphaModFn realAlphaMod = Real<AlphaModFn>("SDL_SetTextureAlphaMod");

void Record(Command c) {
    if (g_recording) g_recording->push_back(std::move(c));
}

}  // namespace

extern "C" {
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (g_recording)
        Record(Geometry{t, std::vector<SDL_Vertex>(v, v + nv),
                        idx ? std::vector<int>(idx, idx + ni) : std::vector<int>{}});
    return realGeometry(r, t, v, nv, idx, ni);
}
int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    if (g_recording)
        Record(Copy{t, src != nullptr, src ? *src : SDL_Rect{}, dst != nullptr, dst ? *dst : SDL_FRect{}});
    return realCopy(r, t, src, dst);
}
int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip) {
    // The painter turns about the centre, so the centre is not kept.
    if (g_recording)
        Record(Copy{t, src != nullptr, src ? *src : SDL_Rect{}, dst != nullptr, dst ? *dst : SDL_FRect{},
                    angle, flip, true});
    return realCopyEx(r, t, src, dst, angle, center, flip);
}
int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    if (g_recording) Record(FillRect{rect != nullptr, rect ? *rect : SDL_FRect{}});
    return realFillRect(r, rect);
}
int SDL_RenderClear(SDL_Renderer* r) {
    if (g_recording) Record(Clear{});
    return realClear(r);
}
int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (g_recording) Record(ClipRect{rect != nullptr, rect ? *rect : SDL_Rect{}});
    return realClip(r, rect);
}
int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 g, Uint8 b, Uint8 a) {
    if (g_recording) Record(DrawColor{red, g, b, a});
    return realDrawColor(r, red, g, b, a);
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
    if (g_recording) Record(DrawBlend{mode});
    return realDrawBlend(r, mode);
}
int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    if (g_recording) Record(ColorMod{t, r, g, b});
    return realColorMod(t, r, g, b);
}
int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    if (g_recording) Record(AlphaMod{t, a});
    return realAlphaMod(t, a);
}
}

namespace {

using bench_support::kHeight;
using bench_support::kWidth;

// The in-game home of a new game with the main UI over it: both bars, coins and gems, the level gauge
// and the four care gauges, laid out and drawn once so every sprite and text is rasterised.
struct MainUiHome : bench_support::InGameBench {
    // The draws of a frame without its pixels: a one-pixel target clips nearly every fill away.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* dotRenderer = SDL_CreateSoftwareRenderer(dot);
    std::unique_ptr<engine::Painter> submitter;

    MainUiHome() {
        RegisterLayers();
        Data::StaticData::Player().SetCoin(2000);
        Data::StaticData::Player().SetGem(60);
        UIManager::Instance()->Init();
        LoadIngame();
        if (!UIManager::Instance()->TopViewInstance || !UIManager::Instance()->BottomViewInstance)
            std::abort();
        submitter = std::make_unique<engine::Painter>(dotRenderer);
        StartPainting();
        Submit();
    }
    ~MainUiHome() {
        submitter.reset();
        Stop();
        SDL_DestroyRenderer(dotRenderer);
        SDL_FreeSurface(dot);
    }
    void Frame() { engine->RunFrames(1); }
    void Submit() {
        submitter->PaintFrame(kWidth, kHeight);
        SDL_RenderFlush(dotRenderer);
    }
};

// One frame of the home with the main UI: the frame loop's updates, tweens and layout, then the painter's
// walk over the world and the canvases with every draw call handed to SDL (into a one-pixel target, so
// the pixels themselves are left out).
void BM_HomeMainUiFrame(benchmark::State& state) {
    MainUiHome home;
    for (auto _ : state) {
        home.Frame();
        home.Submit();
    }
}
BENCHMARK(BM_HomeMainUiFrame)->Unit(benchmark::kMicrosecond);

// The frame's update alone, without the painter: the updates, routines, tweens and the UI's layout.
void BM_HomeMainUiUpdate(benchmark::State& state) {
    MainUiHome home;
    for (auto _ : state) home.Frame();
}
BENCHMARK(BM_HomeMainUiUpdate)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the software renderer at 540x960.
void BM_HomeMainUiFrameSoftwareRendered(benchmark::State& state) {
    MainUiHome home;
    for (auto _ : state) {
        home.Frame();
        home.Paint();
    }
}
BENCHMARK(BM_HomeMainUiFrameSoftwareRendered)->Unit(benchmark::kMillisecond);

// Its floor: the SDL calls of one such frame, recorded, replayed straight into the same renderer.
void BM_HomeMainUiFrameReplay(benchmark::State& state) {
    MainUiHome home;
    std::vector<Command> calls;
    g_recording = &calls;
    home.Paint();
    g_recording = nullptr;
    SDL_Renderer* r = home.renderer;
    for (auto _ : state) {
        for (const Command& c : calls) {
            std::visit(
                [r](const auto& cmd) {
                    using T = std::decay_t<decltype(cmd)>;
                    if constexpr (std::is_same_v<T, Geometry>)
                        realGeometry(r, cmd.texture, cmd.vertices.data(),
                                     static_cast<int>(cmd.vertices.size()),
                                     cmd.indices.empty() ? nullptr : cmd.indices.data(),
                                     static_cast<int>(cmd.indices.size()));
                    else if constexpr (std::is_same_v<T, Copy>) {
                        if (cmd.ex)
                            realCopyEx(r, cmd.texture, cmd.hasSrc ? &cmd.src : nullptr,
                                       cmd.hasDst ? &cmd.dst : nullptr, cmd.angle, nullptr, cmd.flip);
                        else
                            realCopy(r, cmd.texture, cmd.hasSrc ? &cmd.src : nullptr,
                                     cmd.hasDst ? &cmd.dst : nullptr);
                    } else if constexpr (std::is_same_v<T, FillRect>)
                        realFillRect(r, cmd.hasRect ? &cmd.rect : nullptr);
                    else if constexpr (std::is_same_v<T, Clear>)
                        realClear(r);
                    else if constexpr (std::is_same_v<T, ClipRect>)
                        realClip(r, cmd.hasRect ? &cmd.rect : nullptr);
                    else if constexpr (std::is_same_v<T, DrawColor>)
                        realDrawColor(r, cmd.r, cmd.g, cmd.b, cmd.a);
                    else if constexpr (std::is_same_v<T, DrawBlend>)
                        realDrawBlend(r, cmd.mode);
                    else if constexpr (std::is_same_v<T, ColorMod>)
                        realColorMod(cmd.texture, cmd.r, cmd.g, cmd.b);
                    else
                        realAlphaMod(cmd.texture, cmd.a);
                },
                c);
        }
        SDL_RenderFlush(r);
    }
    state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_HomeMainUiFrameReplay)->Unit(benchmark::kMillisecond);

// The shared yes/no popup over the home, opened and closed again with a frame after each (its scale-in,
// the stack and the layout), after its first creation.
void BM_PopupOpenAndClose(benchmark::State& state) {
    MainUiHome home;
    auto* popups = PopupManager::Instance();
    auto open = [popups] {
        popups->ShowYesNo(PopupYesNo::YesNoSetting(
            std::string("game_exit"), [] {}, {}, std::string("300"), std::nullopt, true, true,
            PopupYesNo::YesNoSetting::YesIconSetting::MainGemDefaultSetting()));
    };
    open();
    home.Frame();
    popups->HideYesNo();
    home.Frame();
    for (auto _ : state) {
        open();
        home.Frame();
        popups->HideYesNo();
        home.Frame();
    }
}
BENCHMARK(BM_PopupOpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace
