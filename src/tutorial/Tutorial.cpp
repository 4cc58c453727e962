#include "tutorial/Tutorial.h"

#include "core/Services.h"
#include "core/data/StaticData.h"
#include "core/services/IMainUi.h"
#include "pet/DidovazoduController.h"
#include "platform/engine/GameObject.h"
#include "progression/InGameInitializer.h"

namespace TBTutorial::Scripts {

bool Tutorial::IsComplete(TutorialType type, const TutorialSaveData* customData) const {
    const TutorialSaveData& record = customData ? *customData : Data::StaticData::TutorialSaveData();
    return record.GetTutorialComplete(type);
}

void Tutorial::StartTutorial(TutorialType type) {
    if (type != TutorialType::Initial) return;
    Data::StaticData::TutorialSaveData().SetTutorialComplete(type, true);
    // The end of the first run: play starts in the living room with the whole UI and the pet's touches.
    if (auto* initializer = engine::FindObjectOfType<InGameInitializer>())
        initializer->AfterTutorial(IngameWaypoint::Mainroom);
    core::Services::Get<core::IMainUi>().SetUIVisibility(true);
    if (auto* care = DidovazoduController::Instance()) care->touchEnabled = true;
}

}  // namespace TBTutorial::Scripts
