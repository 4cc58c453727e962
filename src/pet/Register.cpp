#include "pet/Register.h"

#include <string>

#include "core/boot/GameManager.h"
#include "core/boot/SceneName.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/VisualController.h"
#include "platform/engine/SceneManager.h"

namespace pet {

void Register() {
    auto& managers = GameManager::InitializeSteps();
    managers.Add(20, "CharacterManager", [] { CharacterManager::Instance()->Init(); });
    managers.Add(30, "DidovazoduController", [] { DidovazoduController::Instance()->Init(); });
    managers.Add(50, "VisualController", [] { VisualController::Instance()->Init(); });
}

}  // namespace pet
