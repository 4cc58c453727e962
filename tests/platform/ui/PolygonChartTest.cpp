/*
 * Checks a PolygonChart in two steps: the vertex positions computed from its fractions, and the
 * pixels of the sprite it draws from them. Positions are in a unit square with y pointing down and
 * the centre at (0.5, 0.5). Pixels are read after Redraw has been called with a size.
 */
#include "platform/ui/PolygonChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/render/PixelBuffer.h"
#include "support/TestEngine.h"

using engine::PolygonChart;

namespace {

class PolygonChartTest : public ::testing::Test {
protected:
    PolygonChart* MakeChart(const std::vector<float>& fractions) {
        auto* chart = engine::GameObject::Create("chart")->AddComponent<PolygonChart>();
        // The count is set first, so each index passed to SetFraction already exists.
        chart->SetVertexCount(static_cast<int>(fractions.size()));
        for (size_t i = 0; i < fractions.size(); ++i) chart->SetFraction(static_cast<int>(i), fractions[i]);
        return chart;
    }
    testing_support::TestEngine engine;
};

TEST_F(PolygonChartTest, VertexIStandsAtItsFractionOnRaysClockwiseFromTheTop) {
    struct Case {
        std::vector<float> fractions;
        std::vector<glm::vec2> expected;
    };
    // The radius is 0.5, so this is the sideways reach of a full vertex 60 degrees from the top,
    // about 0.433.
    const float h = 0.5f * std::sqrt(3.f) / 2.f;  // half of sin 60 degrees
    // Vertex i stands i / n of a turn from the top. With four vertices the last ray points left,
    // so a fraction of 0.25 gives x = 0.5 - 0.5 * 0.25 = 0.375. When clamped, 2 becomes 1, while
    // -1 and the value that is not a number become 0, the centre.
    const Case cases[] = {
        {{1.f, 1.f, 1.f, 1.f}, {{0.5f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}, {0.f, 0.5f}}},
        {{0.5f, 0.f, 1.f, 0.25f}, {{0.5f, 0.25f}, {0.5f, 0.5f}, {0.5f, 1.f}, {0.375f, 0.5f}}},
        {{1.f, 1.f, 1.f, 1.f, 1.f, 1.f},
         {{0.5f, 0.f},
          {0.5f + h, 0.25f},
          {0.5f + h, 0.75f},
          {0.5f, 1.f},
          {0.5f - h, 0.75f},
          {0.5f - h, 0.25f}}},
        // Fractions outside 0..1, and one that is not a number, are clamped.
        {{2.f, -1.f, std::numeric_limits<float>::quiet_NaN(), 1.f},
         {{0.5f, 0.f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.5f}}},
    };
    for (const auto& c : cases) {
        const auto vertices = MakeChart(c.fractions)->Vertices();
        ASSERT_EQ(vertices.size(), c.expected.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(vertices[i].x, c.expected[i].x, 1e-5f) << "vertex " << i;
            EXPECT_NEAR(vertices[i].y, c.expected[i].y, 1e-5f) << "vertex " << i;
        }
    }
}

TEST_F(PolygonChartTest, ItDrawsAFilledOutlinedPolygonOrNothingAtAll) {
    PolygonChart* chart = MakeChart({1.f, 1.f, 1.f, 1.f, 1.f, 1.f});
    chart->fillColor = engine::Color(1.f, 0.f, 0.f, 1.f);
    chart->outlineColor = engine::Color(0.f, 0.f, 1.f, 1.f);
    chart->outlineWidth = 6.f;
    // Called after the colours and the outline width are set, so the drawing uses them.
    chart->Redraw(100, 100);
    ASSERT_NE(chart->GetSprite(), nullptr);
    auto pixels = chart->GetSprite()->DrawAt(100, 100);
    // Pixels are stored row by row from the top, 100 to a row.
    auto at = [&](int x, int y) { return engine::UnpackColor(pixels[static_cast<size_t>(y) * 100 + x]); };
    EXPECT_GT(at(50, 50).r, 0.9f);  // filled inside
    EXPECT_LT(at(50, 50).b, 0.1f);
    // Two pixels below the top vertex, within reach of the outline. The loose limit leaves room
    // for blending at the edge.
    EXPECT_GT(at(50, 2).b, 0.5f);  // the outline along the top vertex
    EXPECT_EQ(at(2, 2).a, 0.f);    // outside the hexagon

    // Three ways to have no area: all vertices at the centre, only two vertices, and none.
    for (const std::vector<float>& nothing : {std::vector<float>{0.f, 0.f, 0.f, 0.f, 0.f, 0.f},
                                              std::vector<float>{1.f, 1.f}, std::vector<float>{}}) {
        PolygonChart* empty = MakeChart(nothing);
        empty->Redraw(64, 64);
        // The sprite must exist even when nothing is drawn, with an alpha of 0 in every pixel.
        for (uint32_t p : empty->GetSprite()->DrawAt(64, 64)) ASSERT_EQ(p >> 24, 0u);
    }
}

}  // namespace
