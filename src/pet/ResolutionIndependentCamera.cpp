/*
 * Recomputes the vertical field of view from the current screen size on every update and sets it
 * on the camera that Start found on the same object.
 */
#include "pet/ResolutionIndependentCamera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/world/Camera.h"

void ResolutionIndependentCamera::Start() {
    mainCamera = GetGameObject()->GetComponent<engine::Camera>();
    UpdateCameraFOV();
}

float ResolutionIndependentCamera::FovFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0.f || screenHeight <= 0.f || targetAspectHeight <= 0.f) return -1.f;
    // With the defaults, a 4:3 screen gives 60 * 1.778 / 1.333 = 80 degrees.
    const float fov =
        targetVerticalFOV * (targetAspectWidth / targetAspectHeight) / (screenWidth / screenHeight);
    return std::min(std::max(minVerticalFOV, fov), kMaxVerticalFOV);
}

void ResolutionIndependentCamera::UpdateCameraFOV() {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float fov =
        FovFor(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    // The negative answer for an unusable size leaves the last field of view in place.
    if (fov > 0.f) camera->SetFieldOfView(fov);
}
