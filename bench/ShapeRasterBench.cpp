// The shape layers of the home's largest drawn-shape sprite (the oak floor) and the polygons of the
// evolution show's whirl, rasterised at their layout sizes, by the span method the game uses and by
// the plain one that works out every pixel's distance (the floor these are compared with).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"
#include "platform/render/PolygonRaster.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/SpriteDefinitionParser.h"

using namespace engine;

namespace {

// The sprite's shape layers with the box each is drawn in.
struct Shape {
    const SpriteLayer* layer;
    glm::ivec2 size;
};

void Collect(const SpriteLayer& layer, glm::ivec2 parent, std::vector<Shape>& out) {
    const glm::ivec2 size = layer.size == glm::ivec2(0) ? parent : layer.size;
    if (layer.kind == SpriteLayer::Kind::Group)
        for (const SpriteLayer& child : layer.layers) Collect(child, size, out);
    else if (layer.kind != SpriteLayer::Kind::Glyph)
        out.push_back({&layer, size});
}

const SpriteDefinition& Definition(const std::string& file, const std::string& name) {
    static std::vector<SpriteDefinition> all;
    for (const SpriteDefinition& d : all)
        if (d.name == name) return d;
    std::ifstream in(Resources::Root() / "sprites" / file);
    for (SpriteDefinition& d : SpriteDefinitionParser::Parse(nlohmann::ordered_json::parse(in), file))
        all.push_back(std::move(d));
    for (const SpriteDefinition& d : all)
        if (d.name == name) return d;
    throw std::runtime_error(name + " is not in " + file);
}

void BM_Shapes(benchmark::State& state, const char* file, const char* name, ShapeRaster::Method method) {
    const SpriteDefinition& def = Definition(file, name);
    std::vector<Shape> shapes;
    Collect(def.root, def.size, shapes);
    if (shapes.empty()) state.SkipWithError("no shape layers");
    double pixels = 0;
    for (const Shape& s : shapes) pixels += static_cast<double>(s.size.x) * s.size.y;
    for (auto _ : state)
        for (const Shape& s : shapes) {
            const SpriteLayer& l = *s.layer;
            switch (l.kind) {
                case SpriteLayer::Kind::Polygon:
                    benchmark::DoNotOptimize(
                        PolygonRaster::Rasterize(l.points, s.size.x, s.size.y, l.style, method));
                    break;
                case SpriteLayer::Kind::Ellipse:
                    benchmark::DoNotOptimize(ShapeRaster::Rasterize(ShapeRaster::Kind::Ellipse, s.size.x,
                                                                    s.size.y, 0.f, l.style, method));
                    break;
                case SpriteLayer::Kind::Pill:
                    benchmark::DoNotOptimize(ShapeRaster::Rasterize(ShapeRaster::Kind::Pill, s.size.x,
                                                                    s.size.y, 0.f, l.style, method));
                    break;
                default:
                    benchmark::DoNotOptimize(ShapeRaster::Rasterize(ShapeRaster::Kind::RoundedRect, s.size.x,
                                                                    s.size.y, l.radius, l.style, method));
            }
        }
    state.counters["layers"] = static_cast<double>(shapes.size());
    state.counters["pixels"] = pixels;
}

// The span method against its floor, the plain one, for each sprite.
BENCHMARK_CAPTURE(BM_Shapes, HomeFloor, "rooms.json", "floor_oak", ShapeRaster::Method::Spans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shapes, HomeFloorFloorEveryPixel, "rooms.json", "floor_oak",
                  ShapeRaster::Method::EveryPixel)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shapes, EvolutionWhirl, "evolution.json", "evo_whirl_0", ShapeRaster::Method::Spans)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Shapes, EvolutionWhirlFloorEveryPixel, "evolution.json", "evo_whirl_0",
                  ShapeRaster::Method::EveryPixel)
    ->Unit(benchmark::kMillisecond);

}  // namespace
