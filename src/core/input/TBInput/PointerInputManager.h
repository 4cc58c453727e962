#pragma once
#include <cstdint>

#include "core/input/TBInput/PointerInput.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace TBInput {

// Turns the mouse and the first kMaxTouches touches into one stream of pointer samples and reports
// presses, drags and releases, each with the time of the frame that saw it (real seconds).
//
// One drag flag serves every pointer: a second finger that comes down while another is held is reported
// as a drag of its own id, and the first release of any pointer clears the flag.
class PointerInputManager : public engine::Component {
public:
    static constexpr int kMaxTouches = 5;

    using PointerEvent = engine::Event<const PointerInput&, double>;

    bool useMouse = true;
    bool useTouch = true;

    engine::Fresh<PointerEvent> Pressed;
    engine::Fresh<PointerEvent> Dragged;
    engine::Fresh<PointerEvent> Released;

    PointerInputManager() = default;
    TIBBELOT_CLONEABLE(PointerInputManager)

    void Update() override;

private:
    void OnAction(const PointerInput& sample, double time);

    engine::Fresh<bool> _dragging = false;
};

}  // namespace TBInput
