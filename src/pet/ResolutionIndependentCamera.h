#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
}

// Keeps a camera's vertical field of view fitting the screen's shape: the target field of view at the
// target shape, narrower on wider screens (never below the minimum), wider on taller ones (kept below
// 180 degrees).
class ResolutionIndependentCamera : public engine::Component {
public:
    TIBBELOT_CLONEABLE(ResolutionIndependentCamera)
    static constexpr float kMaxVerticalFOV = 170.f;

    float targetAspectWidth = 16.f;
    float targetAspectHeight = 9.f;
    float targetVerticalFOV = 60.f;
    float minVerticalFOV = 30.f;

    void Start() override;
    void Update() override { UpdateCameraFOV(); }
    void UpdateCameraFOV();
    // The field of view for a screen of that size; nullopt-like negative for a zero size.
    float FovFor(float screenWidth, float screenHeight) const;

private:
    engine::Ref<engine::Camera> mainCamera;
};
