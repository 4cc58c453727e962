/*
 * Ties the island to the back key for as long as the detector lives, and passes the scene's
 * parameter to the sequence on start.
 */
#include "minigames/island/EscapeKeyEventDetector.h"

#include <any>

#include "core/GameEvents/AbstractGameEvent.h"
#include "core/boot/SceneController.h"
#include "minigames/island/CollectiblesLandInitParam.h"
#include "minigames/island/SequenceManager.h"

namespace CollectiblesLand::Scripts::Events {

void EscapeKeyEventDetector::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->AddBackFunction(GameManager::BackAction(this, &EscapeKeyEventDetector::OnEscapeKeyPressed),
                              priority);
        _registered = true;
    }
}

void EscapeKeyEventDetector::OnDestroy() {
    if (!_registered) return;
    // The registered action is not kept, so an equal one is built from the same object and method
    // to remove it.
    if (GameManager* game = GameManager::Instance())
        game->RemoveBackFunction(GameManager::BackAction(this, &EscapeKeyEventDetector::OnEscapeKeyPressed));
}

bool EscapeKeyEventDetector::OnEscapeKeyPressed() {
    if (escapeKeyEvent) escapeKeyEvent->Raise();
    return true;
}

void CollectiblesLandInitializer::Start() {
    std::optional<CollectiblesLandInitParam> param;
    if (SceneController* scenes = SceneController::Instance()) {
        const std::any stored = scenes->GetCustomParam(SceneName::CollectiblesLand);
        // The pointer form of any_cast gives null for an empty or differently typed value instead
        // of throwing, so the sequence then starts with an empty param.
        if (const auto* p = std::any_cast<CollectiblesLandInitParam>(&stored)) param = *p;
        scenes->ClearCustomParam(SceneName::CollectiblesLand);
    }
    if (SequenceManager* sequence = sequenceManager.Get()) sequence->Initialize(param);
}

}  // namespace CollectiblesLand::Scripts::Events
