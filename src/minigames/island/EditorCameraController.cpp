#include "minigames/island/EditorCameraController.h"

#include "platform/engine/Input.h"

namespace CollectiblesLand::Scripts::Camera {

void EditorCameraController::Reset() {
    BasicCameraController::Reset();
    _dragging = false;
}

void EditorCameraController::UpdateCameraTransform() {
    // The held mouse button is touch 0; a finger on a touch screen drives the same pan.
    const auto& touches = engine::Input::touches();
    if (touches.size() == 1) {
        const engine::Touch& t = touches.front();
        if (t.phase == engine::TouchPhase::Began || !_dragging) {
            _dragging = true;
            startPointerOverGameObject = IsPointerOverGameObject(t.fingerId);
            BeginPan(t.position);
        } else if (t.phase == engine::TouchPhase::Moved && !startPointerOverGameObject) {
            MovePan(t.position);
        }
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
            _dragging = false;
    } else {
        // Released, the camera slides on and slows down; a second finger stops it.
        if (touches.size() > 1) StopPan();
        _dragging = false;
    }
    ApplySpeed();
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel != 0.f) SetFieldOfView(FieldOfView() - wheel * _option.zoomSpeed);
}

}  // namespace CollectiblesLand::Scripts::Camera
