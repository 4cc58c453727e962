#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/world/Camera.h"

// World-space UI that stands parallel to the screen: late in every frame it takes the camera's
// rotation, turned further by rotationOffset (degrees, in its own frame).
class LookAtCamera : public engine::Component {
public:
    LookAtCamera() = default;
    TIBBELOT_CLONEABLE(LookAtCamera)

    engine::Ref<engine::Camera> cam;
    glm::vec3 rotationOffset{0.f};

    // The camera-aligned rotation times the offset rotation.
    static void Face(engine::Transform* self, const engine::Camera* camera, const glm::vec3& offset);

    void LateUpdate() override { Face(GetTransform(), cam.Get(), rotationOffset); }
};

// The same, facing the main camera.
class LookAtMainCamera : public engine::Component {
public:
    LookAtMainCamera() = default;
    TIBBELOT_CLONEABLE(LookAtMainCamera)

    glm::vec3 rotationOffset{0.f};

    void LateUpdate() override;
};

// Turns about the vertical axis only to face the main camera (no tilt, no roll); within 0.1 units of
// it horizontally it keeps its rotation.
class LookAtCameraYAxisOnly : public engine::Component {
public:
    LookAtCameraYAxisOnly() = default;
    TIBBELOT_CLONEABLE(LookAtCameraYAxisOnly)

    void LateUpdate() override;
};
