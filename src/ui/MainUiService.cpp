/*
 * Forwards main UI requests to the UIManager instance, looked up afresh at each call, and gives
 * the inherited Null answer while there is none. The evolution view's state comes from a shared
 * status value instead.
 */
#include "ui/MainUiService.h"

#include "core/EvolutionViewState.h"
#include "ui/UIManager.h"

namespace ui {

void MainUiService::SetUIVisibility(bool visible) {
    if (auto* manager = UIManager::Instance()) manager->SetUIVisibility(visible);
}

engine::Task<> MainUiService::LoadingCloudIn() {
    if (auto* manager = UIManager::Instance()) return manager->LoadingCloudIn();
    return NullMainUi::LoadingCloudIn();
}

engine::Task<> MainUiService::LoadingCloudOut() {
    if (auto* manager = UIManager::Instance()) return manager->LoadingCloudOut();
    return NullMainUi::LoadingCloudOut();
}

bool MainUiService::IsEvolutionViewOpened() {
    // The status may hold no state; that counts as closed.
    const auto& state = EvolutionViewStatus::Current().Value();
    return state && state->IsOpened;
}

engine::Camera* MainUiService::MainCamera() {
    if (auto* manager = UIManager::Instance()) return manager->MainCamera();
    return NullMainUi::MainCamera();
}

}  // namespace ui
