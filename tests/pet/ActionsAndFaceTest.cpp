/*
 * Drives the pet's action, face and species-script components through the engine: a test builds
 * game objects, calls a component, runs frames or seconds, then reads back transforms, sprites or
 * animator state. Timed behaviour is pinned by checking on both sides of a moment, so the order
 * and length of the engine runs matter as much as the calls between them. One fixture builds a
 * face whose sprites are told apart by pointer; the other builds a pet whose animator is loaded
 * before its script is added, and moves the shared view between rooms.
 */
#include <gtest/gtest.h>

#include "PetFixture.h"
#include "pet/CharacterActions.h"
#include "pet/FaceController.h"
#include "pet/SpeciesAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Sprite.h"
#include "platform/world/SpriteRenderer.h"

using namespace pet_test;
using engine::GameObject;

namespace {

// One pixel is enough, because the tests compare sprites by pointer and never look at their
// content.
std::shared_ptr<engine::Sprite> Tex(const char* name) {
    return engine::Sprite::Create(name, 1, 1, std::vector<uint32_t>(1, 0xFFFFFFFFu));
}

class ActionsAndFaceTest : public PetFixture {
protected:
    // A face with three eye frames and two mouth frames, each fixed face its own sprites.
    FaceController* MakeFace() {
        // Both renderers sit on children of the face object. The settings are filled in on a local
        // controller and handed to AddComponent, so the component is created with them instead of
        // receiving them afterwards.
        GameObject* go = GameObject::Create("face");
        auto* eyes = GameObject::Create("eyes", go)->AddComponent<engine::SpriteRenderer>();
        auto* mouth = GameObject::Create("mouth", go)->AddComponent<engine::SpriteRenderer>();
        FaceController f;
        f.eyesRenderer.Reset(eyes);
        f.mouthRenderer.Reset(mouth);
        f.eyeBlinkTextures = {open, half, closed};
        f.enableMouthBlink = true;
        f.mouthBlinkTextures = {smile, talk};
        // Both lists of a fixed face hold the same single sprite, so looking at the eyes alone
        // tells which face is on.
        f.likeFaceSetting = {{like}, {like}};
        f.eatFaceSetting = {{eat}, {eat}};
        f.sleepFaceSetting = {{sleep}, {sleep}};
        f.sadFaceSetting = {{sad}, {sad}};
        return go->AddComponent<FaceController>(f);
    }
    // The raw pointer is only for comparing; the fixture's shared pointers keep the sprites alive
    // for the whole test.
    engine::Sprite* Eyes(FaceController* f) { return f->eyesRenderer.Get()->GetSprite().get(); }

    std::shared_ptr<engine::Sprite> open = Tex("open"), half = Tex("half"), closed = Tex("closed"),
                                    smile = Tex("smile"), talk = Tex("talk"), like = Tex("like"),
                                    eat = Tex("eat"), sleep = Tex("sleep"), sad = Tex("sad");
};

// The cases sit on the edges of the ranges: 2 gives frequency 5, both 3 and 7 give 7.5, and both 8
// and 100 give 12.5.
TEST_F(ActionsAndFaceTest, VibrationIntensityChoosesTheSetting) {
    auto* a = GameObject::Create("pet")->AddComponent<CharacterActions>();
    struct Case {
        int intensity;
        float distance, frequency;
    };
    for (const Case& c : {Case{2, 0.01f, 5.f}, Case{3, 0.01f, 7.5f}, Case{7, 0.01f, 7.5f},
                          Case{8, 0.0125f, 12.5f}, Case{100, 0.0125f, 12.5f}}) {
        a->ConfigureVibration(c.intensity);
        EXPECT_FLOAT_EQ(a->VibrationDistance(), c.distance) << c.intensity;
        EXPECT_FLOAT_EQ(a->VibrationFrequency(), c.frequency) << c.intensity;
    }
    // After 100 the frequency is already 12.5, so this step alone can't tell a refused value from
    // one clamped to the top range. The next pair settles it: after 3, a refused 101 leaves 7.5,
    // while clamping would give 12.5.
    a->ConfigureVibration(101);
    EXPECT_FLOAT_EQ(a->VibrationFrequency(), 12.5f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Invalid intensity value provided: 101"));
    a->ConfigureVibration(3);
    a->ConfigureVibration(101);
    EXPECT_FLOAT_EQ(a->VibrationFrequency(), 7.5f);
}

TEST_F(ActionsAndFaceTest, ActionsIgnoreASecondStartAndStopRestoresThePose) {
    GameObject* root = GameObject::Create("pet");
    GameObject* model = GameObject::Create("Model", root);
    auto* a = root->AddComponent<CharacterActions>();
    // The motion is applied to the child, so the checks below read the model's transform and not
    // the root's.
    a->SetMotionTarget(model->GetTransform());
    a->StopAction();  // nothing runs: nothing happens
    engine->RunFrames(1);
    ActionParameters vib;
    vib.VibrateIntensity = 8;
    a->StartAction(CharacterActionType::Vibrate, &vib);
    // The vibration still runs, so this start is dropped: the frequency stays at the 12.5 of
    // intensity 8, and the action is still on 20 frames later.
    a->StartAction(CharacterActionType::Jump, nullptr);
    EXPECT_FLOAT_EQ(a->VibrationFrequency(), 12.5f);
    engine->RunFrames(20);
    EXPECT_TRUE(a->IsAction());
    a->StopAction();
    EXPECT_FALSE(a->IsAction());
    EXPECT_FLOAT_EQ(model->GetTransform()->LocalScale().y, 1.f);
    // A jump ends by itself, back at its start; the idle resumes.
    a->animatePosition = a->animateRotation = a->animateScale = false;
    // Read after the animate flags are switched off, so that the height compared below is changed
    // by the jump alone.
    const glm::vec3 start = model->GetTransform()->LocalPosition();
    a->StartAction(CharacterActionType::Jump, nullptr);
    // Early enough to catch the model in the air; the further second below is long enough for the
    // jump to end without a StopAction.
    engine->RunFrames(20);
    EXPECT_GT(model->GetTransform()->LocalPosition().y, start.y);
    engine->RunFor(1.0);
    EXPECT_FALSE(a->IsAction());
    EXPECT_FLOAT_EQ(model->GetTransform()->LocalPosition().y, start.y);
    // RotateHead turns and comes back.
    a->StartAction(CharacterActionType::RotateHead, nullptr);
    engine->RunFor(0.5);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // fabs is needed because q and -q are the same rotation. Below 0.9999 means turned by more
    // than about 1.6 degrees from the identity.
    EXPECT_LT(std::fabs(glm::dot(model->GetTransform()->LocalRotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
    engine->RunFor(2.0);
    EXPECT_FALSE(a->IsAction());
    // Within 1e-5 of 1 means back to the identity to about half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(model->GetTransform()->LocalRotation(), glm::quat(1, 0, 0, 0))), 1.f,
                1e-5f);
}

TEST_F(ActionsAndFaceTest, EvolutionSpinsAndStopsTheIdleForGood) {
    GameObject* root = GameObject::Create("pet");
    auto* a = root->AddComponent<CharacterActions>();
    bool done = false;
    engine->RunFrames(1);
    // The callback writes to a local by reference, so it has to fire before the test returns. The
    // idle is already off when this call comes back, not just once the spin begins.
    a->StartEvolution([&] { done = true; });
    EXPECT_FALSE(a->IsPlaying());
    // The two runs bracket the end of the evolution: not yet at 2.5 s, over by 5.5 s. The idle
    // stays off after the callback, unlike after an ordinary action.
    engine->RunFor(2.5);
    EXPECT_FALSE(done);
    engine->RunFor(3.0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(ActionsAndFaceTest, ALikeThenAnEatWithinTheDelayResetsOnceAfterTheEat) {
    FaceController* f = MakeFace();
    f->SetLikeExpression(true);
    engine->RunFor(1.0);
    // The like's reset is still pending here. Left alone it would fire within 1.6 s of the like
    // and take the eat face away too early.
    f->SetEatExpression();
    EXPECT_EQ(Eyes(f), eat.get());
    engine->RunFor(1.0);  // 2 s after the like: the like's reset was cancelled
    EXPECT_EQ(Eyes(f), eat.get());
    // Now 1.6 s after the eat, so the eat's own delay has run out.
    engine->RunFor(0.6);
    // Only the absence of the eat sprite is checked, because the blinker is free again and may be
    // showing any of its frames.
    EXPECT_NE(Eyes(f), eat.get());
    EXPECT_FALSE(f->IsResetPending());
    EXPECT_FALSE(f->EyeBlinker()->IsExpressionActive());
}

TEST_F(ActionsAndFaceTest, SadDefaultWaitsForTheTimedFaceAndPausesBlinking) {
    FaceController* f = MakeFace();
    f->SetLikeExpression(true);
    // The like face is still being timed, so the new default is only remembered; the reset then
    // falls back to sad instead of to blinking.
    f->SetDefaultFace(FaceController::FaceDefaultState::Sad);
    EXPECT_EQ(Eyes(f), like.get());
    engine->RunFor(1.6);
    EXPECT_EQ(Eyes(f), sad.get());
    EXPECT_TRUE(f->EyeBlinker()->IsExpressionActive());
    // Long enough for blinks to show if the blinker were running; the active expression holds it
    // still for as long as sad is the default.
    engine->RunFor(10.0);
    EXPECT_EQ(Eyes(f), sad.get());
}

TEST_F(ActionsAndFaceTest, ALikeWithoutResetStaysUntilChanged) {
    FaceController* f = MakeFace();
    f->SetEatExpression();
    // Passing false starts no timer of its own, but it must still cancel the eat's pending reset,
    // or that reset would remove the like during the 5 s below.
    f->SetLikeExpression(false);
    engine->RunFor(5.0);
    EXPECT_EQ(Eyes(f), like.get());
    f->ResetExpression();
    EXPECT_NE(Eyes(f), like.get());
}

TEST_F(ActionsAndFaceTest, SleepFaceCancelsAPendingResetAndReplacesAnEarlierSleepBlinker) {
    FaceController* f = MakeFace();
    f->SetEatExpression();
    f->SetSleepExpression();
    const Blinker* first = f->SleepMouthBlinker();
    ASSERT_NE(first, nullptr);
    // A second sleep call replaces the mouth blinker, so the pointer taken above is not used from
    // here on.
    f->SetSleepExpression();
    EXPECT_NE(f->SleepMouthBlinker(), nullptr);
    // Longer than the eat's delay, so a reset left over from the eat would have replaced the sleep
    // face by now.
    engine->RunFor(2.0);
    EXPECT_EQ(Eyes(f), sleep.get());
    // Resetting also drops the sleep mouth blinker, not just the sleep sprites.
    f->ResetExpression();
    EXPECT_EQ(f->SleepMouthBlinker(), nullptr);
}

TEST_F(ActionsAndFaceTest, BlinkingStepsThroughTheFramesAndBack) {
    FaceController* f = MakeFace();
    std::vector<engine::Sprite*> seen;
    for (int i = 0; i < 60 * 8; ++i) {
        engine->RunFrames(1);
        // Only changes are kept: a sprite held over many engine frames makes one entry, so
        // neighbours in the list are successive blink frames.
        if (seen.empty() || seen.back() != Eyes(f)) seen.push_back(Eyes(f));
    }
    // With open, half, closed, half, open the first closed is at index 2, so both of its
    // neighbours exist and can be read below.
    ASSERT_GE(seen.size(), 5u);
    // open -> half -> closed -> half -> open
    auto it = std::find(seen.begin(), seen.end(), closed.get());
    ASSERT_NE(it, seen.end());
    EXPECT_EQ(*(it - 1), half.get());
    EXPECT_EQ(*(it + 1), half.get());
}

TEST_F(ActionsAndFaceTest, ANonPositiveBlinkCountStillEndsEachBlink) {
    GameObject* go = GameObject::Create("face");
    auto* eyes = go->AddComponent<engine::SpriteRenderer>();
    // The last argument is the blink count, here 0. A blink must still finish and return to the
    // open frame instead of hanging or staying shut.
    Blinker b(eyes, {open, half, closed}, 0.01f, 0.1f, 0.1f, 0);
    b.Start(go->GetComponent<engine::Transform>());
    int opens = 0;
    engine::Sprite* last = nullptr;
    for (int i = 0; i < 300; ++i) {
        engine->RunFrames(1);
        // Counts each change to the open sprite. As last starts out null, open eyes at the start
        // count once, so two means the eyes opened again after a blink.
        if (eyes->GetSprite().get() != last && eyes->GetSprite().get() == open.get()) ++opens;
        last = eyes->GetSprite().get();
    }
    EXPECT_GE(opens, 2);
    // The blinker is on the stack while its routine was started on the object's transform, so the
    // routine is stopped before the blinker goes out of scope.
    b.StopRoutine();
}

TEST_F(ActionsAndFaceTest, AFaceWithoutBlinkersShowsFixedFacesOnly) {
    GameObject* go = GameObject::Create("face");
    // No renderers and no textures are set, so no eye blinker is made, and every call below has to
    // cope with that.
    auto* f = go->AddComponent<FaceController>();
    f->SetLikeExpression(true);
    f->SetSleepExpression();
    f->ResetExpression();
    f->SetDefaultFace(FaceController::FaceDefaultState::Sad);
    EXPECT_EQ(f->EyeBlinker(), nullptr);
}

// ---- species scripts ----

class SpeciesScriptTest : public PetFixture {
protected:
    // Builds a pet with the given animator controller and a script of the given type. The animator
    // comes first so that the script finds it loaded.
    template <class Script>
    Script* Make(const char* controller) {
        GameObject* go = GameObject::Create("pet");
        auto* animator = go->AddComponent<engine::Animator>();
        // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which a function that
        // returns a pointer can't do.
        EXPECT_TRUE(animator->LoadController(controller));
        WaypointOffsets o;
        o.BedroomOffsetRot = {0.f, 30.f, 0.f};
        o.BedroomOffsetPos = {0.2f, 0.f, 0.f};
        return go->AddComponent<Script>(o);
    }
    static float Yaw(engine::Transform* t) { return t->LocalEulerAngles().y; }
};

TEST_F(SpeciesScriptTest, StatePlayingScriptsPlayLikeForEveryPleasantRequest) {
    auto* cheese = Make<CheeseAnimation>("pet_state");
    auto* animator = cheese->GetComponent<engine::Animator>();
    for (auto state : {CharacterAnimationState::MaxCarePlay, CharacterAnimationState::MaxCareClearness,
                       CharacterAnimationState::MaxCareHungry, CharacterAnimationState::WakeUp}) {
        // Back to idle before each request, so that a "like" seen afterwards comes from this
        // request and not from the one before.
        cheese->StopAllAnimation();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle"));
        cheese->PlayAnimation(state);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("like"));
    }
    // A value outside the enum is ignored: the animator stays in the "like" left by the last pass
    // of the loop.
    cheese->PlayAnimation(static_cast<CharacterAnimationState>(42));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("like"));
}

TEST_F(SpeciesScriptTest, CheeseAndReaperInTheBedroom) {
    auto* cheese = Make<CheeseAnimation>("pet_state");
    // Entering the bedroom applies the bedroom offsets from Make: a yaw of 30 degrees and x at
    // 0.2.
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    EXPECT_NEAR(Yaw(cheese->GetTransform()), 30.f, 0.01f);
    EXPECT_FLOAT_EQ(cheese->GetTransform()->LocalPosition().x, 0.2f);
    // This script has no sleep state of its own to show: it plays idle and turns the pet straight,
    // from 30 degrees to 0. The bedroom idle then puts the 30 degrees back.
    cheese->PlayAnimation(CharacterAnimationState::Sleeping);
    EXPECT_NEAR(Yaw(cheese->GetTransform()), 0.f, 0.01f);
    EXPECT_TRUE(cheese->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("idle"));
    cheese->PlayAnimation(CharacterAnimationState::BedroomIdle);
    EXPECT_NEAR(Yaw(cheese->GetTransform()), 30.f, 0.01f);

    // The same two requests give this script a real "sleep" state, and its bedroom idle has to
    // leave it again.
    auto* reaper = Make<ReaperAnimation>("pet_state");
    auto* animator = reaper->GetComponent<engine::Animator>();
    reaper->PlayAnimation(CharacterAnimationState::Sleeping);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("sleep"));
    reaper->PlayAnimation(CharacterAnimationState::BedroomIdle);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle"));
}

TEST_F(SpeciesScriptTest, CatsFireTheirTriggersAndFlags) {
    auto* cat = Make<CatAnimation>("pet_cat");
    auto* animator = cat->GetComponent<engine::Animator>();
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    cat->PlayBedroomIdleAnimation();
    // Triggers stay set until the controller consumes them while frames run. No frame runs before
    // the end of this test, so each request can be checked by its trigger.
    EXPECT_TRUE(animator->IsTriggerSet("bedroom"));
    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    EXPECT_FALSE(animator->GetBool("inbedroom"));
    EXPECT_TRUE(animator->GetBool("inkitchen"));
    // The stop and the kitchen idle together must leave no bedroom trigger behind, or the
    // controller could still go to the bedroom state.
    cat->StopAllAnimation();
    cat->PlayKitchenIdleAnimation();
    EXPECT_FALSE(animator->IsTriggerSet("bedroom"));
    EXPECT_TRUE(animator->IsTriggerSet("kitchen"));
    EXPECT_TRUE(animator->IsTriggerSet("idle"));
    // Several triggers are now pending at once; a new request doesn't have to clear those of the
    // earlier ones.
    cat->PlayAnimation(CharacterAnimationState::MaxCarePlay);
    EXPECT_TRUE(animator->IsTriggerSet("roll"));
    cat->PlayAnimation(CharacterAnimationState::MaxCareHungry);
    EXPECT_TRUE(animator->IsTriggerSet("grooming"));
    cat->PlayAnimation(CharacterAnimationState::WakeUp);
    EXPECT_TRUE(animator->IsTriggerSet("like"));
    engine->RunFrames(10);
    EXPECT_FALSE(animator->IsTriggerSet("kitchen"));  // consumed by the controller
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("kitchen"));
}

TEST_F(SpeciesScriptTest, BirdsOnTheToiletSeat) {
    auto* bird = Make<BirdsAnimation>("pet_birds");
    auto* animator = bird->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(animator->GetFloat("idleSpeed"), 1.f);
    // The waypoint is called Toilets, but the animator flag it sets is "inbathroom".
    view->MoveToWaypoint(IngameWaypoint::Toilets);
    EXPECT_TRUE(animator->GetBool("inbathroom"));
    EXPECT_FALSE(animator->GetBool("inbedroom"));
    bird->StopAllAnimation();
    bird->PlayBathroomIdleAnimation();
    EXPECT_TRUE(animator->IsTriggerSet("idle"));
    EXPECT_TRUE(animator->IsTriggerSet("bathroom"));
    // The trigger only asks for the state; the controller needs frames to get there.
    engine->RunFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("bathroom"));
}

TEST_F(SpeciesScriptTest, MainRoomFacesOneOfTwoMirroredDirections) {
    GameObject* go = GameObject::Create("pet");
    go->AddComponent<engine::Animator>()->LoadController("pet_state");
    WaypointOffsets o;
    o.MainroomOffsetPos = {0.1f, 0.f, 0.f};
    o.MainroomOffsetRot = {0.f, 20.f, 0.f};
    auto* cheese = go->AddComponent<CheeseAnimation>(o);
    int positive = 0, negative = 0;
    for (int i = 0; i < 200; ++i) {
        // Leaving and coming back makes the script choose a side again on each pass.
        view->MoveToWaypoint(IngameWaypoint::Kitchen);
        view->MoveToWaypoint(IngameWaypoint::Mainroom);
        // glm gives this angle between -90 and 90 degrees, so a turn to either side keeps its sign
        // and can be sorted by it.
        const float yaw = glm::degrees(glm::eulerAngles(cheese->GetTransform()->LocalRotation())).y;
        (yaw > 0 ? positive : negative)++;
        // Only the rotation is mirrored; the position offset is the same for both sides.
        EXPECT_FLOAT_EQ(cheese->GetTransform()->LocalPosition().x, 0.1f);
    }
    // If the sides are equally likely, 200 passes give about 100 each with a standard deviation of
    // about 7, so a count of 50 or less by chance is practically excluded.
    EXPECT_GT(positive, 50);
    EXPECT_GT(negative, 50);
    o.ignoreOffset = true;
    GameObject* fixed = GameObject::Create("fixed");
    // Placed before the script is added: with ignoreOffset neither adding the script nor the
    // change of room may move it.
    fixed->GetTransform()->SetLocalPosition({5.f, 0.f, 0.f});
    fixed->AddComponent<CheeseAnimation>(o);
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    EXPECT_FLOAT_EQ(fixed->GetTransform()->LocalPosition().x, 5.f);
}

}  // namespace
