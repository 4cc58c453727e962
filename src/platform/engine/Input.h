#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class KeyCode : int32_t {
    None = 0,
    Escape,  // also the Android back button
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F12,
    Delete,
    Home,
    End,
    LeftShift,
    RightShift,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the held left mouse button, which is finger 0) as seen in this frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.f};       // screen pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.f};  // since the previous frame
    bool isMouse = false;
};

// Keys, touches, the mouse and text input, per frame. The window backend and tests queue events
// through the same calls; queued events apply at the start of the next frame, in order. A finger that
// goes down and up before a frame reads as Began in one frame and Ended in the next, so no tap is lost.
class Input {
public:
    static constexpr int kMaxTouches = 10;

    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);  // went down this frame
    static bool GetKeyUp(KeyCode k);    // went up this frame
    static bool AnyKeyDown();
    // Takes the key away from everyone who reads it later in this frame: a top-most layer that
    // answers a key (an advertisement that the back key closes) keeps it from the game below.
    static void ConsumeKey(KeyCode k);

    // Touches of this frame in finger order: held ones, and those that ended or were cancelled this frame.
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch when index is out of range
    static const std::vector<Touch>& touches();

    // Buttons 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // Whether a mouse has reported anything since the last reset (desktop).
    static bool mousePresent();
    // Wheel notches this frame; y > 0 is away from the player.
    static glm::vec2 mouseScrollDelta();

    // Text committed this frame (UTF-8) and the IME composition in progress, with its cursor in bytes.
    static const std::string& inputString();
    static const std::string& compositionString();
    static int compositionCursor();
    // Asks the platform for text input (an on-screen keyboard, the IME); the window backend installs the
    // switch.
    static void SetTextInputActive(bool active);
    static bool TextInputActive();
    static void SetTextInputBackend(std::function<void(bool)> backend);

    // Queued events apply at the start of the next frame.
    static void QueueKey(KeyCode k, bool down);
    // Down and up within one frame still reads as a press.
    static void InjectKeyPress(KeyCode k) {
        QueueKey(k, true);
        QueueKey(k, false);
    }
    // A device finger (any id the device uses) going down, moving, lifting or being cancelled. Fingers get
    // the lowest free fingerId; 0 is left to the mouse while its left button is held.
    static void QueueTouch(int64_t deviceFinger, TouchPhase phase, glm::vec2 position);
    static void QueueMouseMove(glm::vec2 position);
    static void QueueMouseButton(int button, bool down, glm::vec2 position);
    static void QueueMouseWheel(glm::vec2 delta);
    static void QueueText(std::string utf8);
    static void QueueComposition(std::string utf8, int cursor);

    // Frame loop.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
