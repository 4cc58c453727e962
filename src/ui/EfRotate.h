#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/world/Camera.h"

// The glow that spins behind a reward: it faces the way the main camera looks, turns about its own z
// axis and, unless it turns once only, grows up to maxScale.
class EfRotate : public engine::Component {
public:
    EfRotate() = default;
    TIBBELOT_CLONEABLE(EfRotate)

    float rotateSpeed = 100.f;  // degrees per second
    float scaleSpeed = 0.05f;   // per frame
    float maxScale = 4.f;
    bool IsOneTimeRotate = false;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Camera> mainCam;
    engine::Fresh<float> rotationleft = 360.f;

    void Setup(float maxScale, const glm::vec3& localscale, float scaleSpeed);

    void Awake() override;
    void Update() override;
    void OnDisable() override { ResetEffect(); }

private:
    void ResetEffect();
    engine::Fresh<float> _spin = 0.f;  // degrees about its own z axis
};
