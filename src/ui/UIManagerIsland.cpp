/*
 * Dresses the mini-game button and answers the taps that lead to the island or a mini-game.
 * SetMiniGameUI writes one setting into the button's parts, while the two click handlers pass the
 * request on, to the scene controller or to an event. Missing parts are tolerated, and a missing
 * button is logged.
 */
#include <utility>

#include "core/GameEvents/AbstractGameEvent.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/CountdownText.h"
#include "ui/IIsland.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

void UIManager::SetMiniGameUI(const MiniGameUISetting& setting) {
    TopView* top = TopViewInstance.Get();
    UIItem* button = top ? top->MiniGame.Get() : nullptr;
    if (!button) {
        CustomLogger::Logger::LogError("UIManager: no mini-game button to dress");
        return;
    }
    // Exactly one of the two parts is shown, and both are written on each call so that no earlier
    // state remains.
    for (const auto& [key, shown] :
         {std::pair{"playable", setting.IsPlayable}, {"unablePlay", !setting.IsPlayable}}) {
        auto part = button->comps.find(key);
        if (part != button->comps.end() && part->second) part->second->SetActive(shown);
    }
    for (const char* key : {"char", "uChar"})
        if (engine::Image* image = button->GetImage(key)) image->SetSprite(setting.Thumbnail);
    if (auto* timer = button->GetCustomComponent<CountdownText>("timer")) timer->Initialize(setting.Cooldown);
    button->SetInteractable(setting.IsPlayable);
}

void UIManager::OnClickToIsland() {
    // Until the island brings its scene there is nothing to go to and no way back from it.
    if (!core::Services::Get<ui::IIsland>().HasIslandScene()) {
        PopupManager::ShowComingSoon();
        return;
    }
    auto* scenes = SceneController::Instance();
    // A tap during a running load is dropped, so a double tap starts one load.
    if (!scenes || scenes->IsLoading()) return;
    scenes->LoadSceneAsync(SceneName::CollectiblesLand, true);
}

void UIManager::OnClickMiniGame() {
    if (miniGameClickEvent) miniGameClickEvent->Raise();
}
