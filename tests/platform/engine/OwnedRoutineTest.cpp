/*
 * Checks who keeps a coroutine running. A handle stops its routine when it is reset, reassigned or
 * destroyed; a move hands the routine over, and a copy starts out empty. The routine also stops
 * when its owner is deactivated or destroyed. The loops add one to an outside counter per step,
 * once inside Start and once per frame after that, so the count shows how long a routine lived.
 */
#include "platform/engine/OwnedRoutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class Counter : public Component {
public:
    // Never ends by itself, only by being stopped. It writes through steps after every wait, so
    // the variable behind it must outlive the routine.
    Task<> Loop(int* steps) {
        for (;;) {
            ++*steps;
            co_await NextFrame();
        }
    }
    OwnedRoutine StartLoop(int* steps) {
        // This lambda is no coroutine itself. It calls Loop, whose coroutine keeps its own copy of
        // the pointer.
        return OwnedRoutine::Start(this, [this, steps] { return Loop(steps); });
    }
};

// Copied member by member, as a cloneable component's configuration is.
class Spinner : public Component {
public:
    Spinner() = default;
    Spinner(const Spinner&) = default;
    TIBBELOT_CLONEABLE(Spinner)
    int* steps = nullptr;
    // The copy constructor copies this member too, which leaves the clone's handle empty. The
    // steps pointer is copied as it is, so both would count into the same variable.
    OwnedRoutine spin;
    void Begin() {
        // Here the lambda is the coroutine. It reads its captured this after each wait, so the
        // lambda object has to live as long as the routine does.
        spin = OwnedRoutine::Start(this, [this]() -> Task<> {
            for (;;) {
                ++*steps;
                co_await NextFrame();
            }
        });
    }
};

class OwnedRoutineTest : public ::testing::Test {
protected:
    TestEngine engine;
    // Members are set up in the order they are declared, so the engine exists before the object,
    // and the object before its component.
    GameObject* object = GameObject::Create("Owner");
    Counter* owner = object->AddComponent<Counter>();
};

TEST_F(OwnedRoutineTest, FirstStepRunsInsideTheCallAndTheHandleReportsItsState) {
    int steps = 0;
    OwnedRoutine handle = owner->StartLoop(&steps);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(handle.IsStopped());

    bool ended = false;
    OwnedRoutine once = OwnedRoutine::Start(owner, [&]() -> Task<> {
        co_await NextFrame();
        ended = true;
    });
    engine.RunFrames(2);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(once) << "a routine that ran to its end stays remembered";
    EXPECT_FALSE(once.IsRunning());

    // A null owner gives an empty handle rather than an exception.
    EXPECT_FALSE(OwnedRoutine::Start(nullptr, [&] { return owner->Loop(&steps); }));
}

// Each way of letting go of a handle, and whether the routine must go on and the handle stay set.
TEST_F(OwnedRoutineTest, EveryWayOfLettingGoStopsTheRoutineExceptAMove) {
    // The two flags are separate because a handle can stay set after its routine has stopped: Stop
    // leaves it set, while Reset empties it.
    struct Case {
        std::string name;
        std::function<void(OwnedRoutine&, Counter*, int*)> letGo;
        bool keepsRunning;
        bool handleStaysSet;
    };
    // Counts the steps of the replacement routine, so that they do not mix with those of the
    // routine being let go.
    int other = 0;
    // Lives outside the letGo call, so a routine moved into it goes on. The "destroyed" case moves
    // into a local handle instead, which dies with the call.
    OwnedRoutine kept;
    const std::vector<Case> cases{
        {"Stop", [](OwnedRoutine& h, Counter*, int*) { h.Stop(); }, false, true},
        {"Reset", [](OwnedRoutine& h, Counter*, int*) { h.Reset(); }, false, false},
        {"reassigned with a new routine", [](OwnedRoutine& h, Counter* c, int* o) { h = c->StartLoop(o); },
         false, true},
        {"assigned an empty handle", [](OwnedRoutine& h, Counter*, int*) { h = OwnedRoutine(); }, false,
         false},
        {"destroyed", [](OwnedRoutine& h, Counter*, int*) { OwnedRoutine gone(std::move(h)); }, false, false},
        {"copied from", [](OwnedRoutine& h, Counter*, int*) { OwnedRoutine copy(h); }, true, true},
        {"moved into a handle that lives on",
         [&kept](OwnedRoutine& h, Counter*, int*) { kept = std::move(h); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        OwnedRoutine handle = owner->StartLoop(&steps);
        c.letGo(handle, owner, &other);
        engine.RunFrames(3);
        // One step runs inside StartLoop and one in each of the 3 frames, which makes 4. A routine
        // that was let go stays at 1.
        EXPECT_EQ(steps, c.keepsRunning ? 4 : 1);
        EXPECT_EQ(static_cast<bool>(handle), c.handleStaysSet);
        handle.Reset();
        // A routine still held here would run on into the next case and write to this round's
        // steps, which no longer exists.
        kept.Reset();
    }
}

TEST_F(OwnedRoutineTest, ACopyOwnsNothingAndCannotStopTheOriginal) {
    int steps = 0;
    OwnedRoutine original = owner->StartLoop(&steps);
    OwnedRoutine copy(original);
    EXPECT_FALSE(copy);
    // Neither call on the empty copy may reach the original, whose count goes on below.
    copy.Stop();
    copy.Reset();

    int theirs = 0;
    OwnedRoutine target = owner->StartLoop(&theirs);
    target = original;  // the target's own routine stops; the original's goes on
    EXPECT_FALSE(target);
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(theirs, 1);
    EXPECT_TRUE(original.IsRunning());
}

TEST_F(OwnedRoutineTest, AnInstantiatedCopyNeitherSharesNorStopsTheOriginalsRoutine) {
    int steps = 0;
    auto* original = GameObject::Create("Spinner")->AddComponent<Spinner>();
    original->steps = &steps;
    original->Begin();
    Spinner* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->spin);
    copy->spin.Reset();
    // Resetting the clone's handle and destroying the clone must both leave the original's loop
    // alone: 1 step in Begin plus 2 frames gives 3.
    DestroyImmediate(copy->GetGameObject());
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(original->spin.IsRunning());
}

TEST_F(OwnedRoutineTest, TheRoutineStopsWithItsOwnerAndTheHandleSaysSo) {
    int steps = 0;
    OwnedRoutine handle = owner->StartLoop(&steps);
    object->SetActive(false);
    engine.RunFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.IsStopped());
    EXPECT_FALSE(handle.IsRunning());

    object->SetActive(true);
    handle = owner->StartLoop(&steps);
    DestroyImmediate(object);
    engine.RunFrames(2);
    // Each of the two routines made just its first step, 1 + 1, and the frames run after its owner
    // went away added none.
    EXPECT_EQ(steps, 2);
    handle.Reset();  // stopping what its owner already stopped is harmless
}

// A routine that forgets its own handle at its end (a common "I am done" signal) ends normally.
TEST_F(OwnedRoutineTest, ARoutineMayResetItsOwnHandle) {
    OwnedRoutine handle;
    int after = 0;
    handle = OwnedRoutine::Start(owner, [&]() -> Task<> {
        // The first step runs inside Start, before handle is assigned. Waiting a frame first makes
        // sure that Reset finds this routine in it.
        co_await NextFrame();
        handle.Reset();
        // Reset does not cut off the step in progress, so this line still runs and after becomes
        // 1.
        ++after;
        co_await NextFrame();
        ++after;  // stopped by its own Reset at the wait above
    });
    engine.RunFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(handle);
}

}  // namespace
