/*
 * Moves the island camera from where it stands to a target pose over a set time. The constructor
 * used decides the target: a given pose, a pose worked out from a point and a direction, or none.
 * Execute takes control from the camera controller, blends position and rotation frame by frame,
 * and then hands control back.
 */
#include "minigames/island/FocusState.h"

#include <algorithm>

#include "minigames/island/BasicCameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/world/Camera.h"

namespace CollectiblesLand::Scripts::Events::State {

FocusState::FocusState(Camera::BasicCameraController* controller, glm::vec3 focusPosition,
                       glm::vec3 direction, float duration)
    : _cameraController(controller),
      _camDirection(direction),
      _focusDuration(duration),
      _focusPosition(focusPosition) {}

FocusState::FocusState(Camera::BasicCameraController* controller, CameraPose pose, float duration)
    : _cameraController(controller), _focusDuration(duration), _camPositionAndRotation(pose) {}

FocusState::FocusState(Camera::BasicCameraController* controller, float duration)
    : _cameraController(controller), _focusDuration(duration) {}

glm::quat FocusState::LookAlong(glm::vec3 direction) {
    // A direction of almost no length cannot be normalised without dividing by about zero, so it
    // gives the identity rotation.
    if (glm::length(direction) < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.f, 1.f, 0.f));
}

glm::quat FocusState::Blend(glm::quat from, glm::quat to, float u) {
    // q and -q are the same rotation: blending toward the one nearer from turns the short way.
    if (glm::dot(from, to) < 0.f) to = -to;
    // A straight mix of two unit quaternions is generally shorter than 1, so it is normalised to
    // be a rotation again.
    return glm::normalize(from * (1.f - u) + to * u);
}

engine::Task<> FocusState::Execute() {
    Camera::BasicCameraController* controller = _cameraController.Get();
    if (!controller || !controller->mainCamera) co_return;
    controller->SetControl(false);
    engine::Transform* t = controller->mainCamera->GetGameObject()->GetTransform();
    // The start pose is read once and each step is worked out from it, so rounding does not add up
    // along the way.
    const glm::vec3 startPosition = t->Position();
    const glm::quat startRotation = t->Rotation();
    CameraPose target;
    if (_camPositionAndRotation) {
        target = *_camPositionAndRotation;
    } else if (_focusPosition) {
        // A focus at (0, 0, 10) with direction (0, 0, 1) puts the camera at (0, 0, 7). The
        // direction is not normalised here, so its length scales the distance.
        target.position = *_focusPosition - 3.f * _camDirection;
        target.rotation = LookAlong(_camDirection);
    } else {
        co_return;
    }
    float elapsed = 0.f;
    while (elapsed < _focusDuration) {
        elapsed += engine::Time::deltaTime();
        // The clamp makes the last step land exactly on the target: 1.1 s elapsed of 1 s gives u =
        // 1, not 1.1.
        const float u = std::clamp(elapsed / _focusDuration, 0.f, 1.f);
        t->SetPosition(startPosition + (target.position - startPosition) * u);
        t->SetRotation(Blend(startRotation, target.rotation, u));
        co_await engine::NextFrame();
    }
    // With no duration the loop body does not run, so the target is set directly and nothing is
    // divided by zero.
    if (_focusDuration <= 0.f) {
        t->SetPosition(target.position);
        t->SetRotation(target.rotation);
    }
    controller->SetControl(true);
}

}  // namespace CollectiblesLand::Scripts::Events::State
