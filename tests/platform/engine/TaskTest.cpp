/*
 * Pins down how coroutine tasks run on the frame scheduler. A task runs inside the call that
 * starts it until its first unfinished wait; after that, engine frames or the completion source it
 * awaits resume it. The tests follow results and exceptions from an inner task to its awaiter,
 * compare the timing of the different waits, and check how a routine started on a component ends
 * with its object.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    TestEngine engine;
};

// Adds one to steps before each wait and one more at the end, so frames = 3 gives 1 inside the
// call and 4 when done. The counter must outlive the routine.
Task<> CountFrames(int* steps, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*steps;
        co_await NextFrame();
    }
    ++*steps;
}

TEST_F(TaskTest, FirstStepRunsInsideTheCall) {
    int steps = 0;
    auto t = CountFrames(&steps, 3);
    EXPECT_EQ(steps, 1);
    engine.RunFrames(1);
    EXPECT_EQ(steps, 2);
    // Two more frames would finish it; the surplus shows that a finished routine is not resumed
    // again.
    engine.RunFrames(5);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, DroppingTheHandleDoesNotStopTheRoutine) {
    int steps = 0;
    (void)CountFrames(&steps, 2);
    engine.RunFrames(3);
    EXPECT_EQ(steps, 3);
}

Task<int> Answer() {
    co_await NextFrame();
    co_return 42;
}
Task<int> Outer(bool* reached) {
    int v = co_await Answer();
    *reached = true;
    co_return v + 1;
}

TEST_F(TaskTest, AwaitingAnotherTaskContinuesWhenItFinishes) {
    bool reached = false;
    auto t = Outer(&reached);
    EXPECT_FALSE(reached);
    // One frame is enough for both routines: Answer finishes in it and Outer goes on at once,
    // returning 42 + 1.
    engine.RunFrames(1);
    EXPECT_TRUE(reached);
    EXPECT_EQ(t.Result(), 43);
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesAtOnce) {
    TaskCompletionSource<int> tcs;
    tcs.TrySetResult(7);
    int got = 0;
    auto t = Spawn([&]() -> Task<> { got = co_await tcs.GetTask(); });
    EXPECT_EQ(got, 7);
}

TEST_F(TaskTest, CompletionSourceResumesItsAwaiterInsideSetResult) {
    TaskCompletionSource<> tcs;
    bool after = false;
    auto t = Spawn([&]() -> Task<> {
        co_await tcs.GetTask();
        after = true;
    });
    engine.RunFrames(2);
    EXPECT_FALSE(after);
    tcs.TrySetResult();
    EXPECT_TRUE(after);
    // The source is already completed, so a second result is refused.
    EXPECT_FALSE(tcs.TrySetResult());
}

TEST_F(TaskTest, GameTimeWaitsPauseAtTimeScaleZeroRealTimeWaitsDoNot) {
    bool game = false, real = false;
    auto a = Spawn([&]() -> Task<> {
        co_await Seconds(0.5);
        game = true;
    });
    auto b = Spawn([&]() -> Task<> {
        co_await RealSeconds(0.5);
        real = true;
    });
    Time::SetTimeScale(0);
    engine.RunFor(1.0);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1);
    // The game-time wait still has its whole half second to go. The extra 0.02 leaves room for
    // frame steps that do not add up to exactly 0.5.
    engine.RunFor(0.52);
    EXPECT_TRUE(game);
}

TEST_F(TaskTest, UntilChecksAtOnceThenOncePerFrame) {
    int checks = 0;
    bool flag = false;
    bool done = false;
    auto t = Spawn([&]() -> Task<> {
        co_await Until([&] {
            ++checks;
            return flag;
        });
        done = true;
    });
    EXPECT_EQ(checks, 1);
    engine.RunFrames(3);
    // One check inside the call and one in each of three frames.
    EXPECT_EQ(checks, 4);
    flag = true;
    engine.RunFrames(1);
    EXPECT_TRUE(done);

    bool immediate = false;
    auto u = Spawn([&]() -> Task<> {
        co_await Until([] { return true; });
        immediate = true;
    });
    EXPECT_TRUE(immediate);
}

TEST_F(TaskTest, AwaitedExceptionRethrowsIntoTheAwaiter) {
    std::string caught;
    auto t = Spawn([&]() -> Task<> {
        try {
            co_await []() -> Task<> {
                // Waiting first means that both routines have been suspended when the throw comes,
                // so the task has to carry the exception to its awaiter; a plain call stack would
                // not do.
                co_await NextFrame();
                throw std::runtime_error("inner");
            }();  // captures nothing, so the lambda may die
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    engine.RunFrames(2);
    EXPECT_EQ(caught, "inner");
}

TEST_F(TaskTest, PredicateThatThrowsEndsTheRoutineWithThatError) {
    for (int throwOnCall : {1, 3}) {  // inside the call, and at a later frame's poll
        int calls = 0;
        bool after = false;
        std::string caught;
        auto task = Spawn([&]() -> Task<> {
            try {
                co_await Until([&]() -> bool {
                    if (++calls == throwOnCall) throw std::runtime_error("bad poll");
                    return false;
                });
                after = true;
            } catch (const std::runtime_error& e) {
                caught = e.what();
            }
        });
        // Covers both cases: the third poll comes in the second frame, as the first one ran inside
        // Spawn.
        engine.RunFrames(3);
        EXPECT_FALSE(after);
        EXPECT_EQ(caught, "bad poll") << throwOnCall;
        EXPECT_TRUE(task.IsDone());
    }
}

class Owner : public Component {
public:
    int steps = 0;
    // Has no exit of its own, so only cancellation ends it. It uses the component on every resume
    // and must not be resumed after the component is gone.
    Task<> Loop() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
};

TEST_F(TaskTest, RoutineStopsWhenItsOwnerIsDestroyed) {
    auto* go = GameObject::Create("O");
    auto* owner = go->AddComponent<Owner>();
    // Taken after the object exists but before the routine starts, so the difference is down to
    // the routine.
    size_t before = Scheduler::LiveFrameCount();
    owner->StartRoutine([owner] { return owner->Loop(); });
    engine.RunFrames(2);
    EXPECT_EQ(owner->steps, 3);
    EXPECT_GT(Scheduler::LiveFrameCount(), before);
    DestroyImmediate(go);
    EXPECT_EQ(Scheduler::LiveFrameCount(), before);
    engine.RunFrames(2);  // nothing resumes into the destroyed component
}

TEST_F(TaskTest, RoutineStopsWhenItsObjectIsDeactivatedButNotWhenDisabled) {
    auto* go = GameObject::Create("O");
    auto* owner = go->AddComponent<Owner>();
    owner->StartRoutine([owner] { return owner->Loop(); });
    owner->SetEnabled(false);
    engine.RunFrames(2);
    // One step at the start and two more frames: disabling the component did not hold the routine
    // up.
    EXPECT_EQ(owner->steps, 3);
    go->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(owner->steps, 3);
    // Deactivation ended the routine instead of pausing it, so activating the object again brings
    // no further steps.
    go->SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(owner->steps, 3);
}

TEST_F(TaskTest, NestedTaskIsCancelledWithTheOwnersRoutine) {
    auto* go = GameObject::Create("O");
    auto* owner = go->AddComponent<Owner>();
    bool innerResumed = false, outerResumed = false;
    owner->StartRoutine([&]() -> Task<> {
        co_await Spawn([&]() -> Task<> {
            co_await Seconds(1);
            innerResumed = true;
        });
        outerResumed = true;
    });
    owner->StopAllRoutines();
    // Longer than the inner wait of one second, so an inner task that was still scheduled would
    // show up.
    engine.RunFor(2);
    EXPECT_FALSE(innerResumed);
    EXPECT_FALSE(outerResumed);
}

TEST_F(TaskTest, RoutineThatDestroysItsOwnerStopsAtItsNextWait) {
    auto* go = GameObject::Create("O");
    auto* owner = go->AddComponent<Owner>();
    int after = 0;
    owner->StartRoutine([&]() -> Task<> {
        co_await NextFrame();
        // The routine is running at this moment, so its frame cannot be freed under it; the stop
        // takes effect at the next wait.
        DestroyImmediate(go);
        ++after;  // still runs: the routine was executing
        co_await NextFrame();
        ++after;  // never runs
    });
    engine.RunFrames(3);
    EXPECT_EQ(after, 1);
}

// Destroys the object from one level below the owner's routine. Its inputs are parameters, which
// are kept in the coroutine's own frame.
Task<> Nested(GameObject* go, int* after) {
    co_await NextFrame();
    DestroyImmediate(go);
    ++*after;
    co_await NextFrame();
    ++*after;
}

TEST_F(TaskTest, RoutineThatDestroysItsOwnerFromANestedAwaitKeepsItsCaptures) {
    auto* go = GameObject::Create("O");
    auto* owner = go->AddComponent<Owner>();
    int after = 0;
    std::string captured = "still here";
    owner->StartRoutine([&, captured]() -> Task<> {
        co_await Nested(go, &after);
        after += static_cast<int>(captured.size());  // never runs
    });
    engine.RunFrames(3);
    // Running to the end would give 12: a second one from Nested and 10 for the length of
    // captured.
    EXPECT_EQ(after, 1);
}

TEST_F(TaskTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> order;
    struct Late : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
    };
    GameObject::Create("L")->AddComponent<Late>()->order = &order;
    engine.RunFrames(1);
    // Drops what the warm-up frame recorded, so the list covers a single frame.
    order.clear();
    auto t = Spawn([&]() -> Task<> {
        co_await EndOfFrame();
        order.push_back("end");
    });
    engine.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end"}));
}

}  // namespace
