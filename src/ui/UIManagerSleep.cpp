// UIManager: what the bars show while the pet sleeps.
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/MainViews.h"
#include "ui/UIManager.h"

void UIManager::ApplySleepState(bool asleep) {
    // The island and the title have bars of their own; a sleep there changes nothing.
    auto* scenes = SceneController::Instance();
    if (!scenes || scenes->CurrentSceneName() != SceneName::Ingame) return;
    if (TopView* top = TopViewInstance.Get()) top->SetVisible(!asleep && _isVisible);
    BottomView* bottom = BottomViewInstance.Get();
    if (!bottom) return;
    for (engine::CanvasGroup* group : {bottom->CareCanvasGroup.Get(), bottom->MiniGameCanvasGroup.Get()})
        if (group) group->SetAlpha(asleep ? 0.f : 1.f);
    // The show hides and shows the evolution bar itself while it runs.
    CharacterManager* pets = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
    if (engine::GameObject* bar = bottom->EvolutionBar.Get(); bar && !(pets && pets->IsEvolution()))
        bar->SetActive(!asleep);
    if (!asleep) SetSleepSkipButtonsVisible(false);
}

void UIManager::ShowSleepingBottomBar(bool asleep) {
    // The lamp that puts the pet to bed is in the bedroom; elsewhere the room's own parts stay.
    const bool inBedroom = VisualController::CurrentIngameWaypoint().Value() == IngameWaypoint::Bedroom;
    SetSleepSkipButtonsVisible(asleep && inBedroom && Data::StaticData::Character().CareData.GetIsSleep());
}
