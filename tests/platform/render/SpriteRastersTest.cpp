#include "platform/render/SpriteRasters.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <future>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/render/TextureCache.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Solid(int w, int h, uint32_t argb) {
    return Sprite::CreateDrawn(
        "solid", w, h, [argb](int dw, int dh) { return std::vector<uint32_t>(size_t(dw) * dh, argb); });
}

TEST(SpriteRastersTest, SizesRoundUpToQuarterOctaveStepsAndStayBounded) {
    auto s = Solid(100, 40, 0xFFFFFFFF);
    struct Case {
        float sx, sy;
        glm::ivec2 size;
    };
    for (const Case& c : {Case{1.f, 1.f, {100, 40}}, Case{0.5f, 0.5f, {50, 20}}, Case{2.f, 0.25f, {200, 10}},
                          // just over a step goes to the next one, 2^(1/4) larger
                          Case{1.01f, 1.f, {119, 40}}, Case{1.18f, 1.f, {119, 40}},
                          // a pressed bounce between 1 and 1.1 keeps one bitmap
                          Case{1.05f, 1.1f, {119, 48}}, Case{0.f, 0.0001f, {2, 1}},
                          Case{1000.f, 1.f, {SpriteRasters::kMaxSide, 40}}}) {
        SCOPED_TRACE(testing::Message() << c.sx << " x " << c.sy);
        EXPECT_EQ(SpriteRasters::SizeFor(*s, c.sx, c.sy), c.size);
    }
}

TEST(SpriteRastersTest, ABitmapIsDrawnAtTheSizeAskedAndHandedOverOnce) {
    auto s = Solid(10, 10, 0xFF112233);
    auto pixels = SpriteRasters::Take(s, {7, 3}, SpriteRasters::kWaitForIt);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(*pixels, std::vector<uint32_t>(21, 0xFF112233));
    // Fixed sprites have their own pixels at their own size.
    auto fixed = Sprite::Create("fixed", 2, 1, {1u, 2u});
    EXPECT_EQ(*SpriteRasters::Take(fixed, {9, 9}), (std::vector<uint32_t>{1u, 2u}));
    EXPECT_EQ(SpriteRasters::PendingCount(), 0u);
}

TEST(SpriteRastersTest, AFailingOrMisSizedDrawingShowsClearWithTheReasonLogged) {
    auto throws = Sprite::CreateDrawn(
        "broken", 4, 4, [](int, int) -> std::vector<uint32_t> { throw std::runtime_error("no ink"); });
    auto shortOne =
        Sprite::CreateDrawn("short", 4, 4, [](int, int) { return std::vector<uint32_t>(3, ~0u); });
    ScopedLogCapture log;
    EXPECT_EQ(*SpriteRasters::Take(throws, {4, 4}, SpriteRasters::kWaitForIt), std::vector<uint32_t>(16, 0u));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"broken\" could not be drawn: no ink"));
    EXPECT_EQ(*SpriteRasters::Take(shortOne, {2, 2}, SpriteRasters::kWaitForIt),
              std::vector<uint32_t>(4, 0u));
}

// A frame that cannot wait draws the sprite at another size it has, or not at all, until the bitmap
// asked for is done; it never shows a texture of unfinished pixels.
TEST(SpriteRastersTest, UntilItsBitmapIsDoneASpriteShowsAnotherSizeOrNothing) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // Each size is held until the test lets it go, so no worker can finish it early.
        std::promise<void> releaseSmall, release;
        std::shared_future<void> smallReleased = releaseSmall.get_future().share();
        std::shared_future<void> released = release.get_future().share();
        auto s = Sprite::CreateDrawn("slow", 8, 8, [smallReleased, released](int w, int h) {
            (w == 16 ? released : smallReleased).wait();
            return std::vector<uint32_t>(size_t(w) * h, 0xFF00FF00u);
        });
        TextureCache cache(renderer);
        EXPECT_EQ(cache.Get(s, {8, 8}, SpriteRasters::kNoTime), nullptr);
        releaseSmall.set_value();
        EXPECT_TRUE(SpriteRasters::Complete(s, {8, 8}, SpriteRasters::kWaitForIt));
        SDL_Texture* small = cache.Get(s, {8, 8}, SpriteRasters::kNoTime);
        ASSERT_NE(small, nullptr);

        // The larger bitmap is held up: the smaller one stands in.
        EXPECT_EQ(cache.Get(s, {16, 16}, SpriteRasters::kNoTime), small);
        release.set_value();
        SDL_Texture* large = cache.Get(s, {16, 16}, SpriteRasters::kWaitForIt);
        ASSERT_NE(large, nullptr);
        EXPECT_NE(large, small);
        int w = 0;
        SDL_QueryTexture(large, nullptr, nullptr, &w, nullptr);
        EXPECT_EQ(w, 16);

        // The size no longer drawn goes after a while; the one in use stays.
        for (uint64_t f = 0; f <= TextureCache::kKeepOtherSizeFrames; ++f) {
            cache.Get(s, {16, 16}, SpriteRasters::kNoTime);
            cache.EndFrame();
        }
        EXPECT_EQ(cache.Get(s, {16, 16}, SpriteRasters::kNoTime), large);
        EXPECT_EQ(cache.Count(), 1u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

namespace {

// Bitmaps made ahead of need and never taken are kept only up to the budget: the oldest go, the newest
// stay, and one that went is drawn again when it is asked for.
TEST(SpriteRastersTest, FinishedBitmapsNobodyTookAreKeptOnlyUpToTheBudget) {
    SpriteRasters::Clear();
    constexpr int kSide = 1024;  // 4 MiB a bitmap
    const size_t bytes = size_t{kSide} * kSide * 4;
    const int count = static_cast<int>(SpriteRasters::kMaxKeptBytes / bytes) + 4;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back(Solid(kSide, kSide, 0xFF000000u | static_cast<uint32_t>(i)));
        // One after the other, so the order they finish in is the order they were asked for.
        ASSERT_TRUE(SpriteRasters::Complete(sprites.back(), {kSide, kSide}, SpriteRasters::kWaitForIt));
    }
    // Looked at before anything is taken: a take of one that went asks for it again, and a worker
    // could finish that before a later look.
    size_t kept = 0;
    std::vector<bool> taken;
    for (const auto& s : sprites) {
        taken.push_back(SpriteRasters::IsKept(s, {kSide, kSide}));
        if (taken.back()) kept += bytes;
    }
    EXPECT_LE(kept, SpriteRasters::kMaxKeptBytes);
    EXPECT_FALSE(taken.front()) << "the oldest bitmap was kept past the budget";
    EXPECT_TRUE(taken.back()) << "the newest bitmap went";
    const auto newest = SpriteRasters::Take(sprites.back(), {kSide, kSide}, SpriteRasters::kNoTime);
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->size(), size_t{kSide} * kSide);
    // The one that went is made again for whoever asks.
    const auto again = SpriteRasters::Take(sprites.front(), {kSide, kSide}, SpriteRasters::kWaitForIt);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ((*again)[0], 0xFF000000u);
}

}  // namespace

namespace {

// Past its budget a texture cache lets go of the textures the frame did not draw, longest unused
// first; what the frame drew stays whatever the budget.
TEST(SpriteRastersTest, TexturesNotOnShowGoBeyondTheBudget) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextureCache cache(renderer);
        cache.SetBudgetBytes(2 * 64 * 64 * 4);  // two of these
        auto a = Solid(64, 64, 0xFF0000FFu), b = Solid(64, 64, 0xFF00FF00u), c = Solid(64, 64, 0xFFFF0000u);
        auto d = Solid(64, 64, 0xFFFFFFFFu);
        for (const auto& s : {a, b, c}) {
            ASSERT_NE(cache.Get(s, {64, 64}, SpriteRasters::kWaitForIt), nullptr);
            cache.EndFrame();
        }
        EXPECT_EQ(cache.Count(), 2u) << "a, the longest unused, stays past the budget";
        // A frame that draws more than the budget keeps all it drew.
        for (const auto& s : {a, b, c, d}) cache.Get(s, {64, 64}, SpriteRasters::kWaitForIt);
        cache.EndFrame();
        EXPECT_EQ(cache.Count(), 4u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
