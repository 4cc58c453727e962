/*
 * Checks the bitmaps that shapes and polygons are rasterized to, and the blending and scaling of
 * the PixelBuffer that holds them. Most tests draw one shape and probe pixels whose value follows
 * from the geometry, taking a pixel at its centre, so At(1, 1) stands for the point (1.5, 1.5).
 * The last test instead draws the same shapes by two methods and compares the results. Pixels are
 * 0xAARRGGBB with straight alpha, so even a fully clear pixel has a colour that counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/PixelBuffer.h"
#include "platform/render/PolygonRaster.h"
#include "platform/render/ShapeRaster.h"

using namespace engine;

namespace {

uint32_t Alpha(uint32_t px) {
    return px >> 24;
}
uint32_t Rgb(uint32_t px) {
    return px & 0xFFFFFF;
}

TEST(ShapeRasterTest, RoundedRectHasFillOutlineAndSoftCorners) {
    ShapeStyle style;
    style.fill = Color::FromHex(0xFFB74D);
    style.outline = Color::FromHex(0x8A5A00);
    style.outlineWidth = 4;
    PixelBuffer p = ShapeRaster::Rasterize(ShapeRaster::Kind::RoundedRect, 100, 60, 20, style);
    ASSERT_EQ(p.width, 100);
    ASSERT_EQ(p.height, 60);
    EXPECT_EQ(p.At(50, 30), 0xFFFFB74Du) << "fill inside";
    EXPECT_EQ(p.At(50, 1), 0xFF8A5A00u) << "outline along the top edge";
    // The corner's circle has its centre at (20, 20); (1.5, 1.5) lies 18.5 * 1.41 = 26 px away,
    // well past the radius of 20.
    EXPECT_EQ(Alpha(p.At(1, 1)), 0u) << "cut by the corner radius";
    EXPECT_EQ(Alpha(p.At(99, 59)), 0u);
    // A quarter circle of radius 20 is about 31 px long, so a smooth edge leaves far more than 10
    // partly covered pixels; a hard edge would leave none.
    int partial = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (uint32_t a = Alpha(p.At(x, y)); a > 0 && a < 255) ++partial;
    EXPECT_GT(partial, 10) << "the corner is anti-aliased";
    EXPECT_EQ(Rgb(p.At(0, 0)), 0x8A5A00u) << "clear pixels keep the edge colour for clean filtering";
}

TEST(ShapeRasterTest, GradientRunsFromTopToBottom) {
    ShapeStyle style;
    style.fill = Color::FromHex(0xFFFFFF);
    style.fillBottom = Color::FromHex(0x000000);
    // An odd height gives an exact middle row: row 50 has its centre at 50.5 / 101 = 0.5, halfway
    // from white to black.
    PixelBuffer p = ShapeRaster::Rasterize(ShapeRaster::Kind::RoundedRect, 40, 101, 0, style);
    EXPECT_GE(p.At(20, 0) & 0xFF, 250u);
    EXPECT_LE(p.At(20, 100) & 0xFF, 5u);
    EXPECT_NEAR(static_cast<int>(p.At(20, 50) & 0xFF), 128, 3);
}

TEST(ShapeRasterTest, EllipseAndPillAreRound) {
    ShapeStyle style;
    PixelBuffer e = ShapeRaster::Rasterize(ShapeRaster::Kind::Ellipse, 80, 40, 0, style);
    EXPECT_EQ(Alpha(e.At(40, 20)), 255u);
    EXPECT_GT(Alpha(e.At(40, 0)), 200u) << "top of the ellipse";
    // Measured from the centre, (35.5 / 40)² + (15.5 / 20)² = 1.39, and a point is outside once
    // the sum passes 1.
    EXPECT_EQ(Alpha(e.At(4, 4)), 0u) << "outside the ellipse, inside its box";
    EXPECT_EQ(Alpha(e.At(1, 20)), 255u);

    // The radius passed is 0 and the ends are still round, so a pill takes its radius from its
    // size: half the height, 20. The point (3.5, 3.5) is 23 px from the end circle's centre.
    PixelBuffer pill = ShapeRaster::Rasterize(ShapeRaster::Kind::Pill, 120, 40, 0, style);
    EXPECT_EQ(Alpha(pill.At(3, 3)), 0u) << "ends are half circles";
    EXPECT_EQ(Alpha(pill.At(60, 1)), 255u) << "straight top";
    EXPECT_EQ(Alpha(pill.At(1, 20)), 255u);
}

TEST(ShapeRasterTest, ShadowFallsBelowInsideTheBitmap) {
    ShapeStyle style;
    style.shadow = ShapeShadow{};  // offset (0, 6) down, blur 12, 20% black
    PixelBuffer p = ShapeRaster::Rasterize(ShapeRaster::Kind::RoundedRect, 100, 100, 10, style);
    glm::vec4 m = ShapeRaster::ShadowMargins(style);
    // Left, top, right, bottom: the blur of 12 on each side, moved by the offset, so the top needs
    // 12 - 6 = 6 and the bottom 12 + 6 = 18. The margins are taken out of the 100 x 100 asked for,
    // which leaves a body of 76 x 76.
    EXPECT_EQ(m, glm::vec4(12, 6, 12, 18));
    EXPECT_EQ(p.At(50, 50), 0xFFFFFFFFu) << "body stays white";
    const int bodyBottom = 100 - 18, bodyTop = 6;
    uint32_t below = p.At(50, bodyBottom + 3), above = p.At(50, bodyTop - 3);
    EXPECT_GT(Alpha(below), 20u);
    // 20% of 255 is 51, the most the shadow can reach.
    EXPECT_LT(Alpha(below), 60u) << "soft, about 20% at most";
    EXPECT_LT(Rgb(below), 0x101010u) << "black";
    EXPECT_GT(Alpha(below), Alpha(above) + 10) << "offset downwards";
}

TEST(PixelBufferTest, BlendingAndScalingKeepStraightAlphaColours) {
    PixelBuffer dst(2, 1, 0);
    dst.At(1, 0) = 0xFF0000FF;  // opaque blue
    PixelBuffer halfRed(2, 1, 0x80FF0000);
    dst.BlendOver(halfRed, 0, 0);
    EXPECT_EQ(dst.At(0, 0), 0x80FF0000u) << "over clear: the colour is kept, not darkened";
    EXPECT_EQ(Alpha(dst.At(1, 0)), 255u);
    // The red covers 0x80 / 255 = 0.502 of the blue: 255 * 0.502 = 128 of red, and 127 of blue
    // left.
    EXPECT_NEAR(static_cast<int>((dst.At(1, 0) >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(dst.At(1, 0) & 0xFF), 127, 1);

    PixelBuffer checker(4, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2 == 0) checker.At(x, y) = 0xFFFF0000;
    PixelBuffer half = checker.Scaled(2, 2);
    ASSERT_EQ(half.width, 2);
    // Each target pixel averages two opaque red and two clear ones, so alpha is 255 / 2. Colours
    // have to be weighted by alpha; a plain average would halve the red as well.
    for (uint32_t px : half.pixels) {
        EXPECT_NEAR(static_cast<int>(Alpha(px)), 128, 1);
        EXPECT_EQ(Rgb(px), 0xFF0000u) << "clear neighbours do not darken the average";
    }
}

}  // namespace

namespace {

// Filling the spans well inside and outside whole gives the picture of working out every pixel's
// distance, within a rounding step a channel, for each kind of shape, style and size that matters:
// odd sizes and off-centre shadows, hard and soft shadows, outlines, gradients, translucent fills,
// thin and concave polygons, and a shape squeezed by its shadow to almost nothing.
TEST(ShapeRasterTest, FillingSpansWholeDrawsWhatEveryPixelsDistanceDraws) {
    using Method = ShapeRaster::Method;
    ShapeStyle plain;
    plain.fill = Color::FromHex(0x7EC8E3);
    ShapeStyle outlined = plain;
    outlined.outline = Color::FromHex(0x2B5F75);
    outlined.outlineWidth = 3.5f;
    outlined.fillBottom = Color::FromHex(0xFFD180);
    ShapeStyle soft = outlined;
    soft.shadow = ShapeShadow{{3.f, 7.f}, 9.f, Color(0.f, 0.f, 0.f, 0.3f)};
    ShapeStyle hard = plain;
    hard.shadow = ShapeShadow{{-4.f, 2.5f}, 0.f, Color(0.1f, 0.f, 0.2f, 0.5f)};
    ShapeStyle clear = soft;
    clear.fill = clear.fill.WithAlpha(0.4f);
    const std::vector<glm::vec2> star = {{0.5f, 0.f},  {0.62f, 0.38f}, {1.f, 0.38f}, {0.69f, 0.62f},
                                         {0.81f, 1.f}, {0.5f, 0.76f},  {0.19f, 1.f}, {0.31f, 0.62f},
                                         {0.f, 0.38f}, {0.38f, 0.38f}};
    // The top edge falls only 0.02 over the whole width, and the left one leans 0.05 over the
    // height, so both cross pixel rows and columns very slowly.
    const std::vector<glm::vec2> sliver = {{0.f, 0.f}, {1.f, 0.02f}, {0.05f, 1.f}};
    struct Case {
        std::string name;
        std::function<PixelBuffer(Method)> draw;
    };
    struct Named {
        std::string name;
        ShapeStyle style;
    };
    const Named styles[] = {{"plain", plain},
                            {"outlined", outlined},
                            {"soft shadow", soft},
                            {"hard shadow", hard},
                            {"translucent", clear}};
    struct Polygon {
        std::string name;
        std::vector<glm::vec2> points;
    };
    const Polygon polygons[] = {{" star", star}, {" sliver", sliver}};
    // At 8 x 7 the soft shadow alone asks for twice its blur, 18 px, each way, and the corner
    // radius of 13 is more than half of either side.
    const glm::ivec2 sizes[] = {{97, 61}, {40, 133}, {8, 7}, {301, 300}};
    // The drawing happens in a later loop, when the variables of this one are gone, so the lambdas
    // capture by value.
    std::vector<Case> cases;
    for (const Named& named : styles) {
        const ShapeStyle style = named.style;
        for (const glm::ivec2 size : sizes) {
            const int w = size.x, h = size.y;
            const std::string at = " " + std::to_string(w) + "x" + std::to_string(h);
            for (auto kind :
                 {ShapeRaster::Kind::RoundedRect, ShapeRaster::Kind::Ellipse, ShapeRaster::Kind::Pill})
                cases.push_back(
                    {named.name + " shape " + std::to_string(static_cast<int>(kind)) + at,
                     [=](Method m) { return ShapeRaster::Rasterize(kind, w, h, 13.f, style, m); }});
            for (const Polygon& polygon : polygons) {
                const std::vector<glm::vec2> points = polygon.points;
                cases.push_back({named.name + polygon.name + at,
                                 [=](Method m) { return PolygonRaster::Rasterize(points, w, h, style, m); }});
            }
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelBuffer spans = c.draw(Method::Spans);
        const PixelBuffer every = c.draw(Method::EveryPixel);
        ASSERT_EQ(spans.pixels.size(), every.pixels.size());
        // The largest difference in any channel of any pixel. Clear pixels count too, so both
        // methods have to leave the same colour under zero alpha.
        int worst = 0;
        for (size_t i = 0; i < spans.pixels.size(); ++i)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(static_cast<int>((spans.pixels[i] >> shift) & 0xFF) -
                                                 static_cast<int>((every.pixels[i] >> shift) & 0xFF)));
        EXPECT_LE(worst, 1);
    }
}

}  // namespace
