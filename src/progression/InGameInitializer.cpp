/*
 * Sequences the start and teardown of play in the in-game scene. Start prepares the rooms and
 * wakes the pet, then either goes straight on to AfterTutorial or hands over to the first-run
 * tutorial. AfterTutorial may run more than once per scene, while its last part is guarded by a
 * static flag that spans scenes. OnDestroy undoes the parts that would otherwise outlive the
 * component: the pet, the care loop and the back handler.
 */
#include "progression/InGameInitializer.h"

#include <vector>

#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/CharacterData.h"
#include "core/data/LevelRewards.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/services/IPopupRelay.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/Poop.h"
#include "pet/VisualController.h"
#include "platform/engine/StaticState.h"
#include "progression/daily/OfflineRewardManager.h"
#include "progression/daily/RewardPackController.h"
#include "progression/rooms/RoomDecorator.h"
#include "services/ads/AdManager.h"
#include "ui/PopupManager.h"
#include "ui/UIPopup.h"

using TBTutorial::Scripts::TutorialType;

bool InGameInitializer::OneTimeChecked = false;

namespace {
// Registers a reset for the flag, since a static keeps its value across scenes; after the reset
// the one-time part of AfterTutorial can run again.
[[maybe_unused]] const bool kOneTimeCheckedReset = engine::StaticState::Register(
    "InGameInitializer::OneTimeChecked", [] { InGameInitializer::OneTimeChecked = false; });
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
// Adding and removing both build the action here, so the two name the same object and method and a
// removal can match the earlier registration.
GameManager::BackAction BackHandler(InGameInitializer* self) {
    return GameManager::BackAction(self, &InGameInitializer::OnEscapeKeyPressed);
}
}  // namespace

void InGameInitializer::Start() {
    BeforeTutorial();
    auto& tutorial = core::Services::Get<core::ITutorial>();
    // With the tutorial finished, play resumes at the current waypoint. Otherwise Start ends here
    // without creating the pet or adding the back handler, which wait for AfterTutorial.
    if (tutorial.IsComplete(TutorialType::Initial))
        AfterTutorial(VisualController::CurrentIngameWaypoint().Value());
    else
        tutorial.StartTutorial(TutorialType::Initial);
}

void InGameInitializer::BeforeTutorial() {
    if (Rooms::RoomDecorator* decorator = roomDecorator.Get()) decorator->Init();
    if (auto* view = VisualController::Instance()) view->SetVisualCollection(visualCollection.Get());
    // Every visit starts with the pet up.
    if (Care().GetIsSleep()) Care().SetIsSleep(false);
}

void InGameInitializer::AfterTutorial(IngameWaypoint waypoint) {
    // The banner is asked for without waiting for its answer (banners load but never show here).
    if (auto* ads = Advertisement::AdManager::Instance()) {
        [[maybe_unused]] auto banner = ads->ShowAd(core::AdPlacement::Banner);  // runs on when dropped
        ads->SetAutoBannerControlEnabled(true);
    }
    if (PoopGenerator* poops = poopGenerator.Get()) poops->Init();
    if (RewardPackController* packs = rewardPackController.Get()) packs->Init();
    if (auto* pets = CharacterManager::Instance()) pets->CreateCharacter();
    auto* care = DidovazoduController::Instance();
    // Follows CreateCharacter, so the care loop starts once the pet has been requested.
    if (care) care->HandleCareData();
    if (auto* view = VisualController::Instance())
        view->MoveToWaypoint(Care().GetIsSleep() ? IngameWaypoint::Bedroom : waypoint);
    if (auto* gm = GameManager::Instance()) {
        // A second call (the tutorial's end after a start of play) must leave one handler.
        gm->RemoveBackFunction(BackHandler(this));
        gm->AddBackFunction(BackHandler(this), kBackPriority);
    }
    // Everything above runs on each call; what follows runs once, until the flag is reset.
    if (OneTimeChecked) return;
    if (care) care->InitializeTouchEventHandlers();
    core::Services::Get<core::IPopupRelay>().ShowRelayPopup(EntryPopups(), nullptr);
    OneTimeChecked = true;
}

// Decides now which popups are due, but opens none: each entry carries a function that the relay
// calls later and that returns the opened object, or null when nothing opened. The order of the
// checks is the order of the entries.
std::vector<core::IPopupRelay::Entry> InGameInitializer::EntryPopups() {
    std::vector<core::IPopupRelay::Entry> popups;
    // The opener is moved into the lambda, which then owns it after this function's local is gone.
    if (auto offline = OfflineRewardManager::Instance()->GetOfflineRewards(true))
        popups.emplace_back("OfflineReward", [open = std::move(*offline)]() -> engine::GameObject* {
            UIPopup* popup = open();
            return popup ? popup->GetGameObject() : nullptr;
        });
    if (Data::StaticData::AttendanceCheck().IsLeftCanGetReward())
        popups.emplace_back("Attendance", []() -> engine::GameObject* {
            auto* manager = PopupManager::Instance();
            UIPopup* popup = manager ? manager->ShowAttendanceCheck() : nullptr;
            return popup ? popup->GetGameObject() : nullptr;
        });
    // Zero or less means no level is waiting, so no entry is added.
    if (Data::StaticData::Player().LowestPendingLevel() > 0)
        popups.emplace_back("LevelUp", []() -> engine::GameObject* {
            // Passed as a filler along with level 0, because ProgressionPopups::ShowLevelUpEvent
            // looks up the pending level and its rewards itself.
            static const Data::LevelRewards kNone;
            auto* manager = PopupManager::Instance();
            UIPopup* popup = manager ? manager->ShowLevelUpEvent(0, kNone) : nullptr;
            return popup ? popup->GetGameObject() : nullptr;
        });
    return popups;
}

// Walks one step back towards the main room: Bathtub goes to Bathroom, and the next press goes to
// Mainroom. From there, a further press offers to leave the game.
bool InGameInitializer::OnEscapeKeyPressed() {
    auto* view = VisualController::Instance();
    if (!view) return true;
    switch (VisualController::CurrentIngameWaypoint().Value()) {
        case IngameWaypoint::Toilets:
        case IngameWaypoint::Bathtub:
            view->MoveToWaypoint(IngameWaypoint::Bathroom);
            break;
        case IngameWaypoint::Bedroom:
            // While the pet sleeps the bedroom acts as the end of the path, so the exit popup
            // opens and the camera stays.
            if (Care().GetIsSleep()) {
                if (auto* gm = GameManager::Instance()) gm->ShowGameExitPopup();
            } else {
                view->MoveToWaypoint(IngameWaypoint::Mainroom);
            }
            break;
        case IngameWaypoint::Mainroom:
            if (auto* gm = GameManager::Instance()) gm->ShowGameExitPopup();
            break;
        case IngameWaypoint::Kitchen:
        case IngameWaypoint::Bathroom:
            view->MoveToWaypoint(IngameWaypoint::Mainroom);
            break;
    }
    return true;
}

// Each block checks HasInstance first, because asking for Instance could create the singleton
// during shutdown.
void InGameInitializer::OnDestroy() {
    // At the end of the run the services may already be gone; none is made anew for the teardown.
    if (CharacterManager::HasInstance())
        if (auto* pets = CharacterManager::Instance()) pets->DestroyCharacter();
    if (DidovazoduController::HasInstance())
        if (auto* care = DidovazoduController::Instance()) {
            care->StopCareDataHandling();
            // A looped voice would go on playing over the next scene.
            care->StopSleepingAudio();
        }
    if (GameManager::HasInstance())
        if (auto* gm = GameManager::Instance()) gm->RemoveBackFunction(BackHandler(this));
}
