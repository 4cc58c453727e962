/*
 * Composes sprites from JSON definitions and probes the pixels, to pin down how layers, groups,
 * polygons, glyphs, tints and shadows are placed and coloured. Make takes a definition through the
 * real parser and composer, so a test covers both. Offsets count from the centre of the sprite
 * with y down, and the expected pixels are worked out from that. Glyph tests need an installed
 * font and are skipped without it.
 */
#include "platform/render/SpriteComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/render/SpriteDefinitionParser.h"

namespace engine {
namespace {

// Definitions written as they are in the content files, so the tests read like the content.
class SpriteComposerTest : public ::testing::Test {
protected:
    // Wraps the definition in a document with a single sprite named "s", which is why the first
    // parsed entry is the one to compose.
    std::shared_ptr<Sprite> Make(const std::string& spriteJson) {
        auto doc = nlohmann::ordered_json::parse(R"({"folder": "Textures/Test", "sprites": {"s": )" +
                                                 spriteJson + "}}");
        auto defs = SpriteDefinitionParser::Parse(doc, "test.json");
        return SpriteComposer(fonts_).Compose(defs.at(0));
    }
    static uint8_t Alpha(const Sprite& s, int x, int y) {
        return static_cast<uint8_t>(s.PixelAt(x, y) >> 24);
    }
    static uint32_t Rgb(const Sprite& s, int x, int y) { return s.PixelAt(x, y) & 0xFFFFFF; }

    FontCache fonts_;
};

TEST_F(SpriteComposerTest, LayersLandWhereTheirOffsetScaleAndRotationPutThem) {
    auto s = Make(R"({"size": [100, 100], "layers": [
        {"shape": "roundedRect", "size": [20, 20], "offset": [30, -30], "fill": "#FF0000"},
        {"shape": "roundedRect", "size": [40, 6], "offset": [-30, 20], "rotation": 90, "fill": "#00FF00"},
        {"shape": "roundedRect", "size": [10, 10], "offset": [20, 30], "scale": 2, "fill": "#0000FF"}
    ]})");
    ASSERT_EQ(s->Width(), 100);
    ASSERT_EQ(s->Height(), 100);
    // Red: centre (80, 20), 20 wide.
    EXPECT_EQ(s->PixelAt(80, 20), 0xFFFF0000u);
    // The square spans 70..90 by 10..30, so this is just inside its corner, and x = 68 below is 2
    // px outside.
    EXPECT_EQ(s->PixelAt(71, 11), 0xFFFF0000u);
    EXPECT_EQ(Alpha(*s, 68, 20), 0);
    EXPECT_EQ(Alpha(*s, 50, 50), 0);
    // Green bar turned upright around (20, 70): tall, thin.
    EXPECT_EQ(s->PixelAt(20, 55), 0xFF00FF00u);
    EXPECT_EQ(s->PixelAt(20, 85), 0xFF00FF00u);
    // Without the turn the bar would span 0..40 across, and both this pixel and x = 35 would be
    // inked.
    EXPECT_EQ(Alpha(*s, 5, 70), 0);
    EXPECT_EQ(Alpha(*s, 35, 70), 0);
    // Blue doubled to 20 x 20 around (70, 80).
    EXPECT_EQ(s->PixelAt(61, 71), 0xFF0000FFu);
    // Unscaled, the square would span only 65..75 by 75..85. The layer's scale enlarges it around
    // its centre and leaves its own offset of (20, 30) as it is.
    EXPECT_EQ(s->PixelAt(78, 88), 0xFF0000FFu);
    EXPECT_EQ(Alpha(*s, 58, 80), 0);
}

TEST_F(SpriteComposerTest, LaterLayersCoverEarlierOnesAndGroupsNest) {
    auto s = Make(R"({"size": [60, 60], "layers": [
        {"shape": "circle", "fill": "#FFFFFF"},
        {"layers": [{"shape": "roundedRect", "size": [10, 10], "offset": [10, 0], "fill": "#123456"}],
         "size": [30, 30], "offset": [0, 0], "scale": 2}
    ]})");
    // The inner box is offset 10 inside a group scaled by 2: 20 px right of centre, 20 px wide.
    EXPECT_EQ(Rgb(*s, 50, 30), 0x123456u);
    // The box spans 40..60. Had the scale missed the offset, it would be centred on 40 and end at
    // 50; had it missed the size, it would start at 45.
    EXPECT_EQ(Rgb(*s, 41, 30), 0x123456u);
    // The group is clear here, so the circle beneath has to show through.
    EXPECT_EQ(s->PixelAt(30, 30), 0xFFFFFFFFu);
}

TEST_F(SpriteComposerTest, NegativeScaleMirrorsAPolygon) {
    // A right triangle with its square corner at the top left; mirrored, at the top right.
    const char* tri =
        R"({"size": [40, 40], "shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "fill": "#FF00FF"%s})";
    char plain[256], mirrored[256];
    // The definition serves as the format string, and its one %s takes the extra key; a literal
    // percent sign added to it would have to be doubled.
    std::snprintf(plain, sizeof plain, tri, "");
    std::snprintf(mirrored, sizeof mirrored, tri, R"(, "scale": [-1, 1])");
    auto a = Make(plain), b = Make(mirrored);
    EXPECT_EQ(Alpha(*a, 3, 3), 255);
    EXPECT_EQ(Alpha(*a, 36, 36), 0);
    // Inside means x + y < 40: (30.5, 3.5) gives 34, while (30, 30) below gives 61. Mirrored,
    // inside means y < x.
    EXPECT_EQ(Alpha(*a, 30, 3), 255);
    EXPECT_EQ(Alpha(*a, 30, 30), 0);
    EXPECT_EQ(Alpha(*b, 36, 3), 255);
    EXPECT_EQ(Alpha(*b, 3, 36), 0);
    EXPECT_EQ(Alpha(*b, 10, 20), 0);  // left of the mirrored diagonal
    EXPECT_EQ(Alpha(*b, 30, 20), 255);
}

TEST_F(SpriteComposerTest, PolygonOutlineAndGradientFollowTheStyle) {
    auto s = Make(R"({"size": [40, 40], "shape": "polygon", "points": [[0, 0], [1, 0], [1, 1], [0, 1]],
                      "gradient": ["#FF0000", "#0000FF"], "outline": {"width": 4, "color": "#00FF00"}})");
    EXPECT_EQ(s->PixelAt(1, 20), 0xFF00FF00u);
    EXPECT_EQ(s->PixelAt(20, 38), 0xFF00FF00u);
    // The outline takes 4 px inside the edge, so the fill runs over rows 4..35 and both probes
    // stay clear of the green.
    uint32_t top = s->PixelAt(20, 5), bottom = s->PixelAt(20, 34);
    EXPECT_GT((top >> 16) & 0xFF, (bottom >> 16) & 0xFF);
    EXPECT_LT(top & 0xFF, bottom & 0xFF);
}

TEST_F(SpriteComposerTest, PivotAndBorderReachTheSprite) {
    auto s = Make(
        R"({"size": [64, 32], "shape": "pill", "fill": "#FFFFFF", "pivot": [0, 1], "border": [16, 8, 16, 8]})");
    EXPECT_EQ(s->Name(), "s");
    EXPECT_EQ(s->Pivot(), glm::vec2(0.f, 1.f));
    EXPECT_EQ(s->Border(), glm::vec4(16, 8, 16, 8));
}

TEST_F(SpriteComposerTest, GlyphIsTrimmedAndCentredInItsBox) {
    if (!FontCache::Locate(FontFamily::Emoji, false)) GTEST_SKIP() << "Noto Color Emoji is not installed";
    auto s = Make(R"({"size": [120, 120], "layers": [{"glyph": "🍎", "size": [60, 60], "offset": [20, 0]}]})");
    // Starting values no pixel can have: if nothing is inked x1 stays -1, and the check after the
    // loop stops the test before the bounds are used.
    int x0 = 999, x1 = -1, y0 = 999, y1 = -1;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (Alpha(*s, x, y) > 0)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GE(x1, 0) << "no ink";
    // The box spans 50..110 across and 30..90 down; the apple fills it on its long side.
    EXPECT_GE(x0, 50);
    EXPECT_LE(x1, 110);
    EXPECT_GE(y0, 30);
    EXPECT_LE(y1, 90);
    // The box is 60 px, so 56 leaves a little room for soft edges and rounding, yet fails a glyph
    // that kept the empty space around it.
    EXPECT_GE(std::max(x1 - x0, y1 - y0), 56);
    EXPECT_NEAR((x0 + x1) / 2.0, 80, 2);
    EXPECT_NEAR((y0 + y1) / 2.0, 60, 2);
    // Colour, not the text colour: the apple is red.
    uint32_t mid = s->PixelAt(80, 62);
    EXPECT_GT((mid >> 16) & 0xFF, (mid >> 8) & 0xFF);
}

TEST_F(SpriteComposerTest, GlyphTintMultipliesAndShadowFallsBelow) {
    if (!FontCache::Locate(FontFamily::Sans, true)) GTEST_SKIP() << "Noto Sans is not installed";
    // White times the tint gives pure green. With no blur and FF as the last colour byte, its
    // alpha, the shadow is fully opaque black where it is covered whole.
    auto s = Make(R"({"size": [80, 80], "glyph": "■", "color": "#FFFFFF", "tint": "#00FF00",
                      "shadow": {"offset": [0, 8], "blur": 0, "color": "#000000FF"}})");
    bool green = false, shadowBelow = false;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            uint32_t p = s->PixelAt(x, y);
            if ((p >> 24) == 255 && (p & 0xFFFFFF) == 0x00FF00) green = true;
        }
    // The lowest inked row is shadow (black), since the shadow is offset downwards.
    for (int y = 79; y >= 0 && !shadowBelow; --y)
        for (int x = 0; x < 80; ++x)
            if (Alpha(*s, x, y) == 255) {
                shadowBelow = (s->PixelAt(x, y) & 0xFFFFFF) == 0;
                break;
            }
    EXPECT_TRUE(green);
    EXPECT_TRUE(shadowBelow);
}

TEST(SpriteComposerRotationTest, QuarterTurnOfASquareKeepsItsSizeAndTurnsClockwise) {
    PixelBuffer b(4, 4, 0);
    b.At(0, 0) = 0xFFFF0000;  // top left
    // A clockwise quarter turn takes (x, y) to (3 - y, x). The cosine of 90 degrees is not exactly
    // zero in floating point, so a size merely rounded up could come to 5; the exact colour also
    // shows that no neighbours were blended in.
    PixelBuffer r = SpriteComposer::Rotated(b, 90.f);
    ASSERT_EQ(r.width, 4);
    ASSERT_EQ(r.height, 4);
    EXPECT_EQ(r.At(3, 0), 0xFFFF0000u);  // clockwise: top left goes to top right
    EXPECT_EQ(r.At(0, 0) >> 24, 0u);
}

}  // namespace
}  // namespace engine
