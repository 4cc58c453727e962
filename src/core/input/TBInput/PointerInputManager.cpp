/*
 * Reads the frame's touches, filters them by device and finger id, reduces each phase to contact
 * or no contact, and lets OnAction choose the event from the contact and the shared _dragging
 * flag. All samples of one frame carry the same time.
 */
#include "core/input/TBInput/PointerInputManager.h"

#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace TBInput {

using engine::Input;
using engine::TouchPhase;

void PointerInputManager::Update() {
    const double time = engine::Time::realtimeSinceStartup();
    // A copy: handlers may queue input of their own.
    const std::vector<engine::Touch> touches = Input::touches();
    for (const engine::Touch& touch : touches) {
        PointerInput sample;
        if (touch.isMouse) {
            if (!useMouse) continue;
            sample.InputId = PointerInput::kMouseId;
        } else {
            if (!useTouch || touch.fingerId < 0 || touch.fingerId >= kMaxTouches) continue;
            sample.InputId = touch.fingerId;
        }
        sample.Position = touch.position;
        switch (touch.phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved:
                sample.Contact = true;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                sample.Contact = false;
                break;
            case TouchPhase::Stationary:
                continue;  // nothing changed
        }
        OnAction(sample, time);
    }
}

// With fingers 0 and 1: 0 down gives Pressed, 1 down gives Dragged, 0 up gives Released and clears
// the flag, and the next move of 1 gives Pressed although it never left the screen.
void PointerInputManager::OnAction(const PointerInput& sample, double time) {
    if (!sample.Contact) {
        Released.Invoke(sample, time);
        _dragging = false;
    } else if (_dragging) {
        Dragged.Invoke(sample, time);
    } else {
        Pressed.Invoke(sample, time);
        _dragging = true;
    }
}

}  // namespace TBInput
