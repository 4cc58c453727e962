/*
 * Exercises how the tween manager copes with callbacks that change its list while it is ticking:
 * creating, killing, restarting or throwing from inside a callback. Each test starts from a
 * cleared manager, makes tweens on local floats, advances them with Tick and then looks at the
 * floats, the handles and the active count. Lambdas capture the locals and handles by reference,
 * so these must outlive every tick that can still reach them.
 */
#include "platform/engine/tween/Manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TweenFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Sequence.h"

namespace engine::tween {
namespace {

class ManagerTest : public TweenFixture {};

// The getter of the new tween sets bReadAt, so the flag shows whether its start value has been
// read. The count of 1 after the first tick is the new tween alone, waiting for its first advance.
TEST_F(ManagerTest, TweenCreatedInACallbackStartsOnTheNextTick) {
    float a = 0, b = 0;
    bool bReadAt = false;
    Linear(a, 1, 0.5f).OnComplete([&] {
        To(
            [&] {
                bReadAt = true;
                return b;
            },
            [&](float x) { b = x; }, 1.f, 1)
            .SetEase(Ease::Linear);
    });
    Tick(0.75f);  // completes a with 0.25 s to spare: b must not get them
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(bReadAt);
    EXPECT_EQ(Manager::ActiveCount(), 1);
    Tick(0.25f);
    EXPECT_TRUE(bReadAt);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(ManagerTest, CallbacksMayKillThemselvesAndOthers) {
    float a = 0, b = 0, c = 0;
    Tween tb = Linear(b, 1, 1);
    Tween ta;
    // The lambda refers to ta itself, so ta has to be declared first and assigned afterwards; by
    // the time of the tick it holds this tween.
    ta = Linear(a, 1, 1).OnUpdate([&] {
        ta.Kill();               // itself, through the handle it is stored in
        tb.Kill();               // the next one in the list, before it is advanced
        Linear(c, 1, 1).Kill();  // made and killed at once
    });
    Tween tc = Linear(c, 1, 1);
    // Creation order: tb, ta, tc. ta's update kills tb after tb has moved this tick.
    Tick(0.5f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Only tc drives c: 0.5 s + 0.25 s gives 0.75. The tween made and killed inside the callback
    // never wrote to it.
    EXPECT_FLOAT_EQ(c, 0.75f);
    EXPECT_EQ(Manager::ActiveCount(), 1);
}

TEST_F(ManagerTest, CallbackMayResetTheHandleItWasCompletedThrough) {
    float a = 0;
    Tween t;
    int completes = 0;
    // The callback overwrites the very handle whose Complete is still running, so the tween has to
    // stay alive until that call returns.
    t = Linear(a, 1, 1).OnComplete([&] {
        ++completes;
        t = Tween();  // drops the last handle while the tween is being completed through it
    });
    t.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ManagerTest, CallbackMayReplaceItselfAndRestartItsTween) {
    float a = 0;
    int first = 0, second = 0;
    Tween t = Linear(a, 1, 0.5f);
    // Replaces the callback while the old one is executing. The restart then rewinds a to 0 at
    // once and keeps the tween alive, so the second run ends in the new callback and the first is
    // not called again.
    t.OnComplete([&] {
        ++first;
        t.OnComplete([&] { ++second; });
        t.Restart();  // played again instead of dying
    });
    Tick(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(a, 0);
    Tick(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(t.IsActive());
}

// Two tweens fail in the same tick, one in its update callback and one in its setter, with a
// healthy tween between them. The exceptions are logged instead of leaving Tick, and OnKill still
// runs for the failed tween. Its value stays at 0.5 because it was written before the update
// callback threw.
TEST_F(ManagerTest, ExceptionInACallbackKillsOnlyThatTween) {
    float a = 0, b = 0;
    int kills = 0;
    Tween bad =
        Linear(a, 1, 1).OnUpdate([] { throw std::runtime_error("boom in update"); }).OnKill([&] { ++kills; });
    Tween good = Linear(b, 1, 1);
    Tween badSetter = To([] { return 0.f; }, [](float) { throw std::logic_error("setter failed"); }, 1.f, 1);
    ScopedLogCapture log;
    Tick(0.5f);
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom in update"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "setter failed"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(badSetter.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(good.IsActive());
    Tick(0.5f);
    EXPECT_EQ(b, 1);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(ManagerTest, ExceptionInsideASequenceKillsTheSequence) {
    float a = 0, b = 0;
    Sequence s = tween::Sequence()
                     .Append(Linear(a, 1, 1))
                     .AppendCallback([] { throw std::runtime_error("callback failed"); })
                     .Append(Linear(b, 1, 1));
    ScopedLogCapture log;
    // Passes the end of a and the callback at 1 s. The exception stops the sequence there, so b
    // stays at 0 although the step reaches half a second into its span.
    Tick(1.5f);
    EXPECT_TRUE(log.Contains(LogType::Exception, "callback failed"));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(ManagerTest, ExceptionWhileCompletingThroughAHandleIsContained) {
    float a = 0;
    Tween t = Linear(a, 1, 1).OnComplete([] { throw std::runtime_error("complete failed"); });
    ScopedLogCapture log;
    // The end value is written before OnComplete runs, so a is 1 even though the callback throws.
    EXPECT_NO_THROW(t.Complete());
    EXPECT_TRUE(log.Contains(LogType::Exception, "complete failed"));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(a, 1);
}

TEST_F(ManagerTest, KillAllAndClear) {
    float a = 0, b = 0;
    int completes = 0, kills = 0;
    Linear(a, 1, 1).OnComplete([&] { ++completes; });
    Linear(b, 1, 1).SetLoops(-1).OnComplete([&] { ++completes; });
    // Completing an endless loop finishes its current cycle, so both tweens reach 1 and both
    // report completion.
    EXPECT_EQ(Manager::KillAll(true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    Tween t = Linear(a, 0, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tick(0.5f);
    // Clear drops the tweens where they are and runs neither OnComplete nor OnKill, unlike a kill.
    // Here a stays half-way from 1 to 0.
    Manager::Clear();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Manager::ActiveCount(), 0);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(kills, 0);
    Tick(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(ManagerTest, ActiveCountAndIsTweeningSeePausedButNotFinishedTweens) {
    float a = 0;
    int target = 0;
    Tween t = Linear(a, 1, 1).SetTarget(&target);
    t.Pause();
    EXPECT_EQ(Manager::ActiveCount(), 1);
    EXPECT_TRUE(Manager::IsTweening(&target));
    // A null target matches nothing, even while a tween is active.
    EXPECT_FALSE(Manager::IsTweening(nullptr));
    t.Play();
    Tick(2);
    EXPECT_EQ(Manager::ActiveCount(), 0);
    EXPECT_FALSE(Manager::IsTweening(&target));
}

}  // namespace
}  // namespace engine::tween
