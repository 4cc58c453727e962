#include "progression/Register.h"

#include <string>

#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "progression/DailyResetController.h"
#include "progression/InGameInitializer.h"
#include "progression/ProgressionPopups.h"
#include "progression/rewards/RewardsService.h"
#include "progression/rooms/HomeScene.h"
#include "progression/rooms/RoomDecoratorService.h"
#include "progression/rooms/ui/DecorateViewScene.h"
#include "ui/PopupManager.h"

namespace progression {

void Register() {
    static Rooms::RoomDecoratorService decorator;
    core::Services::Register<core::IRoomDecorator>(&decorator);
    static RewardsService rewards;
    core::Services::Register<core::IRewards>(&rewards);
    static ProgressionPopups popups;
    core::Services::Register<ui::IProgressionPopups>(&popups);
    // A level whose rewards were left unclaimed in an earlier run is offered again at the first start.
    InGameInitializer::EntryPopups().Add(30, "LevelUp", []() -> std::function<engine::GameObject*()> {
        if (Data::StaticData::Player().LowestPendingLevel() <= 0) return nullptr;
        return [] {
            static const Data::LevelRewards kNone;
            auto* manager = PopupManager::Instance();
            UIPopup* popup = manager ? manager->ShowLevelUpEvent(0, kNone) : nullptr;
            return popup ? popup->GetGameObject() : nullptr;
        };
    });
    GameManager::InitializeSteps().Add(40, "DailyReward.DailyResetController",
                                       [] { DailyReward::DailyResetController::Instance()->Init(); });
    // The home comes first in the in-game scene: the four rooms, the camera and the lights.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 100,
        [](engine::Scene& scene) { Rooms::BuildHome(*boot::SceneRoot(scene, boot::kWorldRoot)); });
    // The decoration view lies over the bars.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 240,
        [](engine::Scene& scene) { Rooms::BuildDecorateView(*boot::SceneRoot(scene, boot::kMainCanvas)); });
}

}  // namespace progression
