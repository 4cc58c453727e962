/*
 * Feeds touches and mouse buttons into the input queue, one frame at a time, and checks which
 * gestures the controller makes of them. Raw input goes to the pointer manager, which reports
 * presses, drags and releases to the controller; that one raises its pressed, potential swipe,
 * swipe and tap events, which the fixture collects in lists. Time advances in fixed steps, so
 * durations follow from the number of frames between press and release. Further tests cover the
 * debug label, the single instance and a controller that has no manager.
 */
#include "core/input/TBInput/GestureController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/TBInput/PointerInputManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

using namespace engine;
using namespace TBInput;

namespace {

// Frames of 50 ms, so durations land on round numbers.
constexpr double kDt = 0.05;

class GestureControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* g = GameObject::Create("Input");
        manager = g->AddComponent<PointerInputManager>();
        controller = g->AddComponent<GestureController>(manager);
        // The listeners store copies, so a test can inspect a gesture after it has ended.
        controller->Pressed.Add([this](const SwipeInput& s) { pressed.push_back(s); });
        controller->PotentiallySwiped.Add([this](const SwipeInput& s) { potential.push_back(s); });
        controller->Swiped.Add([this](const SwipeInput& s) { swiped.push_back(s); });
        controller->Tapped.Add([this](const TapInput& t) { taps.push_back(t); });
        // One frame passes before the first touch, so the new components are running when it
        // arrives.
        Frame();
    }

    void Frame(int n = 1) { engine.RunFrames(n, kDt); }
    // Queues a touch and runs the frame that consumes it, so each call made through these helpers
    // costs 0.05 s of gesture time.
    void Down(glm::vec2 p, int64_t finger = 1) {
        Input::QueueTouch(finger, TouchPhase::Began, p);
        Frame();
    }
    void Move(glm::vec2 p, int64_t finger = 1) {
        Input::QueueTouch(finger, TouchPhase::Moved, p);
        Frame();
    }
    void Up(glm::vec2 p, int64_t finger = 1) {
        Input::QueueTouch(finger, TouchPhase::Ended, p);
        Frame();
    }
    // Tests that loop over cases call this first, since the lists otherwise keep the gestures of
    // the previous case.
    void Clear() {
        pressed.clear();
        potential.clear();
        swiped.clear();
        taps.clear();
    }

    testing_support::TestEngine engine;
    PointerInputManager* manager = nullptr;
    GestureController* controller = nullptr;
    std::vector<SwipeInput> pressed, potential, swiped;
    std::vector<TapInput> taps;
};

TEST_F(GestureControllerTest, AStillPressIsATapOnlyWhenShort) {
    struct Case {
        int heldFrames;  // between the press frame and the release frame
        bool tap;
    };
    // 0.15 s and 0.25 s from press to release.
    for (const Case& c : {Case{2, true}, Case{4, false}}) {
        SCOPED_TRACE(c.heldFrames);
        Clear();
        Down({100, 200});
        // The release frame counts too: 2 held frames make 3 steps of 0.05 s, or 0.15 s, and 4
        // make 0.25 s. The longest tap lies between these.
        Frame(c.heldFrames);
        Up({100, 200});
        ASSERT_EQ(taps.size(), c.tap ? 1u : 0u);
        EXPECT_TRUE(swiped.empty());
        if (c.tap) {
            EXPECT_EQ(taps[0].TapDrift, 0.f);
            EXPECT_NEAR(taps[0].TapDuration, 0.15, 1e-9);
            EXPECT_EQ(taps[0].PressPosition, glm::vec2(100, 200));
            EXPECT_EQ(taps[0].ReleasePosition, glm::vec2(100, 200));
            // No frame runs after the release, so the clock still shows the time the tap was
            // stamped with.
            EXPECT_NEAR(taps[0].TimeStamp, Time::realtimeSinceStartup(), 1e-9);
        }
    }
}

TEST_F(GestureControllerTest, TapDriftIsThePathNotTheDisplacement) {
    struct Case {
        float away;  // pixels out and back
        bool tap;
    };
    // The finger ends where it began, so the displacement is 0 in both cases. The path is 5 pixels
    // for 2.5 out and back, still a tap, and 6 for 3, which is too much.
    for (const Case& c : {Case{2.5f, true}, Case{3.f, false}}) {
        SCOPED_TRACE(c.away);
        Clear();
        Down({100, 200});
        Move({100 + c.away, 200});
        Up({100, 200});
        ASSERT_EQ(taps.size(), c.tap ? 1u : 0u);
        if (c.tap) {
            EXPECT_FLOAT_EQ(taps[0].TapDrift, 2 * c.away);
            EXPECT_EQ(taps[0].ReleasePosition, glm::vec2(100, 200));
        }
    }
}

TEST_F(GestureControllerTest, AStraightStrokeIsASwipeInItsDirection) {
    struct Case {
        glm::vec2 step;
        glm::vec2 direction;
    };
    // Each step is 10 pixels long, also the slanted one, since 6 and 8 are the sides of a right
    // triangle with hypotenuse 10. The same length and speed are thus expected in every direction.
    for (const Case& c : {Case{{10, 0}, {1, 0}}, Case{{0, -10}, {0, -1}}, Case{{-6, 8}, {-0.6f, 0.8f}}}) {
        SCOPED_TRACE(testing::Message() << c.step.x << "," << c.step.y);
        Clear();
        const glm::vec2 start{200, 400};
        Down(start);
        for (int i = 1; i <= 4; ++i) Move(start + c.step * static_cast<float>(i));
        Frame();  // held still for a frame: 0.3 s in all
        Up(start + c.step * 4.f);
        // Every drag step once the path is 10 pixels long.
        EXPECT_EQ(potential.size(), 4u);
        ASSERT_EQ(swiped.size(), 1u);
        EXPECT_TRUE(taps.empty());
        const SwipeInput& s = swiped[0];
        EXPECT_NEAR(s.SwipeDirection.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(s.SwipeDirection.y, c.direction.y, 1e-5f);
        EXPECT_EQ(s.StartPosition, start);
        EXPECT_EQ(s.EndPosition, start + c.step * 4.f);
        // The still frame and the release at the same point do not move the previous position up
        // to the end: it stays one step behind.
        EXPECT_EQ(s.PreviousPosition, start + c.step * 3.f);
        EXPECT_FLOAT_EQ(s.TravelDistance, 40.f);
        EXPECT_NEAR(s.SwipeDuration, 0.3, 1e-9);
        // 40 pixels in 0.3 s is about 133 pixels per second. The held frame and the release frame
        // count as time although they add no distance.
        EXPECT_NEAR(s.SwipeVelocity, 40.f / 0.3f, 1e-3f);
        EXPECT_NEAR(s.SwipeSameness, 1.f, 1e-5f);
    }
}

TEST_F(GestureControllerTest, ASwipeMustBeLongFastAndStraightEnough) {
    // An L: 60 pixels right in one step, then 12 up in six small steps. The mean step points mostly up
    // while the line from start to end points mostly right.
    Down({100, 100});
    // One unit step right and six up average to about (0.14, 0.86), while the line from start to
    // end is (60, 12). The angle between them is what makes the sameness low.
    Move({160, 100});
    for (int i = 1; i <= 6; ++i) Move({160, 100 + 2.f * i});
    // Read while the finger is still down. Checking duration and length here shows that the stroke
    // passes both, 0.35 s and 72 pixels, so straightness alone can refuse it.
    const ActiveGesture* l = controller->FindGesture(0);
    ASSERT_NE(l, nullptr);
    EXPECT_LT(l->SwipeDirectionSameness, 0.6f);
    EXPECT_LE(l->Duration(), 0.5);
    EXPECT_GE(l->TravelDistance, 10.f);
    Up({160, 112});
    EXPECT_TRUE(swiped.empty());

    struct Case {
        const char* name;
        float step;
        int steps;
        bool swipe;
    };
    // The first stroke covers 8 pixels, under the 10 needed. The second covers 120 but takes 13
    // frames, 0.65 s, over the limit of 0.5. The third covers exactly 10 in 0.25 s, so the minimum
    // itself is accepted.
    for (const Case& c : {Case{"too short", 2.f, 4, false}, Case{"too slow", 10.f, 12, false},
                          Case{"just long enough", 2.5f, 4, true}}) {
        SCOPED_TRACE(c.name);
        Clear();
        Down({100, 100});
        for (int i = 1; i <= c.steps; ++i) Move({100 + c.step * i, 100});
        Up({100 + c.step * c.steps, 100});
        EXPECT_EQ(swiped.size(), c.swipe ? 1u : 0u);
    }
}

TEST_F(GestureControllerTest, TheMouseReportsInputIdMinusOne) {
    Input::QueueMouseButton(0, true, {50, 60});
    Frame();
    Input::QueueMouseButton(0, false, {50, 60});
    Frame();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].InputId, -1);
    EXPECT_EQ(taps.size(), 1u);

    Clear();
    // The switch takes effect on a running manager: the same press and release as above now raise
    // nothing.
    manager->useMouse = false;
    Input::QueueMouseButton(0, true, {50, 60});
    Frame();
    Input::QueueMouseButton(0, false, {50, 60});
    Frame();
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(taps.empty());
}

TEST_F(GestureControllerTest, OneDragFlagServesEveryPointer) {
    // While one finger is held, another finger's touch-down is a drag of its own id: no gesture.
    Down({100, 100}, 1);
    // Touch numbers start at 1 and input ids at 0, so this second finger would have id 1.
    Down({300, 300}, 2);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].InputId, 0);
    EXPECT_EQ(controller->FindGesture(1), nullptr);

    // The second finger's lift clears the flag, so the first finger's next move is reported as a press
    // again; it goes on as the same stroke, which still starts where it started.
    Up({300, 300}, 2);
    for (int i = 1; i <= 4; ++i) Move({100 + 10.f * i, 100}, 1);
    Up({140, 100}, 1);
    // A press reported for an id that already has a gesture raises no second event and does not
    // reset the path, which runs from 100 to 140 in one piece.
    EXPECT_EQ(pressed.size(), 1u);
    ASSERT_EQ(swiped.size(), 1u);
    EXPECT_EQ(swiped[0].StartPosition, glm::vec2(100, 100));
    EXPECT_FLOAT_EQ(swiped[0].TravelDistance, 40.f);
}

TEST_F(GestureControllerTest, OnlyTheFirstFiveTouchesAreFollowed) {
    struct Case {
        int keptFinger;  // the finger id left on the screen
        bool followed;
    };
    // Finger id 4 is the fifth touch and the last one followed; id 5 is the sixth.
    for (const Case& c : {Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.keptFinger);
        Clear();
        // Six fingers come down together (finger ids 0 to 5); all but one lift together.
        for (int64_t f = 1; f <= 6; ++f) Input::QueueTouch(f, TouchPhase::Began, {50.f * f, 100});
        Frame();
        for (int64_t f = 1; f <= 6; ++f)
            if (f - 1 != c.keptFinger) Input::QueueTouch(f, TouchPhase::Ended, {50.f * f, 100});
        Frame();
        // With the flag cleared, the remaining finger's next move is a press of its id.
        const int64_t device = c.keptFinger + 1;
        // One pixel of movement makes the touch report something while staying well inside the
        // drift a tap allows.
        Move({50.f * device + 1, 100}, device);
        Up({50.f * device + 1, 100}, device);
        std::vector<int> ids;
        for (const SwipeInput& s : pressed) ids.push_back(s.InputId);
        EXPECT_EQ(ids, c.followed ? std::vector<int>({0, c.keptFinger}) : std::vector<int>({0}));
        // One tap comes from finger 0, lifted with the others; the second needs the kept finger to
        // be followed. That finger is lifted in both cases, so the next round starts with none
        // down.
        EXPECT_EQ(taps.size(), c.followed ? 2u : 1u);
    }
}

TEST_F(GestureControllerTest, TheDebugLabelShowsTheLatestGesture) {
    GameObject* g = GameObject::Create("Label");
    auto* text = g->AddComponent<Text>();
    controller->label.Reset(text);
    Down({10, 20});
    // 3 across and 4 up make a path of 5 pixels, and press and release are the two samples. The
    // texts are looked for as parts of the label, so for the times just the captions are checked.
    Up({13, 24});
    const std::string shown = text->GetText();
    for (const char* line :
         {"ID: 0", "Start Position: (10.00, 20.00)", "Position: (13.00, 24.00)", "Travel distance: 5",
          "Samples: 2", "Realtime since startup: ", "Starting Timestamp: ", "Ending Timestamp: "})
        EXPECT_NE(shown.find(line), std::string::npos) << line << " in\n" << shown;
}

TEST_F(GestureControllerTest, ItListensToTheManagerItIsGiven) {
    GameObject* g = GameObject::Create("Other");
    auto* duplicate = g->AddComponent<GestureController>();
    // A second controller is a duplicate of the singleton and removes itself.
    EXPECT_TRUE(duplicate->IsDestroyed());
    EXPECT_EQ(GestureController::Instance(), controller);

    // The manager keeps running without its listener, so the touch reaches it but not the
    // controller.
    controller->SetInputManager(nullptr);
    Down({10, 10});
    Up({10, 10});
    EXPECT_TRUE(taps.empty());
    controller->SetInputManager(manager);
    Down({10, 10});
    Up({10, 10});
    // Exactly one tap: attaching the manager again must not leave two subscriptions.
    EXPECT_EQ(taps.size(), 1u);
}

// Stands outside the fixture, which would supply a manager. Asking for the instance when there is
// none creates an object to carry it, and the missing manager is reported once a frame runs.
TEST(GestureControllerSetupTest, WithoutAnInputManagerItSaysSo) {
    testing_support::TestEngine engine;
    ScopedLogCapture log;
    GestureController* controller = GestureController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetGameObject()->Name(), "TBInput.GestureController (Singleton)");
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains(LogType::Error, "no PointerInputManager"));
}

}  // namespace
