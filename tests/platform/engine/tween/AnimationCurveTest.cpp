/*
 * Checks curve evaluation against hand-computed samples and checks that keys end up in time order.
 * A table pairs each curve with times and expected values, and one loop evaluates them. Outside
 * its keys a curve holds the value of the nearest key, and a curve without keys gives 0.
 */
#include "platform/engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Sample {
    float time;
    float expected;
};

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    std::vector<Sample> samples;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    const float inf = std::numeric_limits<float>::infinity();
    // The linear case at 2.5 is three quarters of the way from 10 to 20, so 17.5. The tangents
    // case at 0.25 is 2 · 0.140625 − 2 · 0.046875 = 0.1875.
    const CurveCase cases[] = {
        {"empty", AnimationCurve(), {{0, 0}, {5, 0}}},
        {"single key", AnimationCurve({{1, 7}}), {{0, 7}, {1, 7}, {9, 7}}},
        {"linear",
         AnimationCurve::Linear(1, 10, 3, 20),
         {{0, 10}, {1, 10}, {2, 15}, {2.5f, 17.5f}, {3, 20}, {4, 20}}},
        // Flat tangents: h01(s) = 3s² − 2s³.
        {"ease in-out",
         AnimationCurve::EaseInOut(0, 0, 1, 1),
         {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
        {"keys out of order are sorted",
         AnimationCurve({{2, 4, 2, 2}, {0, 0, 2, 2}, {1, 2, 2, 2}}),
         {{0.5f, 1}, {1.5f, 3}}},
        // Slope 2 leaving 0 and arriving at 1 with values 0 and 0: h10·2 + h11·2 at s = 0.5 → 0.
        {"tangents", AnimationCurve({{0, 0, 0, 2}, {1, 0, 2, 0}}), {{0.5f, 0.f}, {0.25f, 0.1875f}}},
        {"infinite tangent is a step",
         AnimationCurve({{0, 1, 0, inf}, {1, 5, inf, 0}}),
         {{0.5f, 1}, {0.99f, 1}, {1, 5}}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Sample& s : c.samples) EXPECT_NEAR(c.curve.Evaluate(s.time), s.expected, 1e-5f) << s.time;
    }
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve c({{3, 0}, {1, 0}, {2, 0}});
    // A wrong size ends the test here, because the next lines index the keys.
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 1);
    EXPECT_EQ(c.Keys()[2].time, 3);
    EXPECT_TRUE(AnimationCurve().Empty());
}

}  // namespace
}  // namespace engine
