#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

// An endless gentle pulse of its own scale while enabled.
class YoyoScaleAnimation : public engine::Component {
public:
    YoyoScaleAnimation() = default;
    TIBBELOT_CLONEABLE(YoyoScaleAnimation)

    float scaleDuration = 0.5f;
    float scaleAmount = 1.05f;

    const glm::vec3& StartScale() const { return _startScale; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Fresh<glm::vec3> _startScale{1.f};
};
