/*
 * Drives ParticleSystem with chosen time steps and checks how many particles live, where they are
 * and when the system counts as playing. Most tests take a silent one-shot system from MakeSystem,
 * add the bursts or rate they need, call Play and advance it with Step or Run. The gravity test
 * instead runs whole engine frames, because it also checks the time scale. Lifetimes are chosen to
 * suit the question: long ones make the live count equal the number emitted, short ones test
 * expiry.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/WorldPainter.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A one-shot system that emits only what a test asks for.
    ParticleSystem* MakeSystem(const char* name = "Effect", GameObject* parent = nullptr) {
        // A new component is already playing when AddComponent returns, so switching off play on
        // awake comes too late for it. The Stop with clear is what brings it to rest with no
        // particles.
        ParticleSystem* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->SetLooping(false);
        ps->SetDuration(1.f);
        ps->SetRateOverTime(0.f);
        ps->SetStartLifetime(0.5f);
        return ps;
    }
    // Takes whole steps, so the total can pass the requested time: 1.2 s in steps of 1/7 s takes
    // nine steps, about 1.29 s. The small margin keeps rounding in the sum from adding a step when
    // the time divides evenly, as with 0.5 s in 30 steps.
    static void Run(ParticleSystem* ps, float seconds, float dt = 1.f / 60.f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) ps->Step(dt);
    }

    TestEngine engine;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimes) {
    ParticleSystem* ps = MakeSystem();
    // Outlives the whole test, so the live count is the total emitted so far.
    ps->SetStartLifetime(5.f);
    ps->AddBurst({0.f, 10});
    ps->AddBurst({0.5f, 3, 2, 0.1f});  // 3 at 0.5 and 3 at 0.6
    ps->Play();
    ps->Step(1.f / 60.f);
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Time is now 31 steps of 1/60 s, about 0.517 s: past the burst at 0.5 but before its repeat
    // at 0.6. The next run ends near 0.717 s, after the repeat.
    Run(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 13);
    Run(ps, 0.2f);
    EXPECT_EQ(ps->ParticleCount(), 16);
    Run(ps, 1.f);
    EXPECT_EQ(ps->ParticleCount(), 16);  // one cycle only
}

TEST_F(ParticleSystemTest, RateCountsAreExactWhateverTheFrameTimes) {
    for (float dt : {1.f / 60.f, 1.f / 7.f, 0.3f}) {
        ParticleSystem* ps = MakeSystem();
        ps->SetStartLifetime(10.f);
        ps->SetRateOverLifetime(10.f);  // ten over the one-second cycle
        ps->Play();
        // Every step size runs past the end of the one-second cycle, so emission must be cut off
        // there. With steps of 0.3 s the fourth goes from 0.9 to 1.2 s, and only its first 0.1 s
        // may emit; otherwise 12 particles would appear instead of 10.
        Run(ps, 1.2f, dt);
        EXPECT_EQ(ps->ParticleCount(), 10) << dt;
    }
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheCycleAndBurstsEachTime) {
    ParticleSystem* ps = MakeSystem();
    ps->SetLooping(true);
    ps->SetStartLifetime(10.f);
    ps->AddBurst({0.f, 2});
    ps->Play();
    Run(ps, 2.5f);
    EXPECT_EQ(ps->ParticleCount(), 6);  // at 0, 1 and 2
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetimeAndAOneShotThenStopsPlaying) {
    ParticleSystem* ps = MakeSystem();
    ps->AddBurst({0.f, 4});
    ps->Play();
    ps->Step(0.01f);
    ASSERT_EQ(ps->ParticleCount(), 4);
    // The first step emits the particles at age 0, so they are now 0.45 s old, inside their
    // lifetime of 0.5 s. The next step takes them to 0.55 s and they expire.
    ps->Step(0.45f);
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Step(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());  // the cycle (1 s) is not over yet
    // Brings the time to 1.06 s, past the one-second cycle. With no particles left either, the
    // system stops playing.
    ps->Step(0.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessAskedToClear) {
    ParticleSystem* ps = MakeSystem();
    ps->SetLooping(true);
    ps->SetRateOverTime(100.f);
    ps->Play();
    ps->Step(0.1f);
    const int alive = ps->ParticleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // The oldest particle is at most 0.2 s old here, so none may expire and any change in the
    // count would come from new emission.
    ps->Step(0.1f);
    EXPECT_EQ(ps->ParticleCount(), alive);  // no new ones, the old ones live on
    Run(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Play();
    ps->Step(0.1f);
    ASSERT_GT(ps->ParticleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildrenOnlyWhenAsked) {
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child", parent->GetGameObject());
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play(true);
    EXPECT_TRUE(child->IsPlaying());
    child->AddBurst({0.f, 3});
    // The child was started through its parent but has not been stepped yet, so a burst added now
    // at time 0 still fires.
    child->Step(0.01f);
    parent->Clear(false);
    EXPECT_EQ(child->ParticleCount(), 3);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticlesInGameTime) {
    ParticleSystem* ps = MakeSystem();
    ps->SetStartLifetime(5.f);
    ps->SetStartSpeed(0.f);
    ps->SetGravity({0.f, -10.f, 0.f});
    ps->AddBurst({0.f, 1});
    // Together with the zero start speed this leaves one particle starting at the origin without
    // velocity, so gravity alone accounts for its movement.
    ps->SetShapeRadius(0.f);
    ps->SetPlayOnAwake(true);
    engine.RunFrames(1);  // Start
    ps->Play();
    engine.RunFrames(60);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const float fallen = -ps->Particles()[0].position.y;
    // With g = 10 and one second the formula gives 5. The tolerance leaves room for the error of
    // moving in 60 separate steps.
    EXPECT_NEAR(fallen, 5.f, 0.3f);  // about g t^2 / 2 after one second
    Time::SetTimeScale(0.f);
    engine.RunFrames(30);
    // The scale is global state, so it is put back before the check to keep it from affecting
    // anything that runs later.
    Time::SetTimeScale(1.f);
    EXPECT_FLOAT_EQ(-ps->Particles()[0].position.y, fallen);
}

TEST_F(ParticleSystemTest, AttractedParticlesLandOnTheTargetAndReportArrival) {
    ParticleSystem* ps = MakeSystem();
    ps->SetStartSpeed(3.f);
    ps->SetStartLifetime(1.f);
    ps->SetDuration(0.5f);
    ps->AddBurst({0.f, 5});
    GameObject* counter = GameObject::Create("Counter");
    counter->GetTransform()->SetPosition({10.f, 20.f, 0.f});
    ps->SetAttractorTarget(counter->GetTransform());
    int arrived = 0;
    ps->onParticleArrived.Add([&] { ++arrived; });
    ps->Play();
    // Takes 60 steps. The particles appear in the first at age 0, so they are about 0.983 s into
    // their lifetime of 1 s: close to the target, but not yet arrived.
    Run(ps, 0.99f);
    ASSERT_EQ(ps->ParticleCount(), 5);
    for (const Particle& p : ps->Particles())
        EXPECT_LT(glm::distance(p.position, glm::vec3(10.f, 20.f, 0.f)), 1.5f);
    EXPECT_EQ(arrived, 0);
    // The 0.5 s cycle is long over, yet the system still counts as playing because particles are
    // alive.
    EXPECT_TRUE(ps->IsPlaying());
    // Six more steps carry the particles past the end of their lifetime, which is when arrival is
    // reported, once for each particle.
    Run(ps, 0.1f);
    EXPECT_EQ(arrived, 5);
    EXPECT_FALSE(ps->IsPlaying());

    // Without an attractor, particles that expire have not arrived anywhere.
    ps->ClearAttractor();
    ps->Play();
    Run(ps, 1.1f);
    // The count stays at 5 from the first run, so expiry alone must not raise the event.
    EXPECT_EQ(arrived, 5);
}

TEST_F(ParticleSystemTest, AUiSystemIsPulledToTheCentreOfARect) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Ensure(canvas);
    GameObject* targetObject = GameObject::Create("CoinCounter", canvas);
    RectTransform* target = RectTransform::Ensure(targetObject);
    target->SetPivot({0.f, 0.f});
    target->SetSizeDelta({100.f, 40.f});
    GameObject* effectObject = GameObject::Create("MoneyEffect", canvas);
    RectTransform::Ensure(effectObject);
    ParticleSystem* ps = effectObject->AddComponent<ParticleSystem>();
    EXPECT_TRUE(WorldPainter::IsOverlayParticleSystem(*ps));
    // Play is never called in this test: the new component already plays, and these settings take
    // effect before its first step.
    ps->SetLooping(false);
    ps->SetRateOverTime(0.f);
    ps->SetDuration(0.2f);
    ps->SetStartLifetime(1.f);
    ps->AddBurst({0.f, 1});
    ps->SetStartSpeed(0.f);
    ps->SetShapeRadius(0.f);
    ps->SetAttractorStart(0.3f);
    ps->SetAttractorTarget(target);
    // The world corners come from layout, so it must run before the steps that pull the particle
    // towards them.
    RectTransform::Of(canvas)->LayoutTree();  // the frame's layout phase
    ps->Step(0.01f);
    // The particle appears in the first step at age 0 and is now 0.65 s old. The pull runs from
    // 0.3 to 1, so its progress is (0.65 - 0.3) / 0.7 = 0.5, and easing in turns that into 0.25.
    ps->Step(0.65f);  // halfway through the pull, which eases in: a quarter of the way there
    ASSERT_EQ(ps->ParticleCount(), 1);
    const auto corners = target->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre. With the pivot at
    // {0, 0} and a size of 100 by 40, the centre is 50 and 20 units away from the pivot.
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const glm::vec3 origin = effectObject->GetTransform()->Position();
    const glm::vec3 expected = origin + (centre - origin) * 0.25f;
    EXPECT_LT(glm::distance(ps->Particles()[0].position, expected), 1e-3f);
    EXPECT_GT(glm::distance(centre, origin), 40.f);  // the centre, not the rect's pivot corner
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsWhenThePooledObjectIsActivatedAgain) {
    ParticleSystem* ps = GameObject::Create("Fanfare")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    ps->Step(0.5f);
    ASSERT_GT(ps->ParticleCount(), 0);
    ps->GetGameObject()->SetActive(false);
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    // Activation must begin a new run: particles from before the deactivation are gone and the
    // time is back at 0.
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(ps->GetTime(), 0.f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = MakeSystem();
    ps->SetMaxParticles(8);
    ps->AddBurst({0.f, 20});
    ps->Play();
    ps->Step(0.01f);
    // The burst of 20 fills the 8 places, and the other 12 particles are not emitted.
    EXPECT_EQ(ps->ParticleCount(), 8);
}

}  // namespace
