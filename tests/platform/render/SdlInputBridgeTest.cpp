/*
 * Checks how SDL mouse, touch and text events turn into the state game code reads from Input. Each
 * test fills an SDL_Event by hand, passes it straight to SdlInputBridge::Handle, runs one engine
 * frame and then asks Input. The screen is fixed at 540 x 960, and the expected positions are
 * worked out from that size.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/SdlInputBridge.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class SdlInputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::Reset(); }
    static SDL_Event Event(Uint32 type) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        return e;
    }
    testing_support::TestEngine engine;
};

TEST_F(SdlInputBridgeTest, MouseIsFlippedToBottomLeftAndBecomesFingerZero) {
    SDL_Event down = Event(SDL_MOUSEBUTTONDOWN);
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 0;  // the top row of the window
    SdlInputBridge::Handle(down, nullptr);
    SDL_Event wheel = Event(SDL_MOUSEWHEEL);
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SdlInputBridge::Handle(wheel, nullptr);
    engine.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The position is the pixel's centre, counted from the bottom: x is 100 + 0.5, y is 960 - 0 -
    // 0.5 = 959.5.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.5f, 959.5f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, -1)) << "flipped wheels are turned back";
}

TEST_F(SdlInputBridgeTest, FingersAreScaledAndTouchSynthesisedMouseIsDropped) {
    SDL_Event finger = Event(SDL_FINGERDOWN);
    finger.tfinger.touchId = 3;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SdlInputBridge::Handle(finger, nullptr);
    SDL_Event echo = Event(SDL_MOUSEBUTTONDOWN);
    // SDL puts this id on mouse events it makes out of touches; if they were let through, one
    // finger would also press mouse button 0.
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    SdlInputBridge::Handle(echo, nullptr);
    engine.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetTouch(0).isMouse);
    // Fingers come as fractions of the window with y down: 0.5 * 540 = 270 and (1 - 0.25) * 960 =
    // 720.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 720));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // The copy keeps touchId 3 and fingerId 7, so the lift matches the finger already down.
    SDL_Event up = finger;
    up.type = SDL_FINGERUP;
    SdlInputBridge::Handle(up, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputBridgeTest, TextAndCompositionReachInput) {
    SDL_Event edit = Event(SDL_TEXTEDITING);
    std::strcpy(edit.edit.text, "ㅎ");
    edit.edit.start = 1;
    SdlInputBridge::Handle(edit, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(Input::compositionString(), "ㅎ");
    SDL_Event text = Event(SDL_TEXTINPUT);
    std::strcpy(text.text.text, "한");
    SdlInputBridge::Handle(text, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(Input::inputString(), "한");
    EXPECT_EQ(Input::compositionString(), "") << "a commit ends the composition";
}

}  // namespace
