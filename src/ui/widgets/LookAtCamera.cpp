/*
 * Turns world-space objects in LateUpdate, either by copying the camera's rotation or by a yaw
 * worked out from positions.
 */
#include "ui/widgets/LookAtCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void LookAtCamera::Face(engine::Transform* self, const engine::Camera* camera, const glm::vec3& offset) {
    if (!self || !camera) return;
    // The offset stands on the right of the product, so it turns about the camera's axes, not the
    // world's.
    self->SetRotation(camera->GetTransform()->Rotation() * glm::quat(glm::radians(offset)));
}

// The main UI's camera is the scene's main camera.
void LookAtMainCamera::LateUpdate() {
    LookAtCamera::Face(GetTransform(), engine::Camera::main(), rotationOffset);
}

void LookAtCameraYAxisOnly::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform* t = GetTransform();
    glm::vec3 toCamera = camera->GetTransform()->Position() - t->Position();
    toCamera.y = 0.f;
    if (toCamera.x * toCamera.x + toCamera.z * toCamera.z <= 0.01f) return;
    // Zero yaw points along +z, so a camera straight along +x gives atan2(1, 0), a quarter turn.
    const float yaw = std::atan2(toCamera.x, toCamera.z);
    t->SetRotation(glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)));
}
