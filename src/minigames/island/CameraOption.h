#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace CollectiblesLand::Scripts::Camera {

// The island camera's settings. Only the field-of-view range, the start pose and the zoom speed are
// read; the rest travels with the option.
struct CameraOption {
    bool invertPanAxis = false;
    float maxFov = 60.f;
    float minFov = 21.f;
    float moveSpeed = 1.f;
    glm::vec2 panLimitMax{10.f, 17.f};
    glm::vec2 panLimitMin{-10.f, -17.f};
    float smoothSpeed = 10.f;
    glm::vec3 startPosition{-1.f, -4.92f, -4.98f};
    // Looking down.
    glm::quat startRotation = glm::angleAxis(glm::radians(18.f), glm::vec3(1.f, 0.f, 0.f));
    float startFov = 60.f;
    float zoomSpeed = 10.f;

    CameraOption Copy() const { return *this; }
};

}  // namespace CollectiblesLand::Scripts::Camera
