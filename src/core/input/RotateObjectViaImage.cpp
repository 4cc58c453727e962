/*
 * Pointer-down arms the rotation and stores x, each drag event turns the target by the x moved
 * since the last one, and pointer-up disarms it.
 */
#include "core/input/RotateObjectViaImage.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void RotateObjectViaImage::OnPointerDown(engine::PointerEventData& e) {
    _isRotating = true;
    _lastX = e.position.x;
}

void RotateObjectViaImage::OnDrag(engine::PointerEventData& e) {
    if (!_isRotating) return;
    if (engine::Transform* target = TargetObject.Get()) {
        const float angle = engine::Time::deltaTime() * (e.position.x - _lastX) * -RotateSpeed;
        target->Rotate(glm::vec3(0.f, angle, 0.f));
    }
    // Updated even without a target, so one set mid-drag does not jump.
    _lastX = e.position.x;
}

void RotateObjectViaImage::OnPointerUp(engine::PointerEventData&) {
    _isRotating = false;
}
