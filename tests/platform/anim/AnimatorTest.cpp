/*
 * Checks the animator as a state machine read from JSON: parameters choose transitions, the
 * current state plays its clip, and the clip's curves and events reach the object, its child and
 * the listeners. The fixture gives a pet the controller above and records the names of fired
 * events. Its tests advance time by calling Step themselves, except one that goes through the
 * engine's frames to check game time and time scale. The last test loads controllers from files in
 * a temporary resource root.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/world/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// A pet-like controller: a looping idle with events, a one-shot jump, sleep on a bool, hunger on a float.
const char* kPet = R"({
  "parameters": [
    {"name": "Jump", "type": "trigger"},
    {"name": "Sleep", "type": "bool"},
    {"name": "Hunger", "type": "float", "default": 10}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Jump", "clip": "jump"},
    {"name": "Sleep", "clip": "sleep"},
    {"name": "Hungry"}
  ],
  "transitions": [
    {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
    {"from": "Jump", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Sleep", "conditions": [{"parameter": "Sleep", "mode": "if"}]},
    {"from": "Sleep", "to": "Idle", "conditions": [{"parameter": "Sleep", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Hungry", "conditions": [{"parameter": "Hunger", "mode": "greater", "threshold": 50}]},
    {"from": "Hungry", "to": "Idle", "conditions": [{"parameter": "Hunger", "mode": "less", "threshold": 50}]}
  ],
  "clips": {
    "idle": {"length": 1, "loop": true,
             "curves": [{"property": "localPosition.y", "interpolation": "linear", "keys": [[0, 0], [0.5, 1], [1, 0]]}],
             "events": [{"time": 0, "function": "Begin"}, {"time": 0.5, "function": "Step", "int": 7}]},
    "jump": {"length": 0.5,
             "curves": [{"property": "localScale.y", "interpolation": "linear", "keys": [[0, 1], [0.5, 2]]},
                        {"path": "Face", "property": "color.a", "interpolation": "linear", "keys": [[0, 1], [0.5, 0]]}]},
    "sleep": {"length": 2, "loop": true,
              "curves": [{"property": "localEulerAngles.z", "interpolation": "linear", "keys": [[0, 0], [2, 20]]}]}
  }
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        pet = GameObject::Create("Pet");
        // The name and the parent matter: the jump clip's alpha curve finds this object by the
        // path "Face" below the pet.
        face = GameObject::Create("Face", pet)->AddComponent<SpriteRenderer>();
        animator = pet->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(nlohmann::ordered_json::parse(kPet), "pet"));
        animator->onClipEvent.Add([this](const AnimationEvent& e) { events.push_back(e.functionName); });
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo().IsName(state); }
    // Steps in frames of 1/60 s for the given time.
    void Run(float seconds) {
        // The small margin absorbs the rounding of the summed frame times; without it one second
        // could take 61 steps instead of 60.
        for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60.f) animator->Step(1.f / 60.f);
    }

    TestEngine engine;
    GameObject* pet = nullptr;
    SpriteRenderer* face = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
    animator->SetBool("Sleep", true);
    animator->Step(0.1f);
    ASSERT_TRUE(In("Sleep"));
    // No transition from Sleep uses Jump: the trigger waits.
    animator->SetTrigger("Jump");
    Run(1.f);
    EXPECT_TRUE(In("Sleep"));
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->SetBool("Sleep", false);
    // One step takes one transition. The waiting trigger is already set, yet this step only goes
    // from Sleep to Idle, and the jump needs the next one.
    animator->Step(0.1f);
    EXPECT_TRUE(In("Idle"));
    animator->Step(0.1f);
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    // Consumed once: back in Idle after the jump, the pet does not jump again.
    Run(0.6f);
    EXPECT_TRUE(In("Idle"));
    Run(0.5f);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsIt) {
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    animator->Step(0.1f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, BoolAndFloatConditions) {
    struct Case {
        float hunger;
        const char* expected;
    };
    // "greater" is strict.
    for (const Case& c : {Case{60.f, "Hungry"}, Case{50.f, "Idle"}, Case{10.f, "Idle"}}) {
        // Puts the machine back in Idle, as the case before may have left it in Hungry.
        animator->Play("Idle", 0, 0.f);
        animator->SetFloat("Hunger", c.hunger);
        animator->Step(0.1f);
        EXPECT_TRUE(In(c.expected)) << c.hunger;
    }
    animator->SetFloat("Hunger", 49.f);
    animator->Step(0.1f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Hunger"), 49.f);

    animator->SetBool("Sleep", true);
    animator->Step(0.1f);
    EXPECT_TRUE(In("Sleep"));
    EXPECT_TRUE(animator->GetBool("Sleep"));
    animator->Step(0.1f);
    EXPECT_TRUE(In("Sleep"));  // a bool holds the state while it stays set
    animator->SetBool("Sleep", false);
    animator->Step(0.1f);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, ExitTimeEndsAOneShotState) {
    animator->SetTrigger("Jump");
    // This short step only takes the transition. Its 0.01 s does not count in the new state: the
    // next 0.25 s of a 0.5 s clip gives exactly 0.5.
    animator->Step(0.01f);
    ASSERT_TRUE(In("Jump"));
    animator->Step(0.25f);
    EXPECT_TRUE(In("Jump"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    // Reaches normalized time 1.0, the transition's exitTime, and leaves the state within the same
    // step.
    animator->Step(0.25f);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, ClipEventsFireOncePerLoop) {
    // Begin lies at 0, 1 and 2 s and Step at 0.5, 1.5 and 2.5 s, so 2.9 s holds three of each. The
    // one at time 0 fires too.
    Run(2.9f);
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "Step", "Begin", "Step", "Begin", "Step"}));

    // One long step that spans loops still fires each pass once, in order.
    events.clear();
    animator->Play("Idle", 0, 0.f);
    // Passes 0, 0.5, 1, 1.5 and 2 s, which makes five events; the next Step would come at 2.5 s.
    animator->Step(2.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "Step", "Begin", "Step", "Begin"}));
}

TEST_F(AnimatorTest, AnEventHandlerThatChangesStateEndsTheOldStatesEvents) {
    // Keeps the pet in Sleep once the handler has switched to it; with the bool unset, the way
    // back to Idle would be open.
    animator->SetBool("Sleep", true);
    animator->onClipEvent.Add([this](const AnimationEvent& e) {
        // The switch happens inside the step, while the idle's event at 0.5 s is still due. That
        // event must be dropped, because its state has been left.
        if (e.functionName == "Begin") animator->Play("Sleep");
    });
    animator->Step(0.75f);  // passes Begin (0) and Step (0.5) of the idle
    EXPECT_EQ(events, std::vector<std::string>{"Begin"});
    EXPECT_TRUE(In("Sleep"));
}

TEST_F(AnimatorTest, StateInfoReportsNameLengthAndNormalizedTime) {
    animator->Step(0.25f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Idle"));
    // A state answers to its plain name and also to the name with the layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Jump"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.f);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-5f);
    animator->Step(1.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-5f);  // loops count

    // The last argument is normalized: 0.5 starts halfway through the 2 s clip, at 1 s.
    animator->Play("Sleep", 0, 0.5f);
    // The info is a copy taken at the time of the call, so it has to be fetched again after each
    // change.
    info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Sleep"));
    EXPECT_FLOAT_EQ(info.length, 2.f);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, PlayKeepsAPlayingStateUnlessGivenATimeAndRefusesUnknownStates) {
    animator->Step(0.5f);
    animator->Play("Idle");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    // With a time given, the state restarts even though it is already playing.
    animator->Play("Idle", -1, 0.f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.f, 1e-5f);

    ScopedLogCapture log;
    animator->Play("Dance");
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Dance"));
    animator->SetTrigger("Dance");
    EXPECT_TRUE(log.Contains(LogType::Warning, "parameter 'Dance' does not exist"));
    animator->SetBool("Jump", true);  // a trigger, not a bool
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, CurvesDriveTheObjectAndANamedChild) {
    pet->GetTransform()->SetLocalPosition({3.f, 0.f, 4.f});
    // 0.25 s is halfway between the keys at 0 s and 0.5 s, so y is halfway from 0 to 1.
    animator->Step(0.25f);
    EXPECT_NEAR(pet->GetTransform()->LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(pet->GetTransform()->LocalPosition().x, 3.f);  // axes without a curve stay
    EXPECT_FLOAT_EQ(pet->GetTransform()->LocalPosition().z, 4.f);

    animator->Play("Jump", 0, 0.5f);
    // A step of no length writes the pose without moving time. Halfway through the jump the scale
    // is between 1 and 2, at 1.5, and the face's alpha between 1 and 0, at 0.5.
    animator->Step(0.f);
    EXPECT_NEAR(pet->GetTransform()->LocalScale().y, 1.5f, 1e-4f);
    EXPECT_NEAR(face->GetColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(face->GetColor().r, 1.f);
}

TEST_F(AnimatorTest, OneAnimatedAngleKeepsTheOthersOfATurnedObject) {
    // Facing the other way (as the mirrored pet in the main room): only z is animated.
    pet->GetTransform()->SetLocalEulerAngles({0.f, 180.f, 0.f});
    animator->SetBool("Sleep", true);
    animator->Play("Sleep", 0, 0.f);
    // One second of the 2 s clip turns z by half of 20 degrees, hence the 10 in the expected
    // rotation.
    for (int i = 0; i < 30; ++i) animator->Step(1.f / 30.f);
    const glm::quat expected = glm::quat(glm::radians(glm::vec3(0.f, 180.f, 10.f)));
    // Compares rotations and not angles, since the same rotation can be written with different
    // Euler angles. The absolute value is needed because a quaternion and its negative are the
    // same rotation.
    EXPECT_NEAR(std::abs(glm::dot(pet->GetTransform()->LocalRotation(), expected)), 1.f, 1e-4f);
}

TEST_F(AnimatorTest, RunsInGameTimeThroughTheFrameLoop) {
    engine.RunFrames(1);  // Start
    // Sets the time back to 0, so the frame spent on Start does not count in the result.
    animator->Play("Idle", 0, 0.f);
    engine.RunFrames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);
    Time::SetTimeScale(0.f);
    engine.RunFrames(30);
    // The time scale is static and would slow down whatever runs next, so it is put back before
    // the check.
    Time::SetTimeScale(1.f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, DisablingAndEnablingStartsOverFromTheDefaults) {
    animator->SetBool("Sleep", true);
    animator->Step(0.1f);
    ASSERT_TRUE(In("Sleep"));
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // Switching off and on brings back the default state and the parameters' defaults without a
    // step in between: the bool is false again and Hunger has the 10 from the JSON.
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(animator->GetBool("Sleep"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Hunger"), 10.f);
}

TEST(AnimatorControllerLoad, ReadsAssetsAnimationsAndReportsBadFiles) {
    TestEngine engine;
    TempDir dir;
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(dir.Path());
    // Controllers are cached by name, so one loaded earlier as "pet" would otherwise be returned
    // in place of the file written here.
    AnimatorController::ClearCache();
    std::filesystem::create_directories(dir.Path() / "animations");
    // The stream is a temporary: it closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir.Path() / "animations" / "pet.json") << kPet;
    std::ofstream(dir.Path() / "animations" / "broken.json")
        << R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})";

    Animator* a = GameObject::Create("Pet")->AddComponent<Animator>();
    EXPECT_TRUE(a->LoadController("pet"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(AnimatorController::Load("pet"), a->Controller());  // loaded once, shared

    ScopedLogCapture log;
    EXPECT_FALSE(a->LoadController("broken"));
    EXPECT_TRUE(log.Contains(LogType::Error, "unknown state \"B\""));
    EXPECT_FALSE(a->LoadController("missing"));
    EXPECT_TRUE(log.Contains(LogType::Error, "animations/missing"));
    // A failed load does not keep the controller that worked before; the animator is left with
    // none.
    EXPECT_EQ(a->Controller(), nullptr);
    a->SetTrigger("Jump");  // without a controller: logged, no crash
    a->Step(0.1f);

    // The checks above use EXPECT, which goes on after a failure, so the cache and the root are
    // restored even then. Otherwise later tests would see this folder's controllers.
    AnimatorController::ClearCache();
    Resources::SetRoot(oldRoot);
}

}  // namespace
