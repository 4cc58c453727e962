/*
 * Turns the object by polling touch 0 once per Update. A press that raycasts onto this object sets
 * _isRotating and stores x in _lastX; later moves turn it by the x travelled since then, and the
 * end of the touch clears the flag.
 */
#include "core/input/RotateObject.h"

#include "core/input/ObjectTouchHandler.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics.h"

using engine::Input;
using engine::TouchPhase;

void RotateObject::Awake() {
    _eventSystem.Reset(engine::EventSystem::Current());
}

bool RotateObject::HitsThisObject(glm::vec2 screenPoint) const {
    const std::optional<engine::Ray> ray = ObjectTouchHandler::RayForTouch(screenPoint);
    if (!ray) return false;
    const auto hit = engine::Physics::Raycast(*ray);
    // The transform that was hit must be this object's own, so a hit on a child with its own
    // transform does not count.
    return hit && hit->GetTransform() == GetTransform();
}

void RotateObject::Update() {
    if (!_eventSystem) _eventSystem.Reset(engine::EventSystem::Current());
    if (engine::EventSystem* es = _eventSystem.Get(); es && es->IsPointerOverGameObject()) return;
    // The held mouse arrives as touch 0, so one path serves both.
    if (Input::touchCount() == 0) return;
    const engine::Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            if (HitsThisObject(touch.position)) {
                _isRotating = true;
                _lastX = touch.position.x;
            }
            break;
        case TouchPhase::Moved:
            if (_isRotating) {
                // With a 0.02 s frame, a drag 10 pixels to the right gives 0.02 * 10 * -15 = -3
                // degrees.
                const float angle = engine::Time::deltaTime() * (touch.position.x - _lastX) * -RotateSpeed;
                GetTransform()->Rotate(glm::vec3(0.f, angle, 0.f));
                _lastX = touch.position.x;
            }
            break;
        case TouchPhase::Ended:
            _isRotating = false;
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}
