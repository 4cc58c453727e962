#include "core/boot/BootstrapController.h"

#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"

void BootstrapController::Start() {
    StartRoutine([this] { return Run(); });
}

engine::Task<> BootstrapController::Run() {
    co_await engine::NextFrame();
    // The title starts once the game manager has applied the options record.
    if (!GameManager::HasInstance() || !GameManager::Instance()->IsStarted())
        co_await engine::Until(
            [] { return !GameManager::HasInstance() || GameManager::Instance()->IsStarted(); });
    SceneController::Instance()->LoadSceneAsync(SceneName::Title);
}
