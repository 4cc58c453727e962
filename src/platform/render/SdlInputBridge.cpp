/*
 * Translates SDL events into calls that queue them on Input, with positions converted to the game
 * frame's y-up pixels. Handle takes one event at a time and keeps no state between calls; event
 * types it does not know are ignored. Text input also runs the other way: the installed backend
 * lets Input switch SDL's text events on and off.
 */
#include "platform/render/SdlInputBridge.h"

#include <SDL2/SDL.h>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace engine {

namespace {
// Window coordinates (y down) to the game frame's pixels (y up), through the drawable's pixels.
glm::vec2 ToScreen(SDL_Window* window, int x, int y) {
    // The scale stays 1 without a window or when its size is reported as zero, which also avoids a
    // division by zero.
    float sx = 1.f, sy = 1.f;
    if (window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::WindowWidth()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::WindowHeight()) / static_cast<float>(wh);
        }
    }
    // The half addresses the centre of the window pixel. With a window 800 units wide and 1600
    // pixels across, x = 10 becomes 10.5 * 2 = 21.
    const float px = (static_cast<float>(x) + 0.5f) * sx;
    const float py = (static_cast<float>(y) + 0.5f) * sy;
    return Screen::WindowToFrame({px, static_cast<float>(Screen::WindowHeight()) - py});
}

// SDL numbers the middle button before the right one, while the indices here put right at 1 and
// middle at 2. Other buttons give -1, which Handle drops.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void SdlInputBridge::Handle(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as mouse events under this id. The finger events already
            // carry it, so taking both would count one touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::QueueMouseMove(ToScreen(window, e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int b = MouseButtonIndex(e.button.button);
            if (b < 0) return;
            Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                    ToScreen(window, e.button.x, e.button.y));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float x = static_cast<float>(e.wheel.x), y = static_cast<float>(e.wheel.y);
            // With a flipped direction SDL reports both axes with the opposite sign, so negating
            // them restores the usual one.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
            Input::QueueMouseWheel({x, y});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: a touch that SDL made up from the mouse, whose own events are
            // handled above. For real touches y runs 0..1 downwards, so 0.25 in a window 800
            // pixels high becomes 0.75 * 800 = 600 from the bottom.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger positions are normalised to the window, bars included.
            const glm::vec2 pos =
                Screen::WindowToFrame({e.tfinger.x * static_cast<float>(Screen::WindowWidth()),
                                       (1.f - e.tfinger.y) * static_cast<float>(Screen::WindowHeight())});
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger ids are unique per touch device only; mix the device in.
            const auto device =
                static_cast<int64_t>(e.tfinger.fingerId) ^ (static_cast<int64_t>(e.tfinger.touchId) << 32);
            Input::QueueTouch(device, phase, pos);
            return;
        }
        case SDL_TEXTINPUT:
            Input::QueueComposition("", 0);
            Input::QueueText(e.text.text);
            return;
        // Text still being composed in an input method, with the cursor position in it; the
        // committed text arrives as SDL_TEXTINPUT.
        case SDL_TEXTEDITING:
            Input::QueueComposition(e.edit.text, e.edit.start);
            return;
        default:
            return;
    }
}

void SdlInputBridge::InstallTextInputBackend() {
    // SDL sends text events only while text input is started, and on platforms with an on-screen
    // keyboard this may also show or hide it.
    Input::SetTextInputBackend([](bool active) {
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
}

}  // namespace engine
