#pragma once
#include <glm/glm.hpp>

#include "core/StateMachine/AbstractState.h"
#include "platform/engine/Ref.h"

namespace CollectiblesLand::Scripts {
namespace Camera {
class BasicCameraController;
}
namespace Character {
class LandCharacterManager;
}
}  // namespace CollectiblesLand::Scripts

namespace CollectiblesLand::Scripts::Events::State {

// Turns the camera to the island pet: sideways only, while zooming in by the zoom scale (1: to the
// narrowest view). Without a pet it logs and ends with control off.
class CharacterFocusState : public Core::StateMachine::AbstractState {
public:
    CharacterFocusState(Camera::BasicCameraController* controller, glm::vec3 direction,
                        Character::LandCharacterManager* characters, float zoomScale, float duration);
    engine::Task<> Execute() override;

private:
    engine::Ref<Camera::BasicCameraController> _cameraController;
    glm::vec3 _camDirection;
    engine::Ref<Character::LandCharacterManager> _landCharacterManager;
    float _zoomScale;
    float _focusDuration;
};

}  // namespace CollectiblesLand::Scripts::Events::State
