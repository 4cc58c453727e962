/*
 * Plays the alpha pulse of an image in a simulated engine and reads the opacity after a counted
 * number of frames. Each test sets up an engine and a game object with an image, then keeps the
 * returned sequence as its handle for killing the pulse or asking whether it still runs. The
 * counts take a second as about sixty frames.
 */
#include "ui/UIAnimations.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

TEST(UIAnimationsTest, ThePulseRisesAndFallsOnceAndThenRests) {
    testing_support::TestEngine engine;
    GameObject* g = GameObject::Create("CleanGaugeGlow");
    g->AddComponent<RectTransform>();
    auto* image = g->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 0));
    tween::Sequence pulse = UIAnimations::PlayImageAlphaPulseAnimation(image, 1.f);

    // Half-way it is at full opacity, at the end back at none.
    engine.RunFrames(30);
    EXPECT_NEAR(image->GetColor().a, 1.f, 0.02f);
    // One frame more than half, so that 61 frames in all pass the end of the pulse.
    engine.RunFrames(31);
    EXPECT_NEAR(image->GetColor().a, 0.f, 0.02f);
    // Only the opacity changes.
    EXPECT_EQ(image->GetColor().r, 1.f);
    // One call is one pulse: it does not rise again.
    engine.RunFrames(30);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_NEAR(image->GetColor().a, 0.f, 0.001f);
}

TEST(UIAnimationsTest, AKilledPulseStopsWhereItIs) {
    testing_support::TestEngine engine;
    GameObject* g = GameObject::Create("CleanGaugeGlow");
    g->AddComponent<RectTransform>();
    auto* image = g->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 0));
    tween::Sequence pulse = UIAnimations::PlayImageAlphaPulseAnimation(image, 1.f);
    engine.RunFrames(10);
    pulse.Kill();
    const float stopped = image->GetColor().a;
    // Without this bound the comparison below would also hold for a pulse that never rose.
    EXPECT_GT(stopped, 0.1f);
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
    // Only about ten of the pulse's thirty frames have run, so it is the lost image that ended it.
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_FALSE(UIAnimations::PlayImageAlphaPulseAnimation(nullptr, 1.f).IsActive());
}

}  // namespace
