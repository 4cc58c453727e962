#pragma once
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/StateMachine/AbstractState.h"
#include "platform/engine/Ref.h"

namespace CollectiblesLand::Scripts::Camera {
class BasicCameraController;
}

namespace CollectiblesLand::Scripts::Events::State {

struct CameraPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Glides the island camera, control off, to a point seen along a direction (from 3 units back) or to a
// pose, and gives control back at the end. With neither it ends at once and leaves control off.
class FocusState : public Core::StateMachine::AbstractState {
public:
    FocusState(Camera::BasicCameraController* controller, glm::vec3 focusPosition, glm::vec3 direction,
               float duration);
    FocusState(Camera::BasicCameraController* controller, CameraPose pose, float duration);
    FocusState(Camera::BasicCameraController* controller, float duration);
    engine::Task<> Execute() override;

    // The rotation looking along a direction, up kept up.
    static glm::quat LookAlong(glm::vec3 direction);
    // The normalised blend of two rotations by the shorter way round.
    static glm::quat Blend(glm::quat from, glm::quat to, float u);

private:
    engine::Ref<Camera::BasicCameraController> _cameraController;
    glm::vec3 _camDirection{0.f, 0.f, 1.f};
    float _focusDuration;
    std::optional<glm::vec3> _focusPosition;
    std::optional<CameraPose> _camPositionAndRotation;
};

}  // namespace CollectiblesLand::Scripts::Events::State
