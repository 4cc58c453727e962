#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

namespace core {

// An anchor that keeps the world pose recorded at its last reset while its parent moves, turns and
// scales. Inert until the first reset.
class IndependentTransform : public engine::Component {
public:
    TIBBELOT_CLONEABLE(IndependentTransform)
    IndependentTransform() = default;

    // Records the local position on the first call only.
    void Init();
    // Back to the first local position at scale one, then records that world pose as the one to keep.
    void ResetInitialTransform();

    bool IsInit() const { return isInit; }

    // After every other Update, so the parent's moves of this frame are undone before drawing.
    void LateUpdate() override;

private:
    glm::vec3 initialLocalPosition{0.f};
    glm::vec3 initialPosition{0.f};
    glm::quat initialRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 initialScale{1.f};
    bool isInit = false;
};

}  // namespace core

using core::IndependentTransform;
