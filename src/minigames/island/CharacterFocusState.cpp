/*
 * Plays a short camera move towards the current character, sliding only along x while the field of
 * view changes, with the player's control switched off meanwhile. Execute is a coroutine that
 * takes one step per frame and writes the zoom through the controller.
 */
#include "minigames/island/CharacterFocusState.h"

#include <algorithm>

#include "core/Logger.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/world/Camera.h"

namespace CollectiblesLand::Scripts::Events::State {

CharacterFocusState::CharacterFocusState(Camera::BasicCameraController* controller, glm::vec3 direction,
                                         Character::LandCharacterManager* characters, float zoomScale,
                                         float duration)
    : _cameraController(controller),
      _camDirection(direction),
      _landCharacterManager(characters),
      _zoomScale(std::clamp(zoomScale, 0.f, 1.f)),
      _focusDuration(duration) {}

engine::Task<> CharacterFocusState::Execute() {
    Camera::BasicCameraController* controller = _cameraController.Get();
    if (!controller || !controller->mainCamera) co_return;
    // Has to precede the glide: while control is on, each SetFieldOfView would pull the camera
    // back inside the pan bounds.
    controller->SetControl(false);
    engine::Transform* t = controller->mainCamera->GetGameObject()->GetTransform();
    const glm::vec3 start = t->Position();
    const float startFov = controller->FieldOfView();
    // Scale 0 means the widest view, 1 the narrowest; with a range of 21 to 60, 0.5 gives 40.5.
    const float targetFov = controller->maxFov() + (controller->minFov() - controller->maxFov()) * _zoomScale;
    Character::LandChar* pet = _landCharacterManager ? _landCharacterManager->CurrentCharacter() : nullptr;
    if (!pet) {
        CustomLogger::Logger::LogError("캐릭터가 없습니다");
        co_return;
    }
    // Stops short of the character against the viewing direction: with the character at x = 4 and
    // a direction x of 0.5 the target is -1.
    const float targetX = pet->GetGameObject()->GetTransform()->Position().x - 10.f * _camDirection.x;
    float elapsed = 0.f;
    while (elapsed < _focusDuration) {
        elapsed += engine::Time::deltaTime();
        // Clamped so that the last step lands exactly on the target; with a duration of 1 and
        // frames of 0.4, u runs 0.4, 0.8, 1. A duration of 0 skips the loop and moves nothing.
        const float u = std::clamp(elapsed / _focusDuration, 0.f, 1.f);
        glm::vec3 p = t->Position();
        p.x = start.x + (targetX - start.x) * u;
        t->SetPosition(p);
        // Through the controller, so the pan area is the one of the new view when control returns.
        controller->SetFieldOfView(startFov + (targetFov - startFov) * u);
        co_await engine::NextFrame();
    }
    controller->SetControl(true);
}

}  // namespace CollectiblesLand::Scripts::Events::State
