/*
 * Checks how queued input events turn into the state that a frame sees. Tests queue events, run a
 * frame, then read touches, keys, mouse and text through Input's static functions. A touch shows
 * one phase per frame, so events that do not fit wait for the next one, and everything queued
 * behind them waits too. The platform's touch ids are mapped to small finger ids, with 0 kept for
 * the mouse.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class InputTest : public ::testing::Test {
protected:
    TestEngine engine;
    void Frame() { engine.RunFrames(1); }
    // Looks a touch up by finger id, because its index in the list says nothing about its id.
    // Returns null if no touch has that id. The pointer refers to an element of the current list,
    // so the tests look it up again after each frame.
    static const Touch* Finger(int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
    Input::QueueTouch(77, TouchPhase::Began, {10, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

    Frame();
    // No event came for the held finger in this frame, so its phase changes without one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::QueueTouch(77, TouchPhase::Moved, {15, 20});
    Input::QueueTouch(77, TouchPhase::Moved, {18, 24});  // moves within a frame add up
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the position at the previous frame, not from the last move: (18,
    // 24) - (10, 20) = (8, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8, 4));

    Input::QueueTouch(77, TouchPhase::Ended, {18, 24});
    Frame();
    // An ended touch stays in the list for one frame so that its end can be seen, and is gone in
    // the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    Input::QueueTouch(5, TouchPhase::Began, {1, 1});
    Input::QueueTouch(5, TouchPhase::Ended, {1, 1});
    Input::QueueKey(KeyCode::Space, true);  // stays behind the deferred touch, in order
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, FingersGetTheLowestFreeIdAndTheMouseIsFingerZero) {
    // The mouse press is finger 0, so touch 1000 becomes finger 1 and touch 2000 finger 2.
    Input::QueueMouseButton(0, true, {100, 100});
    Input::QueueTouch(1000, TouchPhase::Began, {1, 1});
    Input::QueueTouch(2000, TouchPhase::Began, {2, 2});
    Frame();
    ASSERT_EQ(Input::touchCount(), 3);
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_TRUE(Finger(0)->isMouse);
    EXPECT_EQ(Finger(1)->position, glm::vec2(1, 1));
    EXPECT_EQ(Finger(2)->position, glm::vec2(2, 2));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // The first finger lifts; a new one takes its id; the mouse follows its moves.
    Input::QueueTouch(1000, TouchPhase::Ended, {1, 1});
    Input::QueueMouseMove({110, 100});
    Frame();
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(0)->deltaPosition, glm::vec2(10, 0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 100));
    // Finger 1 was still listed in the frame in which it ended. Its id is free now, while 2 is
    // still held, so touch 3000 gets 1.
    Input::QueueTouch(3000, TouchPhase::Began, {3, 3});
    Input::QueueMouseButton(0, false, {110, 100});
    Frame();
    EXPECT_EQ(Finger(1)->position, glm::vec2(3, 3));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, NoMoreThanTenFingersAreFollowed) {
    // The ids run from 100 to 111, two more than can be followed.
    for (int i = 0; i < 12; ++i) Input::QueueTouch(100 + i, TouchPhase::Began, {float(i), 0});
    Frame();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    // Events of fingers that were never followed are ignored.
    Input::QueueTouch(111, TouchPhase::Ended, {0, 0});
    Frame();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
}

TEST_F(InputTest, WheelAndTextLastOneFrame) {
    Input::QueueMouseWheel({0, 1});
    Input::QueueMouseWheel({0, 2});
    Input::QueueText("가");
    Input::QueueText("b");
    Input::QueueComposition("ㅎ", 3);
    Frame();
    // Wheel steps within a frame are summed, 1 + 2 = 3, and text pieces are joined in the order
    // they were queued.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 3));
    EXPECT_EQ(Input::inputString(), "가b");
    EXPECT_EQ(Input::compositionString(), "ㅎ");
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::compositionString(), "ㅎ") << "a composition lasts until the IME changes it";
}

TEST_F(InputTest, TextInputSwitchReachesTheBackend) {
    std::vector<bool> calls;
    Input::SetTextInputBackend([&](bool on) { calls.push_back(on); });
    Input::SetTextInputActive(true);
    Input::SetTextInputActive(true);
    Input::SetTextInputActive(false);
    // The backend refers to the local vector calls, so it is taken out before the test returns.
    Input::SetTextInputBackend(nullptr);
    // The first false comes from installing the backend, which is told the current state at once.
    // The repeated true changes nothing and makes no call.
    EXPECT_EQ(calls, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, KeysKeepTheirFrameSemantics) {
    // One injected press counts as down and held for a single frame. No release has to be queued.
    Input::InjectKeyPress(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
