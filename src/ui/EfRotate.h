#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/CloneMap.h"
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
    EfRotate(const EfRotate& other)
        : Component(other),
          rotateSpeed(other.rotateSpeed),
          scaleSpeed(other.scaleSpeed),
          maxScale(other.maxScale),
          IsOneTimeRotate(other.IsOneTimeRotate),
          img(other.img),
          mainCam(other.mainCam) {}

    float rotateSpeed = 100.f;  // degrees per second
    float scaleSpeed = 0.05f;   // per frame
    float maxScale = 4.f;
    bool IsOneTimeRotate = false;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Camera> mainCam;
    float rotationleft = 360.f;

    void Setup(float maxScale, const glm::vec3& localscale, float scaleSpeed);

    void Awake() override;
    void Update() override;
    void OnDisable() override { ResetEffect(); }
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(img);
        map.Remap(mainCam);
    }

private:
    void ResetEffect();
    float _spin = 0.f;  // degrees about its own z axis
};
