#include <utility>

#include "core/GameEvents/AbstractGameEvent.h"
#include "core/Logger.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/CountdownText.h"
#include "ui/MainViews.h"
#include "ui/UIManager.h"

void UIManager::SetMiniGameUI(const MiniGameUISetting& setting) {
    TopView* top = TopViewInstance.Get();
    UIItem* button = top ? top->MiniGame.Get() : nullptr;
    if (!button) {
        CustomLogger::Logger::LogError("UIManager: no mini-game button to dress");
        return;
    }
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

void UIManager::OnClickMiniGame() {
    if (miniGameClickEvent) miniGameClickEvent->Raise();
}
