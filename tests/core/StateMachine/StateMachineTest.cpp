/*
 * Drives the state machine frame by frame and checks when states are entered, executed and left.
 * Run enters a state at once and starts a loop; when the state's Execute has ended, its links are
 * tested in the order they were added, and the first that validates names the next state. States
 * and the machine are locals or fixture members that refer to each other by plain pointers, so
 * they must outlive the frames that use them. Recorded states write to a shared journal, which
 * shows the exact order of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents/CompletedEvent.h"
#include "core/StateMachine/DelayState.h"
#include "core/StateMachine/EventLink.h"
#include "core/StateMachine/Link.h"
#include "core/StateMachine/State.h"
#include "core/StateMachine/StateMachine.h"
#include "platform/engine/Time.h"
#include "support/TestEngine.h"

using Core::StateMachine::State;
using testing_support::TestEngine;

namespace {

using Journal = std::vector<std::string>;

// A state that writes its entries, executions and exits into a shared journal.
template <class Base>
class Recorded : public Base {
public:
    // The name and journal come first and everything after them goes to the base constructor, so
    // Recorded<DelayState>("slow", journal, 100.f) builds a DelayState with a delay of 100.
    template <class... Args>
    Recorded(std::string name, Journal& journal, Args&&... args)
        : Base(std::forward<Args>(args)...), name_(std::move(name)), journal_(journal) {}
    void Enter() override { journal_.push_back("enter " + name_); }
    void Exit() override { journal_.push_back("exit " + name_); }
    // This is an ordinary function that returns the base's task, not a coroutine, so the entry is
    // written at the moment Execute is called and not when the task is first resumed.
    engine::Task<> Execute() override {
        journal_.push_back("execute " + name_);
        return Base::Execute();
    }

private:
    std::string name_;
    Journal& journal_;
};

class StateMachineTest : public ::testing::Test {
protected:
    // One test sets the time scale to zero. The scale is static, so it is put back here even when
    // an assertion ends that test early.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Members are destroyed in reverse order, so the machine goes while the engine that runs its
    // routines still exists.
    TestEngine engine;
    Journal journal;
    StateMachine machine;
};

TEST_F(StateMachineTest, AStateWithTwoValidLinksTakesTheOneAddedFirst) {
    Recorded<State> a("a", journal), b("b", journal), c("c", journal);
    a.AddLink(std::make_shared<Link>(&b));
    a.AddLink(std::make_shared<Link>(&c));
    machine.Run(&a);
    engine.RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(journal, (Journal{"enter a", "execute a", "exit a", "enter b", "execute b"}));
}

TEST_F(StateMachineTest, AnEmptyStateEndsOneFrameAfterItIsEntered) {
    State a;
    Recorded<State> b("b", journal);
    a.AddLink(std::make_shared<Link>(&b));
    machine.Run(&a);
    EXPECT_EQ(machine.CurrentState(), &a);
    engine.RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &b);
}

// An action runs one frame after its state is entered, and the link is followed in that same
// frame. After frame 1 only a's action has run and b is current; after frame 2 b's has run and c
// is current.
TEST_F(StateMachineTest, AtMostOneTransitionPerFrameAndOnlyAfterExecuteEnded) {
    int ran = 0;
    State a([&] { ++ran; }), b([&] { ++ran; }), c([&] { ++ran; });
    a.AddLink(std::make_shared<Link>(&b));
    b.AddLink(std::make_shared<Link>(&c));
    machine.Run(&a);
    engine.RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &b);
    EXPECT_EQ(ran, 1);
    engine.RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &c);
    EXPECT_EQ(ran, 2);
}

TEST_F(StateMachineTest, ADelayStateMovesOnInTheFirstFrameAtOrAfterItsDelay) {
    DelayState wait(2.f);
    Recorded<State> next("next", journal);
    wait.AddLink(std::make_shared<Link>(&next));
    machine.Run(&wait);
    const double frame = 0.25;  // exact in binary, so 8 frames are exactly 2 s
    // Seven frames make 1.75 s, just short of the delay; the eighth reaches exactly 2 s.
    engine.RunFrames(7, frame);
    EXPECT_EQ(machine.CurrentState(), &wait);
    engine.RunFrames(1, frame);
    EXPECT_EQ(machine.CurrentState(), &next);
}

TEST_F(StateMachineTest, ADelayStateNeverEndsWhileGameTimeStands) {
    DelayState wait(2.f);
    State next;
    wait.AddLink(std::make_shared<Link>(&next));
    engine::Time::SetTimeScale(0);
    machine.Run(&wait);
    // Forty frames of 0.25 s are 10 s of frame time, five times the delay, yet scaled game time
    // does not advance.
    engine.RunFrames(40, 0.25);
    EXPECT_EQ(machine.CurrentState(), &wait);
}

TEST_F(StateMachineTest, ADelayOfZeroEndsAtOnce) {
    DelayState now(0.f);
    State next;
    now.AddLink(std::make_shared<Link>(&next));
    machine.Run(&now);  // the loop's first step runs inside Run
    EXPECT_EQ(machine.CurrentState(), &next);
}

// An EventLink listens only while its state is current: it is enabled on the way in and disabled
// on the way out. The listener count makes both moments visible.
TEST_F(StateMachineTest, AnEventLinkHearsOnlyRaisesAfterTheLoopMovedIntoItsState) {
    auto event = std::make_shared<Share::CompletedEvent>();
    State start, waiting, done;
    start.AddLink(std::make_shared<Link>(&waiting));
    waiting.AddLink(std::make_shared<EventLink>(event, &done));

    machine.Run(&start);
    event->Raise();  // before the state: not heard
    engine.RunFrames(1);
    ASSERT_EQ(machine.CurrentState(), &waiting);
    EXPECT_EQ(event->Listeners().size(), 1u);
    engine.RunFrames(5);
    EXPECT_EQ(machine.CurrentState(), &waiting);

    event->Raise();
    engine.RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &done);
    EXPECT_TRUE(event->Listeners().empty());  // disabled on the way out
}

// Enable is called by hand here, without a machine. Validate returns the target once the event was
// raised, and enabling again clears that memory, so an old raise cannot trigger a later visit.
TEST_F(StateMachineTest, AnEarlierRaiseIsForgottenWhenTheLinkIsEnabledAgain) {
    auto event = std::make_shared<Share::CompletedEvent>();
    State waiting, away;
    auto link = std::make_shared<EventLink>(event, &away);
    waiting.AddLink(link);
    link->Enable();
    event->Raise();
    ASSERT_EQ(link->Validate(), std::optional<IState*>(&away));
    link->Enable();
    EXPECT_FALSE(link->Validate().has_value());
}

TEST_F(StateMachineTest, RunOnAWaitingMachineEntersTheNewStateAndLeavesOldLinksRegistered) {
    auto event = std::make_shared<Share::CompletedEvent>();
    Recorded<State> first("first", journal), waiting("waiting", journal), other("other", journal),
        never("never", journal);
    first.AddLink(std::make_shared<Link>(&waiting));
    waiting.AddLink(std::make_shared<EventLink>(event, &never));
    machine.Run(&first);
    engine.RunFrames(3);
    ASSERT_EQ(machine.CurrentState(), &waiting);
    journal.clear();

    machine.Run(&other);
    EXPECT_EQ(journal, (Journal{"exit waiting", "enter other", "execute other"}));
    // Unlike a transition through a link, Run does not disable the links of the state it leaves,
    // so the listener is still there and the EventLink must stay alive.
    EXPECT_EQ(event->Listeners().size(), 1u);
    engine.RunFrames(3);
    EXPECT_EQ(machine.CurrentState(), &other);
}

TEST_F(StateMachineTest, SkipEndsTheRunningExecuteAndLinksAreTestedNextFrame) {
    Recorded<DelayState> slow("slow", journal, 100.f);
    Recorded<State> next("next", journal);
    slow.AddLink(std::make_shared<Link>(&next));
    machine.Run(&slow);
    engine.RunFrames(2);
    // Skip calls Exit immediately, but the move to the next state waits for the following frame.
    machine.Skip();
    EXPECT_EQ(journal, (Journal{"enter slow", "execute slow", "exit slow"}));
    machine.Skip();  // nothing runs any more
    engine.RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &next);
    // Five entries are the three above plus "enter next" and "execute next"; a repeated exit would
    // make six.
    EXPECT_EQ(journal.size(), 5u);  // no second exit of slow
}

TEST_F(StateMachineTest, StopIdlesTheMachineAndItCanRunAgain) {
    machine.Stop();  // never run: nothing happens
    EXPECT_FALSE(machine.IsRunning());

    Recorded<DelayState> slow("slow", journal, 100.f);
    Recorded<State> again("again", journal);
    machine.Run(&slow);
    engine.RunFrames(1);
    machine.Stop();
    EXPECT_FALSE(machine.IsRunning());
    // CurrentState is cleared by Stop, while the value sent to subscribers is not, so the two
    // differ until the next Run.
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(journal.back(), "exit slow");

    IState* published = nullptr;
    auto sub = machine.SubscribeStateChanged([&](IState* s) { published = s; });
    EXPECT_EQ(published, &slow);  // the published value keeps the last state

    machine.Run(&again);
    EXPECT_TRUE(machine.IsRunning());
    EXPECT_EQ(journal.back(), "execute again");
    EXPECT_EQ(published, &again);
}

// Subscribing calls the handler at once with the present value, which is null before any Run. The
// handler is then called for each change.
TEST_F(StateMachineTest, SubscribersHearNoStateFirstThenEveryChange) {
    std::vector<IState*> heard;
    auto sub = machine.SubscribeStateChanged([&](IState* s) { heard.push_back(s); });
    ASSERT_EQ(heard, (std::vector<IState*>{nullptr}));
    State a, b;
    a.AddLink(std::make_shared<Link>(&b));
    machine.Run(&a);
    engine.RunFrames(2);
    EXPECT_EQ(heard, (std::vector<IState*>{nullptr, &a, &b}));
}

TEST_F(StateMachineTest, MissingStatesAreRejected) {
    EXPECT_THROW(machine.Skip(), std::runtime_error);
    try {
        machine.Skip();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "CurrentState is null!");
    }
    try {
        machine.SetCurrentState(nullptr);
        // FAIL is reached only when nothing was thrown. The Skip block above needs no such line,
        // because the EXPECT_THROW before it already proves the throw.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("state"), std::string::npos);
    }
}

TEST_F(StateMachineTest, AStateMayMoveTheMachineFromItsOwnAction) {
    State target;
    // The move happens while jumper's own Execute is still running. The machine has to abandon
    // that execution, and jumper has no links, so target can only come from this call.
    State jumper([&] { machine.SetCurrentState(&target); });
    machine.Run(&jumper);
    engine.RunFrames(3);
    EXPECT_EQ(machine.CurrentState(), &target);
}

TEST_F(StateMachineTest, DestroyingARunningMachineStopsItsRoutines) {
    int ran = 0;
    State a([&] { ++ran; });
    {
        StateMachine local;
        // Run enters the state, but its action waits for a frame. The machine is destroyed before
        // one runs, so a count above zero would mean that a routine outlived its machine.
        local.Run(&a);
    }
    engine.RunFrames(3);
    EXPECT_EQ(ran, 0);
}

}  // namespace
