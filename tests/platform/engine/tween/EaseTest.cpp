/*
 * Pins down the easing functions in three ways: exact end values for the whole enum range, known
 * values inside the curves, and the shape of whole families. The calls are pure functions of their
 * arguments, so the tests share no state and need no fixture.
 */
#include "platform/engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::tween {
namespace {

// Builds the list by counting through the enum's integer values, so it relies on them being
// contiguous with Linear first and InOutBounce last. An ease added after InOutBounce would not be
// visited.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) all.push_back(Ease(e));
    return all;
}

// Compares with exact equality, so an ease that lands on 0.9999999 at t = 1 fails. Times outside 0
// to 1 clamp to the nearer end, and NaN counts as 0.
TEST(EaseTest, EveryEaseStartsAtZeroEndsExactlyAtOneAndClamps) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(int(e));
        EXPECT_EQ(Evaluate(e, 0), 0.f);
        EXPECT_EQ(Evaluate(e, 1), 1.f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(e, 2.f), 1.f);
        EXPECT_EQ(Evaluate(e, NAN), 0.f);
    }
}

struct MidCase {
    Ease ease;
    float t;
    float expected;
};

// The In and Out forms mirror each other: InBounce at 0.5 is 1 − 0.765625 = 0.234375. InOutQuad at
// 0.25 is 2 · 0.25² = 0.125.
TEST(EaseTest, KnownValues) {
    const MidCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1 - 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const MidCase& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OvershootingFamiliesLeaveTheRangeOthersStayMonotonic) {
    // Back and Elastic go past the ends; the plain power, sine, expo and circle curves never go back.
    float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
    // Samples only inside the range, since the ends are fixed at 0 and 1 and cannot show an
    // overshoot.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.f;
        maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, Evaluate(Ease::OutElastic, t));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(maxOutElastic, 1.f);

    for (Ease e : {Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::OutQuart, Ease::InOutQuint,
                   Ease::InOutSine, Ease::InOutExpo, Ease::InOutCirc}) {
        SCOPED_TRACE(int(e));
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            const float v = Evaluate(e, i / 100.f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST(EaseTest, OvershootAndPeriodShapeTheCurve) {
    // At 0.5 an overshoot of 3 gives 1 − 4 · 0.125 + 3 · 0.25 = 1.25, above the default's 1.0877.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.5f, 3.f), Evaluate(Ease::OutBack, 0.5f));
    // Without overshoot Back is a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.3f, 0.f), Evaluate(Ease::OutCubic, 0.3f), 1e-6f);
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.3f, 1.f, 0.3f), Evaluate(Ease::OutElastic, 0.3f, 1.f, 0.6f));
    // An amplitude below 1 cannot reach the end, so it counts as 1.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 0.2f, 0.5f), Evaluate(Ease::OutElastic, 0.2f, 1.f));
}

}  // namespace
}  // namespace engine::tween
