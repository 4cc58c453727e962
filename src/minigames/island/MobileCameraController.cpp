/*
 * Reads the frame's touches and turns one finger into a pan and two into a zoom. Where each finger
 * went down is remembered until it lifts, so a drag begun on the UI does not start panning once it
 * slides off.
 */
#include "minigames/island/MobileCameraController.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace CollectiblesLand::Scripts::Camera {

void MobileCameraController::Reset() {
    BasicCameraController::Reset();
    _touchStates.clear();
    _moveStart = false;
}

void MobileCameraController::UpdateCameraTransform() {
    const auto& touches = engine::Input::touches();
    for (const engine::Touch& t : touches) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
            _touchStates.erase(t.fingerId);
        else if (t.phase == engine::TouchPhase::Began)
            _touchStates[t.fingerId] = IsPointerOverGameObject(t.fingerId);
    }
    if (touches.size() == 1) {
        const engine::Touch& t = touches.front();
        if (!_moveStart) {
            _moveStart = true;
            BeginPan(t.position);
        }
        auto state = _touchStates.find(t.fingerId);
        // A finger with no entry counts as over the UI. After Reset clears the map, a finger still
        // held therefore cannot pan until it goes down again.
        const bool overUi = state == _touchStates.end() || state->second;
        if (t.phase == engine::TouchPhase::Moved && !overUi) MovePan(t.position);
    } else {
        // Lifted, the camera slides on and slows down; a pinch holds it still.
        _moveStart = false;
        if (!touches.empty()) StopPan();
    }
    // Comes before the pinch code and its early return, so it runs on every update whatever the
    // number of fingers.
    ApplySpeed();
    if (touches.size() >= 2) {
        const bool allOverUi = std::all_of(_touchStates.begin(), _touchStates.end(),
                                           [](const auto& entry) { return entry.second; });
        if (allOverUi) return;
        const engine::Touch& a = touches[0];
        const engine::Touch& b = touches[1];
        // Subtracting each delta gives last frame's finger distance. Spreading from 100 to 140
        // yields -40, which narrows the view for a positive zoomSpeed.
        const float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float current = glm::length(a.position - b.position);
        SetFieldOfView(FieldOfView() + (previous - current) * _option.zoomSpeed * engine::Time::deltaTime());
    }
}

}  // namespace CollectiblesLand::Scripts::Camera
