/*
 * Plays popup animations on a test engine and checks where the elements stand at chosen moments. A
 * sequence holds steps of animations: arming it leaves the elements alone until the late phase of
 * a frame, when they are put at their start values and the first step begins, and each later step
 * waits for the one before. The single animations and the scale-in handler are also played
 * directly, and these act within the call. Durations and waiting times are picked so that each
 * check falls clearly before or after the moment it is about.
 */
#include "ui/UIAnimationSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Manager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestFixture.h"
#include "ui/UIAnimationHandler.h"
#include "ui/UIAnimationProperties.h"

using namespace engine;
using Type = UIAnimationProperties::AnimationType;

namespace {

// The turn about z in degrees, -180..180.
float ZAngle(const Transform* t) {
    // In glm the first index is the column, so m[0] is where the x axis ends up, and the angle of
    // that vector is the turn about z. At 45 degrees it is about (0.71, 0.71), and atan2 gives 45
    // again.
    const glm::mat3 m = glm::mat3_cast(t->LocalRotation());
    return glm::degrees(std::atan2(m[0][1], m[0][0]));
}

// A popup with elements and one sequence object; frames are the fixed 1/60 s of the test engine.
class UIAnimationSequenceTest : public UiTest {
protected:
    // The base set-up has to run first, because the popup is placed in its canvas.
    void SetUp() override {
        UiTest::SetUp();
        popup = Box(canvas, "Popup", {0, 0, 540, 960});
        sequence = popup->AddComponent<UIAnimationSequence>();
    }

    // Elements are children of the popup, so copying the popup copies them along with their
    // animations.
    RectTransform* Element(const std::string& name) {
        return RectTransform::Of(Box(popup, name, {0, 0, 100, 100}));
    }
    // The animation sits on the element's own object, which lets tests fetch it again with
    // GetComponent. Linear easing keeps the values between start and end easy to predict.
    UIAnimationProperties* Move(RectTransform* element, float duration, glm::vec3 from, glm::vec3 to) {
        auto* a = element->GetGameObject()->AddComponent<UIAnimationProperties>();
        a->uiElement.Reset(element);
        a->animationType = Type::Move;
        a->animationDuration = duration;
        a->startOffset = from;
        a->endOffset = to;
        a->easeType = tween::Ease::Linear;
        return a;
    }
    UIAnimationProperties* Animation(RectTransform* element, Type type, float duration) {
        auto* a = element->GetGameObject()->AddComponent<UIAnimationProperties>();
        a->uiElement.Reset(element);
        a->animationType = type;
        a->animationDuration = duration;
        a->easeType = tween::Ease::Linear;
        return a;
    }
    // Steps play in the order in which they are added. An empty list is accepted and makes a step
    // without animations.
    void AddStep(std::initializer_list<UIAnimationProperties*> animations) {
        AnimationStep step;
        for (auto* a : animations) step.animations.emplace_back(a);
        sequence->animationSteps.push_back(std::move(step));
    }

    GameObject* popup = nullptr;
    UIAnimationSequence* sequence = nullptr;
};

TEST_F(UIAnimationSequenceTest, TheNextStepStartsWhenTheLongestTweenOfTheStepCompletes) {
    RectTransform* title = Element("Title");
    RectTransform* body = Element("Body");
    RectTransform* button = Element("OkButton");
    Move(title, 0.5f, {0, -100, 0}, {0, 0, 0});
    Move(body, 0.8f, {0, -200, 0}, {0, 0, 0});
    auto* scale = Animation(button, Type::Scale, 0.2f);
    scale->startScale = glm::vec3(0.f);
    scale->endScale = glm::vec3(1.f);
    AddStep({title->GetGameObject()->GetComponent<UIAnimationProperties>(),
             body->GetGameObject()->GetComponent<UIAnimationProperties>()});
    AddStep({scale});
    int completions = 0;
    sequence->OnAllAnimationsComplete = [&] { ++completions; };

    sequence->PlayAnimationsInSequence();
    // Nothing moves before the late phase of a frame.
    EXPECT_EQ(title->AnchoredPosition(), glm::vec2(0.f));
    engine.RunFrames(1);
    // Every element stands at its start before anything moves, the later step's too.
    EXPECT_EQ(title->AnchoredPosition(), glm::vec2(0, -100));
    EXPECT_EQ(body->AnchoredPosition(), glm::vec2(0, -200));
    EXPECT_EQ(button->LocalScale(), glm::vec3(0.f));

    // 0.6 s lies between the two durations of the first step, so one move has ended and the other
    // is still under way.
    engine.RunFor(0.6);
    EXPECT_EQ(title->AnchoredPosition(), glm::vec2(0.f));
    EXPECT_LT(body->AnchoredPosition().y, 0.f);
    // The 0.5 s move is done but the 0.8 s one is not: the second step waits.
    EXPECT_EQ(button->LocalScale(), glm::vec3(0.f));
    EXPECT_EQ(sequence->currentStepIndex, 0);

    // About 0.85 s in all, past the longer move. The index goes up as the second step starts, not
    // when it ends.
    engine.RunFor(0.25);
    EXPECT_EQ(body->AnchoredPosition(), glm::vec2(0.f));
    EXPECT_EQ(sequence->currentStepIndex, 1);
    EXPECT_EQ(completions, 0);

    engine.RunFor(0.25);
    EXPECT_NEAR(button->LocalScale().x, 1.f, 1e-5f);
    // An index equal to the number of steps marks the end of the sequence, and the completion
    // callback has run once.
    EXPECT_EQ(sequence->currentStepIndex, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(UIAnimationSequenceTest, AStepThatCannotCompleteHoldsBackTheStepsBehindIt) {
    struct Case {
        const char* name;
        bool emptyStep;
        int loops;
    };
    // Two ways for a step never to report its end: it has no tween that could complete, or its
    // tween loops without end, which is what -1 loops means.
    for (const Case& c : {Case{"empty step", true, 1}, Case{"endless loop", false, -1}}) {
        SCOPED_TRACE(c.name);
        sequence->animationSteps.clear();
        RectTransform* blinking = Element("Blinking");
        RectTransform* later = Element("Later");
        auto* fade = Animation(blinking, Type::Fade, 0.1f);
        fade->startAlpha = 0.f;
        fade->loops = c.loops;
        fade->loopType = tween::LoopType::Yoyo;
        auto* move = Move(later, 0.1f, {0, -50, 0}, {0, 0, 0});
        if (c.emptyStep)
            AddStep({});
        else
            AddStep({fade});
        AddStep({move});
        bool completed = false;
        sequence->OnAllAnimationsComplete = [&] { completed = true; };
        sequence->PlayAnimationsInSequence();
        engine.RunFor(2.0);
        // The later element was put at its start value with all the others, but its own step is
        // never reached, so it stays at -50.
        EXPECT_EQ(later->AnchoredPosition(), glm::vec2(0, -50));
        EXPECT_EQ(sequence->currentStepIndex, 0);
        EXPECT_FALSE(completed);
        // The endless fade would otherwise go on running into whatever follows.
        tween::Manager::KillAll();
    }
}

TEST_F(UIAnimationSequenceTest, FadeAddsAGroupWhenPlayedButResetLeavesAnElementWithoutOne) {
    RectTransform* panel = Element("Panel");
    auto* fade = Animation(panel, Type::Fade, 0.5f);
    fade->startAlpha = 0.2f;
    fade->endAlpha = 1.f;
    // There is no group to write to yet, and a reset must not create one as a side effect.
    fade->ResetToStartValues();
    EXPECT_EQ(panel->GetComponent<CanvasGroup>(), nullptr);

    fade->PlayAnimation();
    auto* group = panel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    // PlayAnimation has added the group by now, so the same call that did nothing before sets the
    // alpha back to 0.2.
    fade->ResetToStartValues();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
}

TEST_F(UIAnimationSequenceTest, RotateAndScaleStartAtOnceAndEndAtTheirEndValues) {
    RectTransform* star = Element("Star");
    auto* rotate = Animation(star, Type::Rotate, 0.3f);
    rotate->startRotation = -30.f;
    rotate->endRotation = 45.f;
    rotate->delay = 0.2f;
    rotate->PlayAnimation();
    // The start value is applied inside PlayAnimation, before the delay begins, so the element
    // does not show its old angle while waiting.
    EXPECT_NEAR(ZAngle(star), -30.f, 1e-3f);
    engine.RunFor(0.15);
    // Still waiting out its delay at the start value.
    EXPECT_NEAR(ZAngle(star), -30.f, 1e-3f);
    // 0.6 s in all, past the 0.2 s delay and the 0.3 s turn together.
    engine.RunFor(0.45);
    EXPECT_NEAR(ZAngle(star), 45.f, 1e-3f);
}

TEST_F(UIAnimationSequenceTest, TheElementsAnimatorIsOffWhileItsTweenRuns) {
    RectTransform* title = Element("Title");
    auto* animator = title->GetGameObject()->AddComponent<Animator>();
    AddStep({Move(title, 0.3f, {0, -100, 0}, {0, 0, 0})});
    sequence->PlayAnimationsInSequence();
    // Two frames are enough to get past the arming and have the tween running. An enabled animator
    // could write to the same element, so it is off until the tween has finished.
    engine.RunFrames(2);
    EXPECT_FALSE(animator->IsEnabled());
    engine.RunFor(0.4);
    EXPECT_TRUE(animator->IsEnabled());
}

TEST_F(UIAnimationSequenceTest, ArmingAgainStartsOverAndTheEarlierRunNoLongerCounts) {
    RectTransform* first = Element("First");
    RectTransform* second = Element("Second");
    AddStep({Move(first, 0.5f, {0, -100, 0}, {0, 0, 0})});
    AddStep({Move(second, 0.5f, {0, -100, 0}, {0, 0, 0})});
    sequence->PlayAnimationsInSequence();
    engine.RunFor(0.3);
    // Armed again 0.3 s into a 0.5 s move, so the first run is cut off before its step could
    // complete.
    sequence->PlayAnimationsInSequence();
    engine.RunFrames(1);
    EXPECT_EQ(first->AnchoredPosition(), glm::vec2(0, -100));
    // The earlier run would have finished its first step here; only the new run moves the sequence on.
    engine.RunFor(0.3);
    EXPECT_EQ(sequence->currentStepIndex, 0);
    EXPECT_EQ(second->AnchoredPosition(), glm::vec2(0, -100));
    // The second run is now about 0.6 s old, so its own first move has completed and the index
    // goes up by one, not two.
    engine.RunFor(0.3);
    EXPECT_EQ(sequence->currentStepIndex, 1);
}

TEST_F(UIAnimationSequenceTest, AnInactiveSequenceWaitsAndACopyAnimatesItsOwnElements) {
    RectTransform* title = Element("Title");
    AddStep({Move(title, 0.2f, {0, -100, 0}, {0, 0, 0})});
    // Nothing without steps.
    UIAnimationSequence* empty = Box(canvas, "Empty", {0, 0, 1, 1})->AddComponent<UIAnimationSequence>();
    empty->PlayAnimationsInSequence();
    // Without steps the call returns without arming, so the flag stays down.
    EXPECT_FALSE(empty->shouldResetAnimations);

    // Copied after the step was added, so the copy brings its own step, and the references in it
    // point to the copied title.
    GameObject* copy = Instantiate(popup, canvas);
    copy->SetActive(false);
    copy->GetComponent<UIAnimationSequence>()->PlayAnimationsInSequence();
    // The request made while inactive is kept and not carried out: half a second passes and the
    // title has not even gone to its start offset.
    engine.RunFor(0.5);
    auto* copiedTitle = RectTransform::Of(copy->Find("Title"));
    EXPECT_EQ(copiedTitle->AnchoredPosition(), glm::vec2(0.f));
    copy->SetActive(true);
    // The first active frame picks up the waiting request and puts the title at its start.
    engine.RunFrames(1);
    EXPECT_EQ(copiedTitle->AnchoredPosition(), glm::vec2(0, -100));
    engine.RunFor(0.3);
    EXPECT_EQ(copiedTitle->AnchoredPosition(), glm::vec2(0.f));
    // The template's element never moved.
    EXPECT_EQ(title->AnchoredPosition(), glm::vec2(0.f));
}

TEST(UIAnimationHandlerTest, ScaleInGrowsFromNothingToFullSizeWithAnOvershoot) {
    // A plain test without the fixture, so it needs an engine of its own.
    testing_support::TestEngine engine;
    GameObject* popup = GameObject::Create("Popup");
    GameObject* content = GameObject::Create("Content", popup);
    auto* handler = popup->AddComponent<UIAnimationHandler>();
    handler->_target.Reset(content->GetTransform());
    handler->AnimateScaleIn();
    EXPECT_EQ(content->GetTransform()->LocalScale(), glm::vec3(0.f));
    float largest = 0.f;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrames(1);
        // The end value alone would not show the overshoot, so the largest scale seen on the way
        // is recorded.
        largest = std::max(largest, content->GetTransform()->LocalScale().x);
    }
    EXPECT_GT(largest, 1.f);
    EXPECT_NEAR(content->GetTransform()->LocalScale().x, 1.f, 1e-5f);

    // Shown again mid-way: starts over from 0, and one tween drives it.
    handler->AnimateScaleIn();
    engine.RunFor(0.1);
    handler->AnimateScaleIn();
    EXPECT_EQ(content->GetTransform()->LocalScale(), glm::vec3(0.f));
    // The second call replaces the running tween. Two at once would both write the scale.
    EXPECT_EQ(tween::Manager::ActiveCount(), 1);

    // A copy of the popup scales its own content.
    GameObject* copy = Instantiate(popup);
    // Lets the original's tween finish first, so that its content stands at full size and would
    // show any change caused by the copy.
    engine.RunFor(0.5);
    copy->GetComponent<UIAnimationHandler>()->AnimateScaleIn();
    EXPECT_EQ(copy->Find("Content")->GetTransform()->LocalScale(), glm::vec3(0.f));
    EXPECT_NEAR(content->GetTransform()->LocalScale().x, 1.f, 1e-5f);
}

TEST_F(UIAnimationSequenceTest, AtTimeScaleZeroOnlyASequenceOnRealTimeMoves) {
    RectTransform* element = Element("Title");
    Move(element, 0.5f, {0, -100, 0}, {0, 0, 0});
    AddStep({element->GetGameObject()->GetComponent<UIAnimationProperties>()});
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        sequence->unscaledTime = unscaled;
        Time::SetTimeScale(0.f);
        sequence->PlayAnimationsInSequence();
        // Longer than the 0.5 s move. With game time stopped, the scaled pass stays at -100: the
        // start values are still applied but the tween gets no time. The unscaled pass reaches 0.
        engine.RunFor(0.6);
        // The time scale is global and must not leak into later tests. No frame runs before the
        // next pass sets it to 0 again, so the halted tween gains nothing in between.
        Time::SetTimeScale(1.f);
        EXPECT_FLOAT_EQ(element->AnchoredPosition().y, unscaled ? 0.f : -100.f);
    }
}

}  // namespace
