#include "pet/Register.h"

#include <string>

#include "core/boot/GameManager.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "core/input/ObjectTouchHandler.h"
#include "pet/CareScene.h"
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
    // The world's touches (the pet, the toilet, the bathtub, the lamp, poops) come through this one
    // handler; without its object nothing in the rooms hears a tap.
    managers.Add(55, "ObjectTouchHandler", [] { ObjectTouchHandler::Instance(); });
    // The food row and the soap go into the rooms, which the in-game scene builds at order 100.
    engine::SceneManager::AddSceneContribution(std::string(ToString(SceneName::Ingame)), 150,
                                               [](engine::Scene& scene) {
                                                   if (auto* world = boot::SceneRoot(scene, boot::kWorldRoot))
                                                       BuildCareObjects(*world);
                                               });
}

}  // namespace pet
