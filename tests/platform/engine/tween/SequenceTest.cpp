/*
 * Checks that a sequence places tweens, intervals and callbacks on one timeline and drives them as
 * a single tween. Most tests build the timeline through chained calls, step it with Tick and
 * compare the animated floats and callback counters at known moments. Appending hands a tween
 * over: the manager then counts only the outer sequence, and the nested handles can no longer
 * steer it. The layout has to be finished before the first tick, since later changes are refused
 * with a logged error. Times are mostly multiples of 0.25 or 0.125, which floats hold exactly, so
 * ticks land right on the boundaries.
 */
#include "platform/engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Manager.h"

namespace engine::tween {
namespace {

class SequenceTest : public TweenFixture {};

// The expected state after one tick: the four tween values, then how often the two callbacks have
// run so far.
struct Frame {
    float a, b, c, d;
    int early, late;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    // A [0,1], B joins A [0,0.5], interval to 1.5, C [1.5,2.5], D inserted [0.25,0.75],
    // callbacks at 1.2 and at the end.
    float a = 0, b = 0, c = 0, d = 0;
    int early = 0, late = 0, completes = 0;
    Sequence seq = tween::Sequence()
                       .Append(Linear(a, 1, 1))
                       .Join(Linear(b, 1, 0.5f))
                       .AppendInterval(0.5f)
                       .Append(Linear(c, 1, 1))
                       .Insert(0.25f, Linear(d, 1, 0.5f))
                       .InsertCallback(1.2f, [&] { ++early; })
                       .AppendCallback([&] { ++late; })
                       .OnComplete([&] { ++completes; });
    // Made up of 1 for A, 0.5 for the interval and 1 for C. B and D lie inside that span and add
    // nothing.
    EXPECT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(Manager::ActiveCount(), 1);  // the nested tweens belong to the sequence

    const Frame frames[] = {
        {0.25f, 0.5f, 0, 0, 0, 0},  // 0.25
        {0.5f, 1, 0, 0.5f, 0, 0},   // 0.5
        {0.75f, 1, 0, 1, 0, 0},     // 0.75
        {1, 1, 0, 1, 0, 0},         // 1.0
        {1, 1, 0, 1, 1, 0},         // 1.25
        {1, 1, 0, 1, 1, 0},         // 1.5: C starts at 0
        {1, 1, 0.25f, 1, 1, 0},     // 1.75
        {1, 1, 0.5f, 1, 1, 0},      // 2.0
        {1, 1, 0.75f, 1, 1, 0},     // 2.25
        {1, 1, 1, 1, 1, 1},         // 2.5
    };
    // Row i holds the state at 0.25 · (i + 1) s. The callback at 1.2 s falls between two ticks and
    // shows up in the row for 1.25 s.
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(0.25f * (i + 1));
        Tick(0.25f);
        const Frame& f = frames[i];
        EXPECT_FLOAT_EQ(a, f.a);
        EXPECT_FLOAT_EQ(b, f.b);
        EXPECT_FLOAT_EQ(c, f.c);
        EXPECT_FLOAT_EQ(d, f.d);
        EXPECT_EQ(early, f.early);
        EXPECT_EQ(late, f.late);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

// build fills a fresh sequence with tweens on the given float; duration is the total length it
// should then report.
struct LayoutCase {
    const char* name;
    std::function<void(Sequence&, float&)> build;
    float duration;
};

// Only lengths are checked; nothing is ticked. In the readout the joined counter outlasts the
// colour, so the pause starts at 0.75 and the total is 0.75 + 0.5 + 0.25 = 1.5. The nested delay
// counts once and the loops twice: 0.25 + 2 · 0.5 = 1.25. An endless tween is cut to one cycle, as
// it would otherwise have no end to append after. Inserting past the end leaves a gap that counts:
// 2 + 1 = 3.
TEST_F(SequenceTest, DurationOfLayouts) {
    const LayoutCase cases[] = {
        {"empty", [](Sequence&, float&) {}, 0},
        // The readout: colour, a counter joined to it, a pause after both, colour again.
        {"readout",
         [](Sequence& s, float& v) {
             s.Append(Linear(v, 1, 0.25f))
                 .Join(Linear(v, 1, 0.75f))
                 .AppendInterval(0.5f)
                 .Append(Linear(v, 0, 0.25f));
         },
         1.5f},
        {"nested delay and loops count",
         [](Sequence& s, float& v) { s.Append(Linear(v, 1, 0.5f).SetDelay(0.25f).SetLoops(2)); }, 1.25f},
        {"endless nested tween plays once",
         [](Sequence& s, float& v) { s.Append(Linear(v, 1, 0.5f).SetLoops(-1)); }, 0.5f},
        {"prepend moves everything",
         [](Sequence& s, float& v) { s.Append(Linear(v, 1, 1)).PrependInterval(0.5f); }, 1.5f},
        {"insert past the end", [](Sequence& s, float& v) { s.Insert(2, Linear(v, 1, 1)); }, 3},
        {"callback past the end", [](Sequence& s, float&) { s.InsertCallback(4, [] {}); }, 4},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        Sequence s = tween::Sequence();
        c.build(s, v);
        EXPECT_FLOAT_EQ(s.Duration(), c.duration);
    }
}

TEST_F(SequenceTest, PrependIntervalDelaysTheTweens) {
    float a = 0;
    // The interval moves the tween from [0, 1] to [0.5, 1.5], so at 1 s it is half done.
    tween::Sequence().Append(Linear(a, 1, 1)).PrependInterval(0.5f);
    Tick(0.5f);
    EXPECT_EQ(a, 0);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, RestartLoopsReplayTweensAndCallbacks) {
    // The wobble: +10, -10, 0, four times; each cycle's callbacks and nested completions run again.
    float angle = 0;
    int atStart = 0, nestedCompletes = 0, steps = 0;
    Sequence s = tween::Sequence()
                     .Append(Linear(angle, 10, 0.25f))
                     .Append(Linear(angle, -10, 0.5f).OnComplete([&] { ++nestedCompletes; }))
                     .Append(Linear(angle, 0, 0.25f))
                     .InsertCallback(0, [&] { ++atStart; })
                     .SetLoops(4)
                     .OnStepComplete([&] { ++steps; });
    // Half of the first 0.25 s tween, so half of the way to 10. The callback at time 0 has run in
    // this first step.
    Tick(0.125f);
    EXPECT_FLOAT_EQ(angle, 5);
    EXPECT_EQ(atStart, 1);
    Tick(0.875f);  // end of cycle 1 = start of cycle 2
    EXPECT_FLOAT_EQ(angle, 0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(atStart, 2);
    Tick(0.125f);
    EXPECT_FLOAT_EQ(angle, 5);  // cycle 2 starts over from the first tween's start value
    // Runs through the rest of the four cycles in one step. The end of the last cycle starts no
    // further one, so the start callback stops at 4 and matches the step count.
    Tick(10);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(atStart, 4);
    EXPECT_EQ(nestedCompletes, 4);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackwards) {
    float a = 0, b = 0;
    tween::Sequence().Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).SetLoops(2, LoopType::Yoyo);
    // Pairs of a and b every 0.5 s. The timeline turns at 2 s, after which b runs back first and a
    // follows; the second cycle ends at the start values, so both finish at 0.
    const float expected[][2] = {{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(0.5f * (i + 1));
        Tick(0.5f);
        EXPECT_FLOAT_EQ(a, expected[i][0]);
        EXPECT_FLOAT_EQ(b, expected[i][1]);
    }
    EXPECT_EQ(Manager::ActiveCount(), 0);
}

TEST_F(SequenceTest, RestartRewindsEveryTweenAndReplaysCallbacks) {
    float a = 0, b = 0;
    int atStart = 0;
    Sequence s = tween::Sequence().Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).InsertCallback(0, [&] {
        ++atStart;
    });
    Tick(1.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // The rewind writes the start values at once, without waiting for a tick, also for b, which
    // was half-way through. The callback at time 0 is due again in the second run.
    s.Restart();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(atStart, 2);
    Tick(2);
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, EaseWarpsTheWholeTimeline) {
    float a = 0, b = 0;
    // The ease bends the sequence's own clock and the linear tweens follow it. At 1.5 s of 2 s,
    // 0.75² = 0.5625 of the timeline is 1.125 s, which puts b at 0.125.
    tween::Sequence().Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).SetEase(Ease::InQuad);
    Tick(1);  // eased half-way point: 0.25 of the timeline
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    Tick(0.5f);  // 0.5625 of 2 s
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.125f);
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheSequence) {
    float a = 0;
    int target = 0;
    Tween nested = Linear(a, 1, 1).SetTarget(&target);
    Sequence s = tween::Sequence().Append(nested);
    // Once nested, a tween ignores Kill and Pause through its own handle, and the manager does not
    // find it by target either. Otherwise the sequence would be left with a hole in its timeline.
    nested.Kill();
    nested.Pause();
    EXPECT_EQ(Manager::Kill(&target), 0);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(nested.IsActive());
    // Killing the sequence ends the nested tweens with it, without moving them.
    s.Kill();
    EXPECT_FALSE(nested.IsActive());
    Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

// Whether to kill with completion, and the values and callback counts expected afterwards.
struct KillCase {
    bool complete;
    float a, b;
    int late, completes;
};

// Both kills happen at 0.5 s. Without completion everything stays where it is; with completion the
// rest of the timeline is played out, including the callback at its end. OnKill runs once either
// way.
TEST_F(SequenceTest, KillWithAndWithoutCompletion) {
    for (const KillCase& c : {KillCase{false, 0.5f, 0, 0, 0}, KillCase{true, 1, 1, 1, 1}}) {
        SCOPED_TRACE(c.complete);
        // Both cases share one fixture, so the manager is emptied by hand between them.
        Manager::Clear();
        float a = 0, b = 0;
        int late = 0, completes = 0, kills = 0;
        Sequence s = tween::Sequence()
                         .Append(Linear(a, 1, 1))
                         .Append(Linear(b, 1, 1))
                         .AppendCallback([&] { ++late; })
                         .OnComplete([&] { ++completes; })
                         .OnKill([&] { ++kills; });
        Tick(0.5f);
        s.Kill(c.complete);
        EXPECT_FLOAT_EQ(a, c.a);
        EXPECT_FLOAT_EQ(b, c.b);
        EXPECT_EQ(late, c.late);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(Manager::ActiveCount(), 0);
    }
}

TEST_F(SequenceTest, EndlessSequenceCompletesItsCurrentCycleOnKillWithCompletion) {
    float a = 0;
    int completes = 0;
    Sequence s = tween::Sequence().Append(Linear(a, 1, 1)).SetLoops(-1).OnComplete([&] { ++completes; });
    // Three full cycles and a quarter of the fourth. The kill then finishes only that fourth cycle
    // and reports completion once.
    Tick(3.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    s.Kill(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, SequenceCanKillItselfFromItsUpdate) {
    // The flying food: each update checks a condition and kills the sequence without completing it.
    float a = 0;
    bool stop = false;
    int completes = 0;
    // Declared before it is filled, because the update callback refers to s and must find the
    // finished handle there.
    Sequence s = tween::Sequence();
    s.Append(Linear(a, 1, 1))
        .OnUpdate([&] {
            if (stop) s.Kill();
        })
        .OnComplete([&] { ++completes; });
    Tick(0.25f);
    stop = true;
    // The tweens are moved before the update callback runs, so a still gets this step and stops at
    // 0.5 rather than 0.25.
    Tick(0.25f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(a, 0.5f);
    Tick(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, NestedSequenceAndSequenceDelay) {
    float a = 0, b = 0;
    Sequence inner = tween::Sequence().Append(Linear(b, 1, 1));
    // The delay shifts the whole timeline: a runs from 0.5 s to 1.5 s and the inner sequence from
    // 1.5 s to 2.5 s. Ticks at 1 s and 2 s therefore hit the middle of each.
    tween::Sequence().Append(Linear(a, 1, 1)).Append(inner).SetDelay(0.5f);
    EXPECT_EQ(Manager::ActiveCount(), 1);
    Tick(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    Tick(1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Tick(1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Manager::ActiveCount(), 0);
}

// Neither kind of refusal throws or spoils what is already there: the sequence keeps its length of
// 1 and the rejected tweens stay with the manager. So b continues from its own 0.25 s to 0.5, and
// c later reaches 5 alone.
TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatAlreadyRun) {
    float a = 0, b = 0, c = 0;
    Tween running = Linear(b, 1, 1);
    Tick(0.25f);
    ScopedLogCapture log;
    Sequence s = tween::Sequence().Append(Linear(a, 1, 1)).Append(running);
    Tick(0.25f);
    Tween refused = Linear(c, 5, 1);
    s.Append(refused).AppendInterval(3);
    s.Append(s);
    // The tween that already ran, then the append, the interval and the self-append after the start.
    EXPECT_EQ(log.Count(LogType::Error), 4u);
    EXPECT_EQ(s.Duration(), 1);
    EXPECT_FLOAT_EQ(b, 0.5f);  // refused tweens go on by themselves
    Tick(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 5);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnTheFirstTickAndNullHandleIsEmpty) {
    int completes = 0;
    tween::Sequence().OnComplete([&] { ++completes; });
    // With no length to play, a step of zero time is enough to complete it.
    Manager::Tick(0, 0);
    EXPECT_EQ(completes, 1);
    // Calls on a null handle do nothing but can still be chained.
    Sequence none(nullptr);
    float a = 0;
    none.Append(Linear(a, 1, 1)).SetLoops(2).Kill(true);
    EXPECT_FALSE(none.IsActive());
}

}  // namespace
}  // namespace engine::tween
