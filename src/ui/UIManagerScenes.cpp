#include "core/Services.h"
#include "core/boot/SceneName.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialType.h"
#include "core/services/ITutorial.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/MainViews.h"
#include "ui/UIAnimationSequence.h"
#include "ui/UIManager.h"

void UIManager::ApplySceneGroups(SceneName sceneName) {
    // The first run's tutorial shows and hides these parts itself until it is over.
    if (!core::Services::Get<core::ITutorial>().IsComplete(TBTutorial::Scripts::TutorialType::Initial))
        return;
    const bool island = sceneName == SceneName::CollectiblesLand;
    const bool home = sceneName == SceneName::Ingame;
    if (TopView* top = TopViewInstance.Get()) {
        // The island has no shop counters and no home menus.
        for (const engine::Ref<UIItem>* item : {&top->Coin, &top->Gem, &top->Option, &top->DailyMission,
                                                &top->AttendanceCheck, &top->CharCollection})
            if (UIItem* part = item->Get()) part->GetGameObject()->SetActive(!island);
    }
    const IngameWaypoint waypoint = VisualController::CurrentIngameWaypoint().Value();
    const bool closeView = waypoint == IngameWaypoint::Toilets || waypoint == IngameWaypoint::Bathtub;
    if (TopView* top = TopViewInstance.Get()) {
        // Each scene offers the way to the other one; at the toilet and in the bath the pet is busy.
        if (UIItem* toHome = top->ToHomeButton.Get()) toHome->GetGameObject()->SetActive(island);
        if (UIItem* miniGame = top->MiniGame.Get()) miniGame->GetGameObject()->SetActive(island);
        if (UIItem* toIsland = top->ToIslandButton.Get())
            toIsland->GetGameObject()->SetActive(home && !closeView);
    }
    // Each scene but the island looks through the main camera; the island publishes its own.
    if (!SceneExtensions::UseDifferentCameraSystem(sceneName)) SetMainCameraProperty();
    if (BottomView* bottom = BottomViewInstance.Get()) {
        for (engine::CanvasGroup* group : {bottom->CareCanvasGroup.Get(), bottom->BedroomCanvasGroup.Get(),
                                           bottom->MiniGameCanvasGroup.Get()})
            if (group) group->SetAlpha(home ? 1.f : 0.f);
        if (engine::GameObject* bar = bottom->EvolutionBar.Get()) bar->SetActive(home);
        // The island's groups; the photograph mode's focus group shows only when the island asks.
        if (engine::CanvasGroup* group = bottom->CollectiblesCanvasGroup.Get())
            group->SetAlpha(island ? 1.f : 0.f);
        if (engine::CanvasGroup* group = bottom->FocusingUIGroup.Get()) group->SetAlpha(0.f);
        if (engine::CanvasGroup* group = bottom->CheatGroup.Get()) group->SetAlpha(home ? 1.f : 0.f);
    }
    // A pet asleep at the arrival keeps the night look.
    if (home) ApplySleepState(Data::StaticData::Character().CareData.GetIsSleep());
    PlayEntryAnimationOnArrival(home);
}

void UIManager::PlayEntryAnimationOnArrival(bool home) {
    // The first change after the first run only learns the animation: that arrival is the end of the
    // first run's own show.
    if (!_entryAnimationKnown) {
        _entryAnimationKnown = true;
        return;
    }
    if (!home) return;
    if (UIAnimationSequence* entry = uIAnimationSequence.Get()) entry->PlayAnimationsInSequence();
}
