/*
 * Builds small UI and camera effects on a headless engine, steps them frame by frame, and compares
 * the text, colour, scale and position they leave with values worked out by hand. Two kinds of
 * time are in play: the second argument of RunFrames is the length of a frame, while the clock
 * advanced by hand drives the time-span countdowns. Several tests read a result before running a
 * frame, which pins down what a call does at once and what waits for the next frame. Where a
 * component reads its fields on waking, its object is built inactive, filled in and then
 * activated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/RandomUtil.h"
#include "core/Services.h"
#include "pet/CareUi.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "support/TestEngine.h"
#include "ui/AnimatedValueTextController.h"
#include "ui/CameraShake.h"
#include "ui/ClickMeAnim.h"
#include "ui/CountdownText.h"
#include "ui/EfRotate.h"
#include "ui/Register.h"
#include "ui/SpriteAnimator.h"
#include "ui/TextDotAnimation.h"
#include "ui/WaterObject.h"
#include "ui/YoyoScaleAnimation.h"

using namespace engine;

namespace {

// A headless engine and a clock that moves only when told to.
class SmallEffectsTest : public ::testing::Test {
protected:
    // The clock source is global, so TearDown has to put it back or later tests would read this
    // fixture's fake time.
    void SetUp() override { Clock::SetSource(clock); }
    void TearDown() override { Clock::ResetSource(); }

    // Made inactive, so the components wake up only once the test has set their fields.
    static GameObject* Inactive(const std::string& name) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        return g;
    }

    // Google Test constructs the fixture anew for each test, so neither the clock's time nor this
    // engine member carries over from one test to the next.
    testing_support::TestEngine engine;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

// ---- the counting number ----

TEST_F(SmallEffectsTest, ACountRoundsHalvesToTheEvenNeighbourAndEndsOnItsTarget) {
    struct Case {
        int target;
        std::vector<std::string> shown;  // at 0, 1/8, 2/8, ... 8/8 of the duration
    };
    // 0 -> 3: 0.375, 0.75, 1.125, 1.5 (to 2), 1.875, 2.25, 2.625, 3. 0 -> 5 passes 2.5 at half time: 2.
    for (const Case& c : {Case{3, {"0", "0", "1", "1", "2", "2", "2", "3", "3"}},
                          Case{5, {"0", "1", "1", "2", "2", "3", "4", "4", "5"}}}) {
        SCOPED_TRACE(c.target);
        GameObject* g = GameObject::Create("Counter");
        Text* text = g->AddComponent<Text>();
        auto* counter = g->AddComponent<AnimatedValueTextController>();
        counter->InitValue(0);
        counter->UpdateValue(c.target);
        // Read before any frame has run, so the first entry shows that UpdateValue leaves the old
        // number standing and counts on from there.
        std::vector<std::string> seen{text->GetText()};
        for (int i = 0; i < 8; ++i) {
            // Eight frames of 0.125 s make the one second that the count lasts here. An eighth is
            // exact in binary, so the middle frame lands on a true half: 3 * 4/8 = 1.5 shows 2,
            // while 5 * 4/8 = 2.5 also shows 2.
            engine.RunFrames(1, 0.125);
            seen.push_back(text->GetText());
        }
        EXPECT_EQ(seen, c.shown);
        // Removed at once, so the next case runs without this counter still in the scene.
        DestroyImmediate(g);
    }
}

TEST_F(SmallEffectsTest, ACounterOnAnInactiveObjectShowsTheNewValueAtOnce) {
    GameObject* g = GameObject::Create("Counter");
    Text* text = g->AddComponent<Text>();
    auto* counter = g->AddComponent<AnimatedValueTextController>();
    // The formatter given here is kept: the later UpdateValue passes just a number and still gets
    // the " coins" ending.
    counter->InitValue(10, [](int v) { return std::to_string(v) + " coins"; });
    EXPECT_EQ(text->GetText(), "10 coins");
    g->SetActive(false);
    // No frame runs after this call. An inactive object could not play the count, so the text and
    // the displayed value must both jump from 10 to 250 inside UpdateValue.
    counter->UpdateValue(250);
    EXPECT_EQ(text->GetText(), "250 coins");
    EXPECT_EQ(counter->currentDisplayedValue, 250);
}

// ---- the countdown ----

TEST_F(SmallEffectsTest, ACooldownShowsHoursCountsDownAndEndsOnce) {
    GameObject* g = GameObject::Create("Timer");
    Text* text = g->AddComponent<Text>();
    auto* countdown = g->AddComponent<CountdownText>();
    countdown->text.Reset(text);
    int started = 0, over = 0;
    countdown->onTimerStart.AddListener(Delegate<void()>([&] { ++started; }));
    countdown->onTimeOver.AddListener(Delegate<void()>([&] { ++over; }));

    // 3700 s is 1 h, 1 min and 40 s. The start event is raised inside this call, before a frame
    // has run, while the text is checked after the next frame.
    countdown->Initialize(TimeSpan::FromSeconds(3700));
    EXPECT_EQ(started, 1);
    engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "1:01:40");
    // 3700 - 3640 leaves 60 s. With less than an hour to go the hour field disappears and the
    // minutes get two digits.
    clock->Advance(TimeSpan::FromSeconds(3640));
    engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "01:00");
    clock->Advance(TimeSpan::FromSeconds(75));  // past the end: never a negative time
    engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(countdown->IsCounting());
    // Overwriting the text shows that a finished countdown stops writing: five more frames neither
    // restore "00:00" nor raise the end event again.
    text->SetText("done");
    engine.RunFrames(5);
    EXPECT_EQ(text->GetText(), "done");
    EXPECT_EQ(over, 1);

    // A span that is already up does not start, and ends at the next frame.
    countdown->Initialize(TimeSpan::Zero());
    EXPECT_EQ(started, 1);
    engine.RunFrames(1);
    EXPECT_EQ(over, 2);

    // A preset span starts a fresh count on the same component, even after two earlier ones have
    // ended, and so raises the start event a second time.
    countdown->Play(CountdownText::TimeSpanEnum::Minute2);
    engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "02:00");
    EXPECT_EQ(started, 2);
}

TEST_F(SmallEffectsTest, ASecondsCountdownFollowsItsFunctionAndADisabledOneForgetsItsCount) {
    GameObject* g = GameObject::Create("Timer");
    Text* text = g->AddComponent<Text>();
    auto* countdown = g->AddComponent<CountdownText>();
    countdown->text.Reset(text);
    int started = 0, over = 0;
    countdown->onTimerStart.AddListener(Delegate<void()>([&] { ++started; }));
    countdown->onTimeOver.AddListener(Delegate<void()>([&] { ++over; }));

    countdown->Initialize(std::function<double()>{});  // nothing to follow: ignored
    EXPECT_FALSE(countdown->IsCounting());
    double left = 125.5;
    // The lambda reads the local variable by reference, so assigning to it below changes what the
    // countdown sees at its next frame. The displayed time drops the fraction: 125.5 s shows as
    // 02:05.
    countdown->Initialize([&] { return left; });
    EXPECT_EQ(started, 1);
    engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "02:05");
    // A negative result counts as time over and is shown as zero.
    left = -3;
    engine.RunFrames(1);
    EXPECT_EQ(text->GetText(), "00:00");
    EXPECT_EQ(over, 1);
    left = 30;
    engine.RunFrames(2);
    EXPECT_EQ(text->GetText(), "00:00");  // the function was let go

    countdown->Initialize(TimeSpan::FromSeconds(10));
    // Disabling drops the running count and enabling does not bring it back. The clock then passes
    // the 10 s mark, yet the end event stays at the one raised earlier.
    countdown->SetEnabled(false);
    countdown->SetEnabled(true);
    clock->Advance(TimeSpan::FromSeconds(20));
    engine.RunFrames(3);
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(countdown->IsCounting());
}

// ---- the flip-book ----

TEST_F(SmallEffectsTest, AFlipBookCyclesItsFramesAndStopsOnTheOneShown) {
    std::vector<std::shared_ptr<Sprite>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(Sprite::Create("frame" + std::to_string(i), 1, 1, {0xFFFFFFFFu}));
    GameObject* g = GameObject::Create("Ball");
    Image* image = g->AddComponent<Image>();
    auto* animator = g->AddComponent<SpriteAnimator>();
    animator->animationFrames = frames;
    animator->StartAnimation();
    // StartAnimation puts up the first picture itself, so it is already there before a frame runs.
    std::vector<std::shared_ptr<Sprite>> seen{image->GetSprite()};
    for (int i = 0; i < 4; ++i) {
        // Each 0.1 s frame moves on by one picture here. With three pictures the fourth step wraps
        // round, giving 0, 1, 2, 0, 1.
        engine.RunFrames(1, 0.1);
        seen.push_back(image->GetSprite());
    }
    EXPECT_EQ(seen,
              (std::vector<std::shared_ptr<Sprite>>{frames[0], frames[1], frames[2], frames[0], frames[1]}));
    // Stopping leaves the current picture in place and does not go back to the first one.
    animator->StopAnimation();
    engine.RunFrames(5, 0.1);
    EXPECT_EQ(image->GetSprite(), frames[1]);
    EXPECT_FALSE(animator->IsAnimating());
}

TEST_F(SmallEffectsTest, AFlipBookWithoutFramesOrWithoutAnImageDoesNothing) {
    GameObject* g = GameObject::Create("Ball");
    Image* image = g->AddComponent<Image>();
    auto keep = Sprite::Create("still", 1, 1, {0xFFFFFFFFu});
    image->SetSprite(keep);
    auto* animator = g->AddComponent<SpriteAnimator>();
    // The frame list is still empty, so the start is refused and the image keeps the sprite it
    // had.
    animator->StartAnimation();
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(image->GetSprite(), keep);
    EXPECT_FALSE(animator->IsAnimating());

    GameObject* bare = GameObject::Create("NoImage");
    auto* lone = bare->AddComponent<SpriteAnimator>();
    // The opposite case: there is a frame to show but no Image on the object to show it, and again
    // the animation does not start.
    lone->animationFrames = {keep};
    lone->StartAnimation();
    engine.RunFrames(3, 0.1);
    EXPECT_FALSE(lone->IsAnimating());
}

// ---- the blinking dots ----

TEST_F(SmallEffectsTest, TheDotsCountOneTwoThreeNoneAndFollowANewText) {
    GameObject* g = Inactive("Loading");
    Text* text = g->AddComponent<Text>();
    // The dot inside the word is there on purpose. All dots are stripped, not just the trailing
    // ones, so the base text becomes "Loading" before the counted dots are added.
    text->SetText("Load.ing...");
    auto* dots = g->AddComponent<TextDotAnimation>();
    dots->dotText.Reset(text);
    g->SetActive(true);
    std::vector<std::string> seen{text->GetText()};
    for (int i = 0; i < 4; ++i) {
        // One step of the dots takes 0.5 s, which a single capped frame cannot cover, hence two
        // frames of 0.25 s.
        engine.RunFrames(2, 0.25);  // a frame's game time is capped at a third of a second
        seen.push_back(text->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
    dots->interval = 5.f;  // the wait was made already
    // The base is taken from the text as it now stands, while the count carries on: one dot was
    // showing, so the new word gets two.
    text->SetText("Chargement.");
    engine.RunFrames(2, 0.25);
    EXPECT_EQ(text->GetText(), "Chargement..");
    g->SetActive(false);
    // Waking writes the next step at once, with no frame needed, and the count goes from two dots
    // to three instead of back to one.
    g->SetActive(true);  // the loop starts again where the count stood
    EXPECT_EQ(text->GetText(), "Chargement...");
}

// ---- the colour attention loop ----

TEST_F(SmallEffectsTest, TheColourLoopRunsThroughItsColoursAndAlwaysGivesTheOwnColourBack) {
    GameObject* g = GameObject::Create("Reward");
    Image* image = g->AddComponent<Image>();
    image->SetColor(Color::White());
    auto* anim = g->AddComponent<ClickMeAnim>();
    anim->targetGraphic.Reset(image);
    anim->colors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    anim->Play();
    EXPECT_TRUE(anim->IsPlaying());
    // A colour change takes 0.5 s, so a quarter of a second is half of the first one: green falls
    // from 1 to 0.5 on the way from white to red.
    engine.RunFrames(1, 0.25);
    EXPECT_NEAR(image->GetColor().g, 0.5f, 0.02f);  // half way from white to red
    engine.RunFrames(1, 0.25);
    EXPECT_NEAR(image->GetColor().r, 1.f, 0.02f);
    EXPECT_NEAR(image->GetColor().b, 0.f, 0.02f);
    // This brings the total to 1.25 s, longer than the two colour changes together, so still
    // playing here means that the list is being repeated.
    engine.RunFrames(3, 0.25);
    EXPECT_TRUE(anim->IsPlaying());

    // Played again half way: the colour remembered is the graphic's own, not the one reached.
    engine.RunFrames(1, 0.2);
    // If Play took the colour at this moment as the one to restore, Stop would leave the graphic
    // tinted instead of white.
    anim->Play();
    engine.RunFrames(1, 0.2);
    anim->Stop();
    EXPECT_EQ(image->GetColor(), Color::White());
    EXPECT_FALSE(anim->IsPlaying());

    anim->Play();
    engine.RunFrames(1, 0.2);
    g->SetActive(false);  // disabling stops it
    EXPECT_EQ(image->GetColor(), Color::White());
}

TEST_F(SmallEffectsTest, TheColourLoopWithoutAGraphicOrColoursDoesNothing) {
    GameObject* g = GameObject::Create("Reward");
    Image* image = g->AddComponent<Image>();
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    auto* anim = g->AddComponent<ClickMeAnim>();
    anim->colors = {Color(1, 0, 0, 1)};
    anim->Play();  // no graphic
    EXPECT_FALSE(anim->IsPlaying());
    // Now the graphic is there but the colour list is empty. Either one missing keeps Play from
    // starting, and the image's colour must stay untouched.
    anim->targetGraphic.Reset(image);
    anim->colors.clear();
    anim->Play();
    engine.RunFrames(5);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));
}

// ---- the pulse ----

TEST_F(SmallEffectsTest, ThePulseGrowsAndShrinksFromItsStartScaleWhileEnabled) {
    // Built inactive because the start scale and scaleAmount must be in place when the pulse wakes
    // and begins.
    GameObject* g = Inactive("Badge");
    g->GetTransform()->SetLocalScale(glm::vec3(2.f));
    auto* pulse = g->AddComponent<YoyoScaleAnimation>();
    pulse->scaleAmount = 1.1f;
    g->SetActive(true);
    // Half a second takes the scale up to 2 * 1.1 = 2.2, and the next half second brings it back
    // to 2.
    engine.RunFrames(2, 0.25);
    EXPECT_NEAR(g->GetTransform()->LocalScale().x, 2.2f, 1e-3f);
    engine.RunFrames(2, 0.25);
    EXPECT_NEAR(g->GetTransform()->LocalScale().x, 2.f, 1e-3f);
    engine.RunFrames(1, 0.25);
    // Switched off in mid-pulse: the scale stays where it was. It is put back on the next
    // activation, so pausing and resuming cannot make the badge creep larger.
    g->SetActive(false);
    const float stopped = g->GetTransform()->LocalScale().x;
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(g->GetTransform()->LocalScale().x, stopped);
    g->SetActive(true);  // from the start scale again
    EXPECT_NEAR(g->GetTransform()->LocalScale().x, 2.f, 1e-5f);
    EXPECT_EQ(pulse->StartScale(), glm::vec3(2.f));
}

// ---- the spinning glow ----

TEST_F(SmallEffectsTest, TheGlowWithoutAMainCameraStaysAsItIs) {
    GameObject* g = GameObject::Create("Glow");
    g->AddComponent<Image>();
    auto* glow = g->AddComponent<EfRotate>();
    engine.RunFrames(10);
    // The test sets no scale, so 2, 2, 1 comes from the component. That part happens without a
    // camera, while the turning does not.
    EXPECT_EQ(g->GetTransform()->LocalScale(), glm::vec3(2.f, 2.f, 1.f));
    EXPECT_NEAR(g->GetTransform()->EulerAngles().z, 0.f, 1e-4f);
    EXPECT_EQ(glow->mainCam.Get(), nullptr);
}

TEST_F(SmallEffectsTest, TheGlowFacesTheCameraSpinsAndGrowsOrTurnsOnceAndHides) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag(Camera::kMainCameraTag);
    camObject->AddComponent<Camera>();
    // The tilt makes the camera's forward differ from the world axis, so a glow that merely kept
    // its default rotation would fail the check below.
    camObject->GetTransform()->SetEulerAngles({20.f, 0.f, 0.f});

    GameObject* g = GameObject::Create("Glow");
    g->AddComponent<Image>();
    auto* glow = g->AddComponent<EfRotate>();
    glow->rotateSpeed = 120.f;
    engine.RunFrames(1, 0.25);
    // It looks the way the camera looks, turned 30 degrees clockwise about that axis.
    const glm::vec3 camForward = camObject->GetTransform()->Forward();
    EXPECT_NEAR(glm::dot(g->GetTransform()->Forward(), camForward), 1.f, 1e-5f);
    const glm::vec3 camUp = camObject->GetTransform()->Up(), up = g->GetTransform()->Up();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so
    // it is clamped first. The expected angle is 120 degrees per second * 0.25 s = 30.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(up, camUp), -1.f, 1.f))), 30.f, 0.01f);
    EXPECT_LT(glm::dot(glm::cross(camUp, up), camForward), 0.f);  // a negative turn about the forward axis
    EXPECT_NEAR(g->GetTransform()->LocalScale().x, 2.05f, 1e-4f);
    // The growth goes by frames, not by seconds: one frame added 0.05, so (4 - 2.05) / 0.05 = 39
    // more reach the limit and the rest must not exceed it. The tolerance leaves room for one
    // step.
    engine.RunFrames(60);
    EXPECT_NEAR(g->GetTransform()->LocalScale().x, 4.f, 0.051f);  // grows to maxScale and no further
    EXPECT_NEAR(g->GetTransform()->LocalScale().z, 1.f, 1e-6f);

    GameObject* once = Inactive("OnceGlow");
    once->AddComponent<Image>();
    auto* spin = once->AddComponent<EfRotate>();
    spin->IsOneTimeRotate = true;
    spin->rotateSpeed = 360.f;
    once->SetActive(true);
    // 360 degrees per second * 0.25 s is 90 degrees a frame, so three frames make 270 and the
    // object is still showing.
    engine.RunFrames(3, 0.25);
    EXPECT_TRUE(once->ActiveSelf());
    engine.RunFrames(1, 0.25);  // the full turn is made
    EXPECT_FALSE(once->ActiveSelf());
    // The remaining angle is back at a full turn once the object has hidden itself.
    EXPECT_EQ(spin->rotationleft, 360.f);
}

// ---- the water drop ----

TEST_F(SmallEffectsTest, ADropFallsAtItsOwnSpeedFadesOutAndIsGone) {
    // The fall speed is random, and a fixed seed gives the same drop on each run.
    core::RandomUtil::Seed(7);
    GameObject* g = GameObject::Create("Drop");
    Image* image = g->AddComponent<Image>();
    auto* drop = g->AddComponent<WaterObject>();
    // The drop destroys its own object, after which the raw pointer must not be used. The
    // reference turns false instead and can still be tested.
    Ref<GameObject> alive(g);
    engine.RunFrames(1, 0.1);  // Start, then the first fall
    EXPECT_GE(drop->fallSpeed, 1100.f);
    EXPECT_LT(drop->fallSpeed, 1400.f);
    EXPECT_NEAR(g->GetTransform()->Position().y, -drop->fallSpeed * 0.1f, 1e-2f);
    EXPECT_EQ(image->GetColor().a, 1.f);
    engine.RunFrames(3, 0.1);  // 0.15 s left of 0.25 s of fading
    EXPECT_NEAR(image->GetColor().a, 0.15f / 0.25f, 1e-3f);
    // At 0.4 s there were 0.15 s left, so the drop's life ends at 0.55 s. These two frames reach
    // 0.6 s.
    engine.RunFrames(2, 0.1);
    EXPECT_FALSE(alive);
}

// ---- the camera shake ----

TEST_F(SmallEffectsTest, AShakeStaysWithinItsMagnitudeAndComesBackToRest) {
    GameObject* g = GameObject::Create("Main Camera");
    g->GetTransform()->SetLocalPosition({1.f, 2.f, -10.f});
    auto* shake = g->AddComponent<CameraShake>();
    int finished = 0;
    shake->StartShake(0.5f, 0.25f).OnFinished([&] { ++finished; });
    bool moved = false;
    // Twenty frames of 0.05 s cover twice the 0.5 s shake, so the limits are checked both while it
    // runs and after it has ended.
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = g->GetTransform()->LocalPosition();
        EXPECT_LE(std::abs(p.x - 1.f), 0.25f);
        EXPECT_LE(std::abs(p.y - 2.f), 0.25f);
        EXPECT_EQ(p.z, -10.f);
        // Without this a shake that never moved the camera would pass the limit checks as well.
        moved = moved || p != glm::vec3(1.f, 2.f, -10.f);
        engine.RunFrames(1, 0.05);
    }
    EXPECT_TRUE(moved);
    // Compared exactly, since the rest position has to be restored as it was and not merely
    // approached.
    EXPECT_EQ(g->GetTransform()->LocalPosition(), glm::vec3(1.f, 2.f, -10.f));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(shake->IsShaking());
}

TEST_F(SmallEffectsTest, ARestartedOrStoppedShakeComesBackToTheFirstRestPosition) {
    GameObject* g = GameObject::Create("Main Camera");
    const glm::vec3 rest{0.f, 1.f, -10.f};
    g->GetTransform()->SetLocalPosition(rest);
    auto* shake = g->AddComponent<CameraShake>();
    shake->StartShake(1.f, 0.5f);
    engine.RunFrames(3);
    shake->StartShake(0.2f, 0.5f);  // from a shaken position
    // Half a second outlasts the 0.2 s restart. Had the second shake taken its own starting point
    // as rest, the camera would end up displaced.
    engine.RunFrames(30);
    EXPECT_EQ(g->GetTransform()->LocalPosition(), rest);

    int finished = 0;
    shake->StartShake(1.f, 0.5f).OnFinished([&] { ++finished; });
    engine.RunFrames(3);
    EXPECT_FALSE(shake->StopShake());
    EXPECT_EQ(g->GetTransform()->LocalPosition(), rest);
    // 90 frames are 1.5 s, past the end of the 1 s shake, so a callback still pending after the
    // stop would have fired by now.
    engine.RunFrames(90);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(g->GetTransform()->LocalPosition(), rest);
}

// The care UI's shake request: it finds the main camera's shake, and says so when there is none.
TEST_F(SmallEffectsTest, TheCareUiShakesTheMainCameraOrLogsWhyItCannot) {
    // Called first because the care UI is fetched from the services below.
    ui::Register();
    std::vector<std::string> warnings;
    engine::Debug::Sink previous =
        engine::Debug::SetSink([&](engine::LogType type, const std::string& message, const engine::Object*) {
            // Other kinds of message are dropped, so the counts below are of warnings alone.
            if (type == engine::LogType::Warning) warnings.push_back(message);
        });
    auto& careUi = core::Services::Get<pet::ICareUi>();
    careUi.StartCameraShake(0.5f, 0.1f);
    // An assertion that ends the test, because the next line indexes the vector.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no main camera"), std::string::npos) << warnings[0];

    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag(engine::Camera::kMainCameraTag);
    g->AddComponent<engine::Camera>();
    careUi.StartCameraShake(0.5f, 0.1f);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("carries no CameraShake"), std::string::npos) << warnings[1];

    // No new registration or lookup is needed: the same care UI finds the component on its next
    // request, and the warning count stays at 2.
    auto* shake = g->AddComponent<CameraShake>();
    careUi.StartCameraShake(0.5f, 0.1f);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(shake->IsShaking());
    engine.RunFrames(40, 0.05);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(g->GetTransform()->LocalPosition(), glm::vec3(0.f));
    engine::Debug::SetSink(std::move(previous));
}

}  // namespace
