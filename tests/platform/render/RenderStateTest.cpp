#include "platform/render/RenderState.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>

using namespace engine;

namespace {

// A small software target with a white texture, the renderer the painter draws into in screenshots.
struct RenderStateTest : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* white = nullptr;
    RenderState state{renderer};

    RenderStateTest() {
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        *static_cast<uint32_t*>(art->pixels) = 0xFFFFFFFFu;
        white = SDL_CreateTextureFromSurface(renderer, art);
        SDL_FreeSurface(art);
    }
    ~RenderStateTest() override {
        SDL_DestroyTexture(white);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) {
        SDL_RenderFlush(renderer);
        return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFFu;
    }
    void CopyAt(int x) {
        const SDL_Rect dst{x, 0, 1, 1};
        SDL_RenderCopy(renderer, white, nullptr, &dst);
    }
};

// A texture tinted past the state (another drawer, an earlier frame) is drawn with the tint asked for.
TEST_F(RenderStateTest, ATextureIsDrawnWithTheTintAskedForWhoeverTintedItBefore) {
    state.SetTextureMod(white, {255, 0, 0, 255});
    CopyAt(0);
    SDL_SetTextureColorMod(white, 0, 0, 255);  // behind the state's back
    state.SetTextureMod(white, {255, 0, 0, 255});
    CopyAt(1);
    state.SetTextureMod(white, {255, 255, 255, 255});
    CopyAt(2);
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(1, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(2, 0), 0xFFFFFFu);
}

// Held state skips a call only until it is forgotten: a frame starts by asking SDL again for all of it.
TEST_F(RenderStateTest, ForgottenStateIsSetAgainAfterSomeoneElseChangedIt) {
    const SDL_Rect clip{1, 1, 3, 3};
    state.SetClipRect(&clip);
    state.SetDrawColor({10, 20, 30, 255});
    state.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    // The letterbox, say, draws past the state.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    state.Forget();
    state.SetClipRect(&clip);
    state.SetDrawColor({10, 20, 30, 255});
    state.SetDrawBlendMode(SDL_BLENDMODE_BLEND);

    SDL_Rect held{};
    SDL_RenderGetClipRect(renderer, &held);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_EQ(held.x, 1);
    EXPECT_EQ(held.w, 3);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 255}));
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

// Clipping on, off and on again: each change reaches SDL, the same clip twice costs nothing to get right.
TEST_F(RenderStateTest, TheClipFollowsEachChange) {
    const SDL_Rect left{0, 0, 4, 8};
    state.SetClipRect(&left);
    state.SetClipRect(&left);
    state.SetDrawColor({255, 0, 0, 255});
    SDL_RenderFillRect(renderer, nullptr);
    state.SetClipRect(nullptr);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer));
    state.SetClipRect(&left);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_EQ(Pixel(3, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(4, 0), 0u);
}

}  // namespace
