/*
 * Keeps an island camera's pan and zoom within limits that depend on the field of view. Initialize
 * must come first: it binds the camera and applies the start option, and Update does nothing until
 * then. A derived class reads the input in UpdateCameraTransform and can use the pan helpers,
 * where MovePan sets a speed and ApplySpeed moves the camera by it and lets it fade. The bounds
 * are world coordinates, while the target position is kept in the parent's local space.
 */
#include "minigames/island/BasicCameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/Camera.h"

namespace CollectiblesLand::Scripts::Camera {

namespace {
// Critically damped smoothing toward zero, without a speed limit.
float SmoothToZero(float current, float& velocity, float smoothTime, float dt) {
    // Keeps the division below from meeting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // The denominator approximates e^x, which keeps the result stable for long frames. For current
    // = 100, velocity = 0, smoothTime = 0.2 and dt = 0.02, x is 0.2 and decay about 0.819, giving
    // an output of about 98.3 and a velocity of about -164. The caller has to keep velocity
    // between frames.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float temp = (velocity + omega * current) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = (current + temp) * decay;
    // No overshoot past zero.
    if ((current > 0.f) != (output > 0.f) && current != 0.f) {
        output = 0.f;
        velocity = 0.f;
    }
    return output;
}
}  // namespace

void BasicCameraController::Initialize(engine::Camera* camera) {
    mainCamera.Reset(camera);
    _eventSystem.Reset(engine::EventSystem::Current());
    ResetCameraOption();
    _isInitialized = true;
    // Read back from the camera, because applying the option may have clamped it: the default
    // start y of -4.92 lies below the minY of 3 that belongs to a field of view of 60.
    if (camera) _targetPosition = camera->GetGameObject()->GetTransform()->LocalPosition();
}

void BasicCameraController::ResetCameraOption() {
    ChangeCameraOption(CameraStartOption());
}

void BasicCameraController::ChangeCameraOption(const CameraOption& option) {
    // Stored first, since the field-of-view range used below comes from it. Without a camera the
    // option is still kept, and FieldOfView then answers with its startFov.
    _option = option;
    _targetPosition = option.startPosition;
    _previousTouchPosition = {0.f, 0.f};
    _currentSpeed = {0.f, 0.f};
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    engine::Transform* t = camera->GetGameObject()->GetTransform();
    t->SetLocalPosition(option.startPosition);
    t->SetLocalRotation(option.startRotation);
    // Comes after the pose, so the bounds it refreshes are applied to the new position.
    SetFieldOfView(option.startFov);
}

float BasicCameraController::FieldOfView() const {
    const engine::Camera* camera = mainCamera.Get();
    return camera ? camera->FieldOfView() : _option.startFov;
}

void BasicCameraController::SetFieldOfView(float degrees) {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    // std::clamp requires its lower limit not to exceed the upper, so the two are sorted in case
    // an option has them swapped.
    camera->SetFieldOfView(std::clamp(degrees, std::min(minFov(), maxFov()), std::max(minFov(), maxFov())));
    UpdateBounds();
}

void BasicCameraController::UpdateBounds() {
    const float range = maxFov() - minFov();
    // 0 at minFov, 1 at maxFov. With a range of 21 to 60, a view of 40.5 gives 0.5 and so x from
    // -10.5 to 7.5 and y from 4.5 to 15. An empty range uses the minFov bounds.
    const float t = range == 0.f ? 0.f : std::clamp((FieldOfView() - minFov()) / range, 0.f, 1.f);
    maxX = maxXAtMinFov + (maxXAtMaxFov - maxXAtMinFov) * t;
    minX = minXAtMinFov + (minXAtMaxFov - minXAtMinFov) * t;
    maxY = maxYAtMinFov + (maxYAtMaxFov - maxYAtMinFov) * t;
    minY = minYAtMinFov + (minYAtMaxFov - minYAtMinFov) * t;
    engine::Camera* camera = mainCamera.Get();
    if (!camera || !isActive) return;
    engine::Transform* t3 = camera->GetGameObject()->GetTransform();
    glm::vec3 p = t3->Position();
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    t3->SetPosition(p);
}

void BasicCameraController::Update() {
    if (!_isInitialized) return;
    if (isActive)
        UpdateCameraTransform();
    else
        Reset();
}

void BasicCameraController::Reset() {
    // Follows the scripted pose, so the stored target isn't stale when control comes back.
    if (engine::Camera* camera = mainCamera.Get())
        _targetPosition = camera->GetGameObject()->GetTransform()->LocalPosition();
}

bool BasicCameraController::IsPointerOverGameObject(int pointerId) const {
    const engine::EventSystem* events = _eventSystem.Get();
    // Covers the case where no event system was current during Initialize.
    if (!events) events = engine::EventSystem::Current();
    return events && events->IsPointerOverGameObject(pointerId);
}

void BasicCameraController::BeginPan(glm::vec2 position) {
    // Gives the first MovePan its reference point; otherwise it would measure from the last drag
    // and jerk the camera.
    _previousTouchPosition = position;
}

void BasicCameraController::MovePan(glm::vec2 position) {
    // Replaces the speed instead of adding to it: 10 pixels to the right give -5 units per second
    // in x at the default factor, and a call without movement gives 0.
    _currentSpeed = (position - _previousTouchPosition) * speed;
    _previousTouchPosition = position;
}

void BasicCameraController::StopPan() {
    // The smoothing velocities go as well, or they would start the camera sliding again from zero
    // speed.
    dampVelocityX = dampVelocityY = 0.f;
    _currentSpeed = {0.f, 0.f};
}

void BasicCameraController::ApplySpeed() {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float dt = engine::Time::deltaTime();
    // Compares squares, so speeds under 0.00001 no longer move the camera.
    if (glm::dot(_currentSpeed, _currentSpeed) >= 1e-10f) {
        engine::Transform* t = camera->GetGameObject()->GetTransform();
        glm::vec3 p = t->Position();
        float x = p.x + _currentSpeed.x * dt;
        float y = p.y + _currentSpeed.y * dt;
        if (x < minX || x > maxX) {
            x = std::clamp(x, minX, maxX);
            // Only the blocked axis stops; the camera can still slide along the edge on the other
            // one.
            _currentSpeed.x = 0.f;
        }
        if (y < minY || y > maxY) {
            y = std::clamp(y, minY, maxY);
            _currentSpeed.y = 0.f;
        }
        t->SetPosition({x, y, p.z});
    }
    _currentSpeed.x = SmoothToZero(_currentSpeed.x, dampVelocityX, smoothTime, dt);
    _currentSpeed.y = SmoothToZero(_currentSpeed.y, dampVelocityY, smoothTime, dt);
}

}  // namespace CollectiblesLand::Scripts::Camera
