/*
 * Checks callbacks hooked to the phases of a frame: their order, changes to the list during a
 * pass, and exceptions. Hooks made through Add write their name to calls, and RunFrames takes them
 * through the phases. A removal works at once, while an addition waits for the next pass.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class PhaseHookTest : public ::testing::Test {
protected:
    // Returns the id that RemovePhaseHook takes. The name and the extra action are captured by
    // value because the hook outlives this call. The name is recorded before the action runs, so a
    // hook that removes itself still shows up.
    int Add(const std::string& name, std::function<void()> also = {}, FramePhase phase = FramePhase::Layout) {
        return engine.Get().AddPhaseHook(phase, [this, name, also] {
            calls.push_back(name);
            if (also) also();
        });
    }
    TestEngine engine;
    std::vector<std::string> calls;
};

TEST_F(PhaseHookTest, HooksRunInTheirPhaseInOrder) {
    // Registered first but expected last, so the order comes from the phases and not from
    // registration.
    Add("layout");
    Add("input", {}, FramePhase::Input);
    Add("events", {}, FramePhase::UIEvents);
    engine.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"input", "events", "layout"}));
}

TEST_F(PhaseHookTest, AHookRemovedDuringAPassNeverRunsAgain) {
    // Captured by reference, because the id is known only after the second Add.
    int later = 0;
    Add("first", [&] { engine.Get().RemovePhaseHook(later); });
    later = Add("later");
    engine.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "first"}))
        << "not even in the pass that removed it";
}

TEST_F(PhaseHookTest, AHookMayRemoveItselfAndAddOthers) {
    int self = 0;
    bool added = false;
    self = Add("once", [&] {
        // The hook goes on using its captures after removing itself, so its function must stay
        // alive until it returns.
        engine.Get().RemovePhaseHook(self);
        if (!added) {
            added = true;
            // Enough new hooks to move the list while the removing hook still runs.
            for (int i = 0; i < 64; ++i) Add("new" + std::to_string(i));
        }
    });
    engine.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"once"})) << "hooks added in a pass wait for the next";
    calls.clear();
    engine.RunFrames(1);
    ASSERT_EQ(calls.size(), 64u);
    EXPECT_EQ(calls.front(), "new0");
}

TEST_F(PhaseHookTest, AThrowingHookIsLoggedWithItsOwnerAndTheOthersStillRun) {
    auto* owner = GameObject::Create("Owner");
    engine.Get().AddPhaseHook(
        FramePhase::UIEvents, [] { throw std::runtime_error("hook failed"); }, owner);
    engine.Get().AddPhaseHook(FramePhase::UIEvents, [] { throw std::logic_error("anonymous hook failed"); });
    Add("after", {}, FramePhase::UIEvents);
    Add("layout");
    // Collects the exceptions from the frames below for as long as the test runs.
    ScopedLogCapture log;
    engine.RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "layout", "after", "layout"}));
    const auto entries = log.Entries();
    // Two throwing hooks in each of two frames make 4 entries. The first two come from the first
    // frame, in order of registration.
    ASSERT_EQ(log.Count(LogType::Exception), 4u);
    EXPECT_EQ(entries[0].message, "hook failed");
    EXPECT_EQ(entries[0].contextName, "Owner");
    EXPECT_EQ(entries[1].message, "anonymous hook failed");
    EXPECT_EQ(entries[1].contextName, "");
}

}  // namespace
