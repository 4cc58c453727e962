#include "platform/render/TexturedQuad.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

bool Near(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

// The blitter multiplies a texel coordinate by twice a triangle's area in half-pixel fixed point
// (eight times the area) and sums two such products in 32 bits; this keeps a factor of 32 below that.
constexpr double kBlitterBudget = static_cast<double>(1u << 31) / 8.0 / 2.0 / 32.0;

}  // namespace

int TexturedQuadCellsPerSide(float screenArea, int textureExtent) {
    if (screenArea <= 0.f || textureExtent <= 0) return 1;
    const double cellArea = kBlitterBudget / textureExtent;
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(screenArea / cellArea))));
}

void DrawTexturedQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
    const SDL_Vertex &bl = v[0], &tl = v[1], &tr = v[2], &br = v[3];
    const SDL_Color c = bl.color;
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;

    const bool uprightPlace = Near(bl.position.x, tl.position.x) && Near(br.position.x, tr.position.x) &&
                              Near(tl.position.y, tr.position.y) && Near(bl.position.y, br.position.y);
    const bool alongSides = Near(bl.tex_coord.x, tl.tex_coord.x) && Near(br.tex_coord.x, tr.tex_coord.x) &&
                            Near(tl.tex_coord.y, tr.tex_coord.y) && Near(bl.tex_coord.y, br.tex_coord.y);
    if (uprightPlace && alongSides) {
        const float x0 = std::min(tl.position.x, tr.position.x), x1 = std::max(tl.position.x, tr.position.x);
        const float y0 = std::min(tl.position.y, bl.position.y), y1 = std::max(tl.position.y, bl.position.y);
        if (x1 - x0 <= 0.f || y1 - y0 <= 0.f) return;
        // The texture's left edge is at the quad's left unless mirrored, and likewise for the top.
        const bool mirrorX = (tr.tex_coord.x - tl.tex_coord.x) * (tr.position.x - tl.position.x) < 0.f;
        const bool mirrorY = (bl.tex_coord.y - tl.tex_coord.y) * (bl.position.y - tl.position.y) < 0.f;
        const float u0 = std::min(tl.tex_coord.x, tr.tex_coord.x),
                    u1 = std::max(tl.tex_coord.x, tr.tex_coord.x);
        const float t0 = std::min(tl.tex_coord.y, bl.tex_coord.y),
                    t1 = std::max(tl.tex_coord.y, bl.tex_coord.y);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)), 0, 0};
        src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
        src.h = static_cast<int>(std::lround(t1 * th)) - src.y;
        if (src.w <= 0 || src.h <= 0) return;
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0)
            SDL_RenderCopyF(renderer, texture, &src, &dst);
        else
            SDL_RenderCopyExF(renderer, texture, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }

    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    auto cross = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint o) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const float area = 0.5f * (std::abs(cross(tl.position, tr.position, bl.position)) +
                               std::abs(cross(tr.position, br.position, bl.position)));
    const int n = TexturedQuadCellsPerSide(area, std::max(tw, th));
    if (n == 1) {
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
        return;
    }
    // A grid of n x n cells, bilinear between the corners; neighbours share their edge vertices.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    std::vector<SDL_Vertex> grid;
    grid.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(n);  // 0 at the bottom, 1 at the top
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(n);
            auto mix = [&](auto get) {
                return lerp(lerp(get(bl), get(br), s), lerp(get(tl), get(tr), s), t);
            };
            grid.push_back({{mix([](const SDL_Vertex& x) { return x.position.x; }),
                             mix([](const SDL_Vertex& x) { return x.position.y; })},
                            c,
                            {mix([](const SDL_Vertex& x) { return x.tex_coord.x; }),
                             mix([](const SDL_Vertex& x) { return x.tex_coord.y; })}});
        }
    }
    // Every cell's upper triangle, then every lower one: SDL's software renderer takes two triangles in
    // a row that make a rectangle for one turned copy, which places turned cells wrongly.
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(n * n * 6));
    const int row = n + 1;
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int b0 = j * row + i, b1 = b0 + 1, t0 = b0 + row, t1 = t0 + 1;
                if (half == 0)
                    indices.insert(indices.end(), {b0, t0, t1});
                else
                    indices.insert(indices.end(), {b0, t1, b1});
            }
    SDL_RenderGeometry(renderer, texture, grid.data(), static_cast<int>(grid.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
