#include "core/boot/BootstrapController.h"

#include "core/boot/SceneController.h"

void BootstrapController::Start() {
    StartRoutine([this] { return Run(); });
}

engine::Task<> BootstrapController::Run() {
    co_await engine::NextFrame();
    SceneController::Instance()->LoadSceneAsync(SceneName::Title);
}
