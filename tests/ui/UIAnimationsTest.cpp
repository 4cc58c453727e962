#include "ui/UIAnimations.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

TEST(UIAnimationsTest, ThePulseRisesAndFallsOverAndOverUntilStopped) {
    testing_support::TestEngine engine;
    GameObject* g = GameObject::Create("CleanGaugeGlow");
    g->AddComponent<RectTransform>();
    auto* image = g->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 0));
    tween::Sequence pulse = UIAnimations::PlayImageAlphaPulseAnimation(image, 1.f);

    // Half-way through each cycle it is at full opacity, at the end of each back at none.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        engine.RunFrames(30);
        EXPECT_NEAR(image->GetColor().a, 1.f, 0.02f);
        engine.RunFrames(30);
        EXPECT_NEAR(image->GetColor().a, 0.f, 0.02f);
    }
    EXPECT_TRUE(pulse.IsActive());
    // Only the opacity changes.
    EXPECT_EQ(image->GetColor().r, 1.f);

    pulse.Kill();
    engine.RunFrames(10);
    const float stopped = image->GetColor().a;
    engine.RunFrames(20);
    EXPECT_EQ(image->GetColor().a, stopped);
}

TEST(UIAnimationsTest, ThePulseEndsWithItsImageAndNeedsOne) {
    testing_support::TestEngine engine;
    GameObject* g = GameObject::Create("Glow");
    auto* image = g->AddComponent<Image>();
    tween::Sequence pulse = UIAnimations::PlayImageAlphaPulseAnimation(image, 0.5f);
    engine.RunFrames(5);
    DestroyImmediate(g);
    engine.RunFrames(5);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_FALSE(UIAnimations::PlayImageAlphaPulseAnimation(nullptr, 1.f).IsActive());
}

}  // namespace
