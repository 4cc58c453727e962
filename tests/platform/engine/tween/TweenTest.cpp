/*
 * Follows a single tween through its life: delay, start, updates, loops, completion and kill,
 * together with the factory variants Punch, Shake and DelayedCall. Tests build a tween with
 * chained setters, advance the manager by hand and compare the written value, the callback counts
 * or the callback order. The start value is read only when the delay is over, so a test may change
 * the variable up to that point. Handles stay usable after the tween has ended or when they never
 * held one, and then simply report it as inactive.
 */
#include "platform/engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "TweenFixture.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Manager.h"

namespace engine::tween {
namespace {

// The two-argument Linear hides the fixture's three-argument one, so a test here that animates
// another variable needs the qualified name or a direct call to To.
class TweenTest : public TweenFixture {
protected:
    // A linear float tween on `value`.
    Tween Linear(float end, float duration) { return TweenFixture::Linear(value, end, duration); }

    // GoogleTest creates a new fixture for each test, so this starts at 0. Tests that loop over a
    // table have to reset it themselves.
    float value = 0;
};

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    int starts = 0;
    Linear(10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    Tick(0.25f);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(starts, 0);
    value = 5;  // changed by someone else during the delay
    // This tick lands exactly on the end of the delay: the start value 5 is read and OnStart runs,
    // but no time is left to move. Half a second later the value is half-way from 5 to 10.
    Tick(0.25f);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(starts, 1);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Tick(1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // Calls To directly because the Linear helper would set an ease. OutQuad at 0.5 is 0.75, so
    // the value is 7.5 of 10.
    To([this] { return value; }, [this](float v) { value = v; }, 10.f, 1);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenTest, CustomCurveEase) {
    // The middle key fixes the curve at 0.2 for half the time, which gives 0.2 · 10 = 2.
    Linear(10, 1).SetEase(AnimationCurve({{0, 0}, {0.5f, 0.2f, 0, 0}, {1, 1}}));
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 2.f);
}

// The end values are compared exactly. Start plus difference can miss the end by a rounding error
// with fractions like these, so the last step has to deliver the end value itself. The float uses
// OutBack to show that an overshooting ease ends there too.
TEST_F(TweenTest, OneLargeStepLandsExactlyOnTheEndForEveryType) {
    float f = 0.1f;
    int i = -3;
    glm::vec2 v2(0.1f, 0.3f);
    glm::vec3 v3(0.7f, 0.2f, 0.9f);
    glm::vec4 v4(0.3f);
    Color c(0.2f, 0.4f, 0.6f, 0.8f);
    int completes = 0;
    auto done = [&] { ++completes; };
    To([&] { return f; }, [&](float v) { f = v; }, 0.7f, 0.3f).SetEase(Ease::OutBack).OnComplete(done);
    To([&] { return i; }, [&](int v) { i = v; }, 17, 0.3f).OnComplete(done);
    To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(0.7f, 1.9f), 0.3f).OnComplete(done);
    To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(0.1f, 0.3f, 0.7f), 0.3f).OnComplete(done);
    To([&] { return v4; }, [&](glm::vec4 v) { v4 = v; }, glm::vec4(0.9f, 0.1f, 0.2f, 0.7f), 0.3f)
        .OnComplete(done);
    To([&] { return c; }, [&](Color v) { c = v; }, Color(0.9f, 0.7f, 0.1f, 0.3f), 0.3f).OnComplete(done);
    Tick(5);
    EXPECT_EQ(f, 0.7f);
    EXPECT_EQ(i, 17);
    EXPECT_EQ(v2, glm::vec2(0.7f, 1.9f));
    EXPECT_EQ(v3, glm::vec3(0.1f, 0.3f, 0.7f));
    EXPECT_EQ(v4, glm::vec4(0.9f, 0.1f, 0.2f, 0.7f));
    EXPECT_EQ(c, Color(0.9f, 0.7f, 0.1f, 0.3f));
    EXPECT_EQ(completes, 6);
    EXPECT_EQ(Manager::ActiveCount(), 0);
}

TEST_F(TweenTest, IntAndColourInterpolate) {
    int i = 0;
    Color c(0, 0, 0, 0);
    To([&] { return i; }, [&](int v) { i = v; }, 3, 1).SetEase(Ease::Linear);
    To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 1), 1).SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_EQ(i, 2);  // 1.5 rounds away from zero
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
}

// The getter and setter work on floats while the end value is an int. An int tween would round the
// 0.25 after the first quarter to 0.
TEST_F(TweenTest, IntLiteralEndValueStillMakesAFloatTween) {
    To([this] { return value; }, [this](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstTickEvenWhenTimeIsStopped) {
    bool completed = false;
    Tween t = Linear(4, 0).OnComplete([&] { completed = true; });
    // Both time steps are zero, so completion cannot depend on time passing.
    Manager::Tick(0, 0);
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());
}

// The two lists run in parallel, one entry per tick, and must have the same length.
struct LoopCase {
    const char* name;
    LoopType type;
    std::vector<float> values;  // every 0.5 s
    std::vector<int> steps;     // OnStepComplete count at the same moments
};

// A boundary between cycles belongs to the next cycle: at 1 s a restart loop already shows 0, not
// 10. Only the last boundary shows the end value. Incremental cycles start where the previous one
// ended, so three of them reach 30.
TEST_F(TweenTest, LoopsAtAndBetweenCycleBoundaries) {
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, {5, 0, 5, 0, 5, 10}, {0, 1, 1, 2, 2, 3}},
        {"yoyo", LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, {0, 1, 1, 2, 2, 3}},
        {"incremental", LoopType::Incremental, {5, 10, 15, 20, 25, 30}, {0, 1, 1, 2, 2, 3}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so tweens left by a failed case must not run into the next
        // one.
        Manager::Clear();
        value = 0;
        int steps = 0, completes = 0;
        Tween t = Linear(10, 1).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            EXPECT_EQ(steps, 3);  // the last step completes before the tween does
            ++completes;
        });
        for (size_t i = 0; i < c.values.size(); ++i) {
            Tick(0.5f);
            EXPECT_FLOAT_EQ(value, c.values[i]) << "at " << (i + 1) * 0.5f;
            EXPECT_EQ(steps, c.steps[i]) << "at " << (i + 1) * 0.5f;
        }
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, OneStepAcrossSeveralCyclesCountsEachCycle) {
    int steps = 0;
    Linear(10, 1).SetLoops(5, LoopType::Restart).OnStepComplete([&] { ++steps; });
    // Crosses the boundaries at 1 s and 2 s in one step and ends a quarter into the third cycle.
    // The step callback runs once for each boundary, not once for the tick.
    Tick(2.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(steps, 2);
}

// expectedValue and expectedCompletes are checked right after the kill and must still hold after
// another tick and a second kill.
struct EndlessKillCase {
    const char* name;
    LoopType type;
    bool complete;
    float expectedValue;
    int expectedCompletes;
};

TEST_F(TweenTest, KillingAnEndlessLoopFiresOnCompleteOnlyWithCompletion) {
    // 2.5 s into endless 1 s cycles: cycle 2 is half done. Completion finishes the current cycle, which
    // for a yoyo is a forward one here.
    const EndlessKillCase cases[] = {
        {"restart, kill", LoopType::Restart, false, 5, 0},
        {"restart, complete", LoopType::Restart, true, 10, 1},
        {"yoyo, kill", LoopType::Yoyo, false, 5, 0},
        {"yoyo, complete", LoopType::Yoyo, true, 10, 1},
        {"incremental, complete", LoopType::Incremental, true, 30, 1},
    };
    for (const EndlessKillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::Clear();
        value = 0;
        int completes = 0, kills = 0;
        Tween t =
            Linear(10, 1).SetLoops(-1, c.type).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        // The length of an endless loop is infinity rather than a negative or zero value.
        EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
        Tick(2.5f);
        t.Kill(c.complete);
        EXPECT_FLOAT_EQ(value, c.expectedValue);
        EXPECT_EQ(completes, c.expectedCompletes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        // A killed tween must no longer write, so the value has to stay as it was.
        Tick(0.3f);
        EXPECT_FLOAT_EQ(value, c.expectedValue);
        t.Kill(true);  // a second kill does nothing
        EXPECT_EQ(completes, c.expectedCompletes);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, KillByTarget) {
    // These two serve only as addresses to group tweens by; their values are not used.
    int a = 0, b = 0;
    float va = 0, vb = 0, vc = 0;
    auto make = [](float& v) { return To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1); };
    make(va).SetTarget(&a);
    make(vb).SetTarget(&a);
    Tween other = make(vc).SetTarget(&b);
    Tick(0.5f);
    EXPECT_TRUE(Manager::IsTweening(&a));
    EXPECT_EQ(Manager::Kill(nullptr), 0);
    // Returns how many tweens were killed. With completion both jump to their end value first,
    // while the tween on the other target goes on.
    EXPECT_EQ(Manager::Kill(&a, true), 2);
    EXPECT_EQ(va, 1);
    EXPECT_EQ(vb, 1);
    EXPECT_FALSE(Manager::IsTweening(&a));
    EXPECT_EQ(Manager::Kill(&a), 0);
    EXPECT_TRUE(other.IsActive());
    // The ease is the default one here, so the test remembers the current value instead of
    // computing it.
    const float before = vc;
    EXPECT_EQ(Manager::Kill(&b), 1);
    EXPECT_EQ(vc, before);  // killed where it was
    EXPECT_EQ(Manager::ActiveCount(), 0);
}

// Marks its own destruction, and holds the value its tween writes, so a write after death is a
// use-after-free that the sanitizers report.
struct Owner : Object {
    explicit Owner(bool& destroyed) : destroyed_(destroyed) {}
    ~Owner() override { destroyed_ = true; }
    float value = 0;
    // Refers to a flag owned by the test, which can therefore still be read after the object is
    // gone.
    bool& destroyed_;
};

TEST_F(TweenTest, LinkedTweenDiesWithItsOwnerWithoutCompleting) {
    bool destroyed = false;
    auto owner = std::make_unique<Owner>(destroyed);
    Owner* raw = owner.get();
    int completes = 0, kills = 0;
    Tween t = To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.f, 1)
                  .SetLink(*owner)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Tick(0.5f);
    EXPECT_GT(raw->value, 0);
    // Frees the float that the getter and setter point to. The next tick has to notice the dead
    // link before it calls either of them, or it would touch freed memory. The tween then ends
    // with OnKill but without OnComplete, although the step of 5 s goes far past its end.
    owner.reset();
    ASSERT_TRUE(destroyed);
    EXPECT_TRUE(t.IsActive());  // noticed at the next tick
    Tick(5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CompletingALinkedTweenWhoseOwnerIsGoneDoesNotTouchIt) {
    bool destroyed = false;
    auto owner = std::make_unique<Owner>(destroyed);
    Owner* raw = owner.get();
    int completes = 0;
    Tween t = To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.f, 1)
                  .SetLink(*owner)
                  .OnComplete([&] { ++completes; });
    Tick(0.5f);
    owner.reset();
    // No tick comes between the death of the owner and this call, so Complete has to check the
    // link itself. It ends the tween without writing the end value and without OnComplete.
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    bool scaledCall = false, unscaledCall = false;
    To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.f, 1).SetEase(Ease::Linear);
    To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.f, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    DelayedCall(0.25f, [&] { scaledCall = true; });
    DelayedCall(
        0.25f, [&] { unscaledCall = true; }, true);
    // The first argument is game time, the second real time. Only the tween with SetUpdate(true)
    // and the call made with true follow the second, so they advance here while the others wait
    // for the next tick.
    Manager::Tick(0, 0.5f);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 5);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(unscaledCall);
    Manager::Tick(0.5f, 0);
    EXPECT_FLOAT_EQ(scaled, 5);
    EXPECT_FLOAT_EQ(unscaled, 5);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = Linear(10, 1);
    Tick(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Time spent paused is lost to the tween: after Play it continues from 0.25 s and reaches 5 at
    // 0.5 s of its own time.
    Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, RestartRewindsAtOnceAndKeepsTheStartValue) {
    value = 2;
    int starts = 0;
    Tween t = Linear(10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    Tick(1);
    EXPECT_FLOAT_EQ(value, 6);
    // A value far from the start shows that the restart writes back the remembered 2 and does not
    // read the variable again.
    value = 100;
    t.Restart();
    EXPECT_EQ(value, 2);
    Tick(0.25f);  // in the delay again
    EXPECT_EQ(value, 2);
    // The delay is waited out a second time: 0.25 + 0.75 − 0.5 leaves half a second of movement,
    // so 6 again. OnStart belongs to the first start only and stays at 1.
    Tick(0.75f);
    EXPECT_FLOAT_EQ(value, 6);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, EmptyHandleIsSafe) {
    Tween t;
    // Setters on an empty handle return something that can be chained further, so callers need no
    // check before configuring.
    t.SetEase(Ease::InBack).SetDelay(1).SetLoops(-1).SetUpdate(true).SetTarget(this).OnComplete([] {});
    t.Kill(true);
    t.Complete();
    t.Pause();
    t.Play();
    t.Restart();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.Elapsed(), 0);
    EXPECT_EQ(t.Duration(), 0);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 3;
    // The end is 2 above the start value 3 that is read when the tween starts.
    Linear(2, 1).SetRelative();
    Tick(1);
    EXPECT_EQ(value, 5);
}

TEST_F(TweenTest, ElapsedAndDuration) {
    Tween t = Linear(10, 1).SetLoops(3).SetDelay(0.5f);
    // The total covers the three loops but not the delay; passing false asks for a single cycle.
    EXPECT_EQ(t.Duration(), 3);
    EXPECT_EQ(t.Duration(false), 1);
    Tick(2);
    // Of the 2 s, 0.5 went into the delay. The remaining 1.5 s are one full cycle and half of the
    // second.
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.5f);
}

TEST_F(TweenTest, CompletingAnUnstartedTweenReadsItsStartAndJumpsToTheEnd) {
    std::vector<std::string> log;
    Tween t = Linear(10, 1)
                  .SetDelay(5)
                  .OnStart([&] { log.push_back("start"); })
                  .OnUpdate([&] { log.push_back("update"); })
                  .OnStepComplete([&] { log.push_back("step"); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    // Skips the 5 s delay without a tick, yet runs every callback once and in the same order as a
    // normal run.
    t.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, CallbackOrderOverALoopedRun) {
    std::vector<std::string> log;
    Linear(10, 1)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Tick(1);
    Tick(1);
    // The tween is already dead here; this tick must add nothing to the log. Within a tick the
    // update comes before the step, and completion follows the last step.
    Tick(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

// The loading gauge: every frame the running tween is killed where it is and a new one starts from the
// current value; it only completes once the target stops moving.
TEST_F(TweenTest, TweenRestartedEveryFrameGlidesAndCompletesAfterTheLast) {
    Tween gauge;
    int completes = 0;
    // Kills without completion, so a replaced tween does not count as completed. The new one picks
    // up the current value as its start, which keeps the movement free of jumps. The completion
    // callback empties the handle from inside its own tween.
    auto setTarget = [&](float width) {
        if (gauge.IsActive()) gauge.Kill();
        gauge = To([this] { return value; }, [this](float v) { value = v; }, width, 0.5f).OnComplete([&] {
            ++completes;
            gauge = Tween();
        });
    };
    value = 64;
    float last = value;
    for (int frame = 1; frame <= 20; ++frame) {
        setTarget(64 + frame * 10.f);
        Tick(0.1f);
        // Each target lies beyond the current value, so even the first fifth of a new tween must
        // move it forward.
        EXPECT_GT(value, last);
        last = value;
    }
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Manager::ActiveCount(), 1);
    // The last tween has had one of its five frames.
    for (int i = 0; i < 3; ++i) Tick(0.1f);
    EXPECT_TRUE(gauge.IsActive());
    Tick(0.1f);
    EXPECT_FALSE(gauge.IsActive());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(value, 264);
}

TEST_F(TweenTest, PunchSwingsAndComesBackToRest) {
    glm::vec3 pos(1, 2, 3);
    float maxAlong = 0, minAlong = 0;
    Tween t = Punch([&] { return pos; }, [&](glm::vec3 v) { pos = v; }, glm::vec3(0, 2, 0), 1, 10, 1)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] {
                      // Measured from the resting height 2, so positive is along the punch and
                      // negative is the swing back. The other two axes have no punch and must not
                      // move.
                      maxAlong = std::max(maxAlong, pos.y - 2);
                      minAlong = std::min(minAlong, pos.y - 2);
                      EXPECT_EQ(pos.x, 1);
                      EXPECT_EQ(pos.z, 3);
                  });
    for (int i = 0; i < 100; ++i) Tick(0.01f);
    // Adding up a hundred steps of 0.01 may fall just short of 1 s through rounding; this extra
    // tick makes sure the tween ends.
    Tick(0.05f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(pos, glm::vec3(1, 2, 3));
    EXPECT_GT(maxAlong, 1.5f);
    EXPECT_LE(maxAlong, 2.f);
    EXPECT_LT(minAlong, -1.f);  // elasticity 1 swings back past the start

    glm::vec2 p2(0, 0);
    float minY = 0;
    Punch([&] { return p2; }, [&](glm::vec2 v) { p2 = v; }, glm::vec2(0, 1), 1, 10, 0).OnUpdate([&] {
        minY = std::min(minY, p2.y);
    });
    // Runs for 1.1 s, past the 1 s length, so the return to rest is included in the minimum.
    for (int i = 0; i < 110; ++i) Tick(0.01f);
    EXPECT_EQ(minY, 0);  // elasticity 0 never goes past the start
    EXPECT_EQ(p2, glm::vec2(0, 0));
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndComesBackToRest) {
    glm::vec3 pos(5, 5, 5);
    float maxDev = 0;
    bool moved = false;
    // The strength limits each axis on its own. The bounds leave a small margin for rounding,
    // while the final position is compared exactly.
    Shake([&] { return pos; }, [&](glm::vec3 v) { pos = v; }, 0.5f, glm::vec3(1, 2, 0)).OnUpdate([&] {
        EXPECT_LE(std::abs(pos.x - 5), 1.0001f);
        EXPECT_LE(std::abs(pos.y - 5), 2.0001f);
        EXPECT_EQ(pos.z, 5);  // no strength on z
        maxDev = std::max(maxDev, std::abs(pos.x - 5) + std::abs(pos.y - 5));
        moved = moved || pos != glm::vec3(5, 5, 5);
    });
    // 0.6 s in total, enough to pass the 0.5 s length despite rounding.
    for (int i = 0; i < 60; ++i) Tick(0.01f);
    EXPECT_TRUE(moved);
    EXPECT_GT(maxDev, 0.1f);
    EXPECT_EQ(pos, glm::vec3(5, 5, 5));

    glm::vec2 p(0, 0);
    // With a single strength for a 2D value the limit applies to the length of the offset, not to
    // each axis.
    Shake([&] { return p; }, [&](glm::vec2 v) { p = v; }, 0.2f, 3.f, 20, 0).OnUpdate([&] {
        EXPECT_LE(std::hypot(p.x, p.y), 3.0001f);
    });
    Tick(0.05f);
    Tick(1);
    EXPECT_EQ(p, glm::vec2(0, 0));
}

TEST_F(TweenTest, DelayedCallRunsOnceAndRunsAtOnceWhenCompleted) {
    int calls = 0;
    DelayedCall(0.5f, [&] { ++calls; });
    Tick(0.25f);
    EXPECT_EQ(calls, 0);
    Tick(0.25f);
    EXPECT_EQ(calls, 1);
    Tick(1);
    EXPECT_EQ(calls, 1);

    // Killing with completion runs the pending call immediately, so calls goes to 2. A plain kill
    // discards it, and even 20 s later nothing is called.
    Tween t = DelayedCall(10, [&] { ++calls; });
    t.Kill(true);
    EXPECT_EQ(calls, 2);
    Tween u = DelayedCall(10, [&] { ++calls; });
    u.Kill();
    Tick(20);
    EXPECT_EQ(calls, 2);
}

// An empty function is refused when the tween is made, not when it would first be called. The
// exception comes before anything is registered, so the manager stays empty.
TEST_F(TweenTest, EmptyGetterOrSetterIsRejected) {
    EXPECT_THROW(To(
                     std::function<float()>(), [](float) {}, 1.f, 1),
                 std::invalid_argument);
    EXPECT_THROW(To([] { return 0.f; }, std::function<void(float)>(), 1.f, 1), std::invalid_argument);
    EXPECT_EQ(Manager::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::tween
