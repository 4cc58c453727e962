// Bitmaps drawn much larger than their source (a colour emoji's fixed strike drawn as a room's bathtub)
// must come out smooth, not as a staircase of magnified source pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/FontCache.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/SpriteComposer.h"
#include "platform/render/SpriteDefinitionParser.h"

namespace engine {
namespace {

uint32_t Alpha(uint32_t px) {
    return px >> 24;
}

// Of the horizontally neighbouring pairs of pixels both partly clear (the soft rim of a shape), the
// share that are exactly alike. Magnified source pixels show as runs of equal pixels along the rim
// (about 1 - 1/k of the pairs at k times); a smooth enlargement changes from one pixel to the next.
double FlatRimShare(const PixelBuffer& b) {
    int rim = 0, flat = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x + 1 < b.width; ++x) {
            const uint32_t a = Alpha(b.At(x, y)), n = Alpha(b.At(x + 1, y));
            if (a == 0 || a == 255 || n == 0 || n == 255) continue;
            ++rim;
            if (a == n) ++flat;
        }
    return rim == 0 ? 0.0 : static_cast<double>(flat) / rim;
}

// A red disc on clear, with a one-pixel soft edge, as a small source bitmap.
PixelBuffer Disc(int side) {
    PixelBuffer b(side, side, 0);
    const float r = side * 0.4f, c = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            const float a = std::clamp(r - d + 0.5f, 0.f, 1.f);
            if (a > 0) b.At(x, y) = (static_cast<uint32_t>(std::lround(a * 255.f)) << 24) | 0xFF0000u;
        }
    return b;
}

TEST(EnlargementTest, EnlargedBitmapsHaveASmoothRimAtEveryFactor) {
    const PixelBuffer src = Disc(24);
    for (const int k : {2, 3, 5, 8}) {
        SCOPED_TRACE("enlarged " + std::to_string(k) + " times");
        const PixelBuffer big = src.Scaled(src.width * k, src.height * k);
        ASSERT_EQ(big.width, src.width * k);
        EXPECT_LT(FlatRimShare(big), 0.25);
        // The rim is soft over about k pixels, not one step.
        int soft = 0;
        const int row = big.height / 2;
        for (int x = 0; x < big.width / 2; ++x)
            if (const uint32_t a = Alpha(big.At(x, row)); a > 0 && a < 255) ++soft;
        EXPECT_GE(soft, k - 1);
        // The inside keeps its colour, the clear outside stays clear, and the overshoot of the smooth
        // filter neither darkens nor tints the rim.
        EXPECT_EQ(big.At(big.width / 2, row), 0xFFFF0000u);
        EXPECT_EQ(big.At(0, 0), 0u);
        for (const uint32_t px : big.pixels) {
            if (Alpha(px) > 8) {
                ASSERT_EQ(px & 0xFFFFFFu, 0xFF0000u) << std::hex << px;
            }
        }
    }
}

TEST(EnlargementTest, ShrinkingStillAveragesEveryPixel) {
    PixelBuffer stripes(8, 1, 0);
    for (int x = 0; x < 8; x += 2) stripes.At(x, 0) = 0xFF0000FFu;
    const PixelBuffer quarter = stripes.Scaled(2, 1);
    for (const uint32_t px : quarter.pixels) {
        EXPECT_NEAR(static_cast<int>(Alpha(px)), 128, 1) << "each covers two blue and two clear pixels";
        EXPECT_EQ(px & 0xFFFFFFu, 0x0000FFu);
    }
    // One direction enlarged, the other shrunk.
    const PixelBuffer mixed = Disc(16).Scaled(64, 8);
    EXPECT_EQ(mixed.width, 64);
    EXPECT_EQ(mixed.height, 8);
}

// A colour emoji comes in one fixed strike; a glyph layer drawn several times that size is the case
// that showed as blocks (a bathtub seen close up).
TEST(EnlargementTest, GlyphLayerDrawnFarAboveTheEmojiStrikeIsSmooth) {
    if (!FontCache::Locate(FontFamily::Emoji, false)) GTEST_SKIP() << "Noto Color Emoji is not installed";
    auto doc = nlohmann::ordered_json::parse(
        R"({"folder": "Textures/Test", "sprites": {"tub": {"size": [210, 160], "layers": [
            {"glyph": "🛁", "size": [210, 210], "offset": [0, -10]}]}}})");
    auto sprite = SpriteComposer::Drawn(SpriteDefinitionParser::Parse(doc, "test.json").at(0));
    for (const int k : {1, 4}) {
        SCOPED_TRACE("drawn at " + std::to_string(k) + " times its layout size");
        const int w = sprite->Width() * k, h = sprite->Height() * k;
        PixelBuffer drawn(w, h);
        drawn.pixels = sprite->DrawAt(w, h);
        int inked = 0;
        for (const uint32_t px : drawn.pixels) inked += Alpha(px) == 255;
        EXPECT_GT(inked, w * h / 8) << "the tub is there";
        EXPECT_LT(FlatRimShare(drawn), 0.3);
    }
}

}  // namespace
}  // namespace engine
