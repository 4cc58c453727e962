#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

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
    Count
};

// Key state per frame. The window backend and tests queue events through the same calls.
class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);  // went down this frame
    static bool GetKeyUp(KeyCode k);    // went up this frame
    static bool AnyKeyDown();

    // Queued events apply at the start of the next frame.
    static void QueueKey(KeyCode k, bool down);
    // Down and up within one frame still reads as a press.
    static void InjectKeyPress(KeyCode k) {
        QueueKey(k, true);
        QueueKey(k, false);
    }

    // Frame loop.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
