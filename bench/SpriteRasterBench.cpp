// Drawing one room sprite (a colour emoji glyph) into a fresh bitmap, at its layout size and at the size
// a close camera draws it: the cost a waypoint change adds before the sprite shows.
#include <benchmark/benchmark.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/render/FontCache.h"
#include "platform/render/SpriteComposer.h"
#include "platform/render/SpriteDefinitionParser.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Bathtub() {
    auto doc = nlohmann::ordered_json::parse(
        R"({"folder": "Textures/Bench", "sprites": {"tub": {"size": [420, 320], "layers": [
            {"glyph": "🛁", "size": [420, 420], "offset": [0, -20],
             "shadow": {"offset": [0, 6], "blur": 10, "color": "#00000038"}}]}}})");
    return SpriteComposer::Drawn(SpriteDefinitionParser::Parse(doc, "bench.json").at(0));
}

// Each iteration draws anew (a drawn sprite keeps no bitmap of a DrawAt); the font faces stay open, as
// they do on a worker thread.
void DrawTubAt(benchmark::State& state, float scale) {
    auto tub = Bathtub();
    const int w = static_cast<int>(tub->Width() * scale), h = static_cast<int>(tub->Height() * scale);
    if (tub->DrawAt(w, h).empty()) state.SkipWithError("the bathtub could not be drawn");
    for (auto _ : state) benchmark::DoNotOptimize(tub->DrawAt(w, h));
    state.counters["pixels"] = static_cast<double>(w) * h;
}

// The floor: the same sprite at its layout size.
void BM_GlyphSpriteDrawnAtLayoutSize(benchmark::State& state) {
    DrawTubAt(state, 1.f);
}
BENCHMARK(BM_GlyphSpriteDrawnAtLayoutSize)->Unit(benchmark::kMillisecond);

// The bathtub as the Bathtub waypoint's camera shows it on a 540 x 960 screen (about 2.6 times).
void BM_GlyphSpriteDrawnCloseUp(benchmark::State& state) {
    DrawTubAt(state, 2.6f);
}
BENCHMARK(BM_GlyphSpriteDrawnCloseUp)->Unit(benchmark::kMillisecond);

}  // namespace
