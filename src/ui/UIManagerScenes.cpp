#include "core/Services.h"
#include "core/data/TutorialType.h"
#include "core/services/ITutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/MainViews.h"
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
    if (BottomView* bottom = BottomViewInstance.Get())
        if (engine::CanvasGroup* care = bottom->CareCanvasGroup.Get()) care->SetAlpha(home ? 1.f : 0.f);
}
