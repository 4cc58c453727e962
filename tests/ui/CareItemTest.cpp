#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "MainUiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "ui/CareItem.h"
#include "ui/PopupLook.h"

namespace {

constexpr double kStep = 0.005;

// A care button of the bars, with its animations driven in 5 ms frames.
class CareItemTest : public ui_test::MainUiFixture {
protected:
    CareItem* Item() { return manager->BottomViewInstance->GetCareItem(CareType::Hungry); }
    float Tilt() {
        float z = std::fmod(Item()->GetGameObject()->GetTransform()->LocalEulerAngles().z, 360.f);
        return z > 180.f ? z - 360.f : z;
    }
    // Runs frames until the game time since the start reaches t.
    void RunTo(double t) {
        while (elapsed_ + kStep / 2 < t) {
            engine->RunFrames(1, kStep);
            elapsed_ += kStep;
        }
    }
    double elapsed_ = 0;
};

// The wobble swings four times to +angle, to -angle and back, with the item's own angle and duration,
// and ends upright; a second call starts it over instead of adding a second wobble.
TEST_F(CareItemTest, TheWobbleSwingsFourTimesWithItsAngleAndDurationAndEndsUpright) {
    struct Case {
        float angle, duration;
    };
    for (Case c : {Case{10.f, 0.075f}, Case{20.f, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.angle << " over " << c.duration);
        Item()->rotationAngle = c.angle;
        Item()->rotationDuration = c.duration;
        elapsed_ = 0;
        Item()->RotateAnimation();
        const double total = 4 * 2 * c.duration;
        float highest = 0, lowest = 0;
        int peaks = 0;
        bool nearPeak = false;
        while (elapsed_ < total - 0.02) {
            RunTo(elapsed_ + kStep);
            const float z = Tilt();
            highest = std::max(highest, z);
            lowest = std::min(lowest, z);
            const bool atPeak = z > c.angle * 0.95f;
            peaks += atPeak && !nearPeak;
            nearPeak = atPeak;
        }
        EXPECT_TRUE(Item()->IsRotating());
        EXPECT_NEAR(highest, c.angle, 0.3f);
        EXPECT_NEAR(lowest, -c.angle, 0.3f);
        EXPECT_EQ(peaks, 4);
        RunTo(total + 0.02);
        EXPECT_FALSE(Item()->IsRotating());
        EXPECT_NEAR(Tilt(), 0.f, 0.01f);
    }
    Item()->RotateAnimation();
    RunTo(elapsed_ + 0.1);
    Item()->RotateAnimation();
    RunTo(elapsed_ + 4 * 2 * Item()->rotationDuration + 0.02);
    EXPECT_FALSE(Item()->IsRotating()) << "the second call replaced the first wobble";
    EXPECT_NEAR(Tilt(), 0.f, 0.01f);
}

// The percent text waits invisible; it turns opaque white in 0.25 s while it counts from the old value
// to the new one in 0.75 s, holds half a second, and fades out in the last 0.25 s of its 1.5 s. Its
// brown outline keeps it readable over the cream room. Each step eases out: three quarters of the way
// at half its time.
TEST_F(CareItemTest, ThePercentTextCountsInWhiteHoldsAndFadesOutInOneAndAHalfSeconds) {
    engine::Text* text = Item()->carePercentText.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetColor(), (engine::Color{0, 0, 0, 0}));
    ASSERT_TRUE(text->OutlineColor().has_value());
    EXPECT_EQ(*text->OutlineColor(), PopupLook::kBrown);

    Item()->PercentTextAppearAnimation(40, 70);
    struct Sample {
        double t;
        float rgb, alpha;
        const char* shown;
    };
    for (Sample s :
         {Sample{0.125, 0.75f, 0.75f, nullptr}, Sample{0.25, 1.f, 1.f, nullptr},
          Sample{0.375, 1.f, 1.f, "63%"}, Sample{0.75, 1.f, 1.f, "70%"}, Sample{1.2, 1.f, 1.f, "70%"},
          Sample{1.375, 0.25f, 0.25f, "70%"}, Sample{1.51, 0.f, 0.f, "70%"}}) {
        SCOPED_TRACE(s.t);
        RunTo(s.t);
        const engine::Color c = text->GetColor();
        EXPECT_NEAR(c.a, s.alpha, 0.05f);
        EXPECT_NEAR(c.r, s.rgb, 0.05f);
        EXPECT_NEAR(c.b, s.rgb, 0.05f);
        if (s.shown) {
            EXPECT_EQ(text->GetText(), s.shown);
        }
    }
    EXPECT_FALSE(Item()->IsPercentTextPlaying());
    // The one-value form shows the value without counting.
    Item()->PercentTextAppearAnimation(85);
    RunTo(elapsed_ + 0.3);
    EXPECT_EQ(text->GetText(), "85%");
}

}  // namespace
