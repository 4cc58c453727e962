#include "platform/render/TexturedQuad.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

constexpr int kTexW = 574, kTexH = 1000;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kBlack = 0;

// A tall texture: its top quarter green, below that the left half red and the right half blue.
uint32_t TexelColour(int x, int y) {
    if (y < kTexH / 4) return kGreen;
    return x < kTexW / 2 ? kRed : kBlue;
}

struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Target(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, kTexW, kTexH, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kTexH; ++y)
            for (int x = 0; x < kTexW; ++x)
                static_cast<uint32_t*>(art->pixels)[y * art->pitch / 4 + x] = 0xFF000000u | TexelColour(x, y);
        texture = SDL_CreateTextureFromSurface(renderer, art);
        SDL_FreeSurface(art);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    ~Target() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFFu;
    }
};

SDL_Vertex Corner(float x, float y, float u, float v) {
    return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

struct Case {
    std::string name;
    int width, height;
    SDL_Vertex corners[4];  // bottom-left, top-left, top-right, bottom-right
    // The texel shown at a screen pixel.
    std::function<SDL_Point(int x, int y)> texelAt;
};

// Large textured quads are drawn whole and in place, never garbled or half missing, however they are
// turned: the software renderer's triangles overflow on textures this size.
TEST(TexturedQuadTest, ATallTextureIsDrawnWholeUprightMirroredAndTurned) {
    const float w = kTexW, h = kTexH;
    const Case cases[] = {
        {"upright at its size",
         kTexW,
         kTexH,
         {Corner(0, h, 0, 1), Corner(0, 0, 0, 0), Corner(w, 0, 1, 0), Corner(w, h, 1, 1)},
         [](int x, int y) {
             return SDL_Point{x, y};
         }},
        {"mirrored left to right",
         kTexW,
         kTexH,
         {Corner(0, h, 1, 1), Corner(0, 0, 1, 0), Corner(w, 0, 0, 0), Corner(w, h, 0, 1)},
         [](int x, int y) {
             return SDL_Point{kTexW - 1 - x, y};
         }},
        {"upside down",
         kTexW,
         kTexH,
         {Corner(0, h, 0, 0), Corner(0, 0, 0, 1), Corner(w, 0, 1, 1), Corner(w, h, 1, 0)},
         [](int x, int y) {
             return SDL_Point{x, kTexH - 1 - y};
         }},
        // A quarter turn: the texture's top row runs down the screen's left column.
        {"turned a quarter",
         kTexH,
         kTexW,
         {Corner(h, w, 0, 1), Corner(0, w, 0, 0), Corner(0, 0, 1, 0), Corner(h, 0, 1, 1)},
         [](int x, int y) {
             return SDL_Point{kTexW - 1 - y, x};
         }},
        {"turned and enlarged",
         kTexH * 3 / 2,
         kTexW * 3 / 2,
         {Corner(h * 1.5f, w * 1.5f, 0, 1), Corner(0, w * 1.5f, 0, 0), Corner(0, 0, 1, 0),
          Corner(h * 1.5f, 0, 1, 1)},
         [](int x, int y) {
             return SDL_Point{kTexW - 1 - y * 2 / 3, x * 2 / 3};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target target(c.width, c.height);
        DrawTexturedQuad(target.renderer, target.texture, c.corners);
        SDL_RenderFlush(target.renderer);
        int wrong = 0, checked = 0;
        for (int y = 0; y < c.height; y += 7)
            for (int x = 0; x < c.width; x += 7) {
                const SDL_Point t = c.texelAt(x, y);
                // Pixels next to a colour edge may round either way.
                const bool nearEdge = std::abs(t.y - kTexH / 4) < 4 || std::abs(t.x - kTexW / 2) < 4 ||
                                      t.x < 3 || t.y < 3 || t.x > kTexW - 4 || t.y > kTexH - 4;
                if (nearEdge) continue;
                ++checked;
                if (target.At(x, y) != TexelColour(t.x, t.y)) ++wrong;
            }
        EXPECT_GT(checked, 5000);
        EXPECT_EQ(wrong, 0);
        EXPECT_NE(target.At(c.width / 2, c.height / 2), kBlack);
    }
}

TEST(TexturedQuadTest, OnlyLargeQuadsOfLargeTexturesAreCut) {
    EXPECT_EQ(TexturedQuadCellsPerSide(100.f * 100.f, 100), 1);
    EXPECT_EQ(TexturedQuadCellsPerSide(0.f, 1000), 1);
    EXPECT_GT(TexturedQuadCellsPerSide(574.f * 1000.f, 1000), 1);
    // Twice the side in both directions needs about twice the cells per side.
    const int small = TexturedQuadCellsPerSide(500.f * 500.f, 2048);
    const int large = TexturedQuadCellsPerSide(1000.f * 1000.f, 2048);
    EXPECT_GE(large, 2 * small - 1);
}

}  // namespace
