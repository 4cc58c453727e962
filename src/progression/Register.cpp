/*
 * Plugs the progression layer into the game. Three function-local statics become the room
 * decorator, rewards and popup services, one startup step initialises the daily reset, and three
 * contributions add the home, the daily buttons and the decoration view to the in-game scene. The
 * scene parts are passed as lambdas, so this code only records them; each looks up its parent root
 * when it is called.
 */
#include "progression/Register.h"

#include <string>

#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "platform/engine/SceneManager.h"
#include "progression/DailyResetController.h"
#include "progression/ProgressionPopups.h"
#include "progression/costumes/CostumeDresser.h"
#include "progression/daily/DailyRewardScene.h"
#include "progression/rewards/RewardsService.h"
#include "progression/rooms/HomeScene.h"
#include "progression/rooms/RoomDecoratorService.h"
#include "progression/rooms/ui/DecorateViewScene.h"

namespace progression {

// The services are registered by address, so they are static: a plain local would leave a dangling
// pointer once this function returned.
void Register() {
    static Rooms::RoomDecoratorService decorator;
    core::Services::Register<core::IRoomDecorator>(&decorator);
    static RewardsService rewards;
    core::Services::Register<core::IRewards>(&rewards);
    static ProgressionPopups popups;
    core::Services::Register<ui::IProgressionPopups>(&popups);
    CharacterCustomizing::CostumeDresser::DressEveryPet();
    // Instance() sits inside the lambda, so the controller is looked up when the step runs, not at
    // registration.
    GameManager::InitializeSteps().Add(40, "DailyReward.DailyResetController",
                                       [] { DailyReward::DailyResetController::Instance()->Init(); });
    // The home comes first in the in-game scene: the four rooms, the camera and the lights.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 100,
        [](engine::Scene& scene) { Rooms::BuildHome(*boot::SceneRoot(scene, boot::kWorldRoot)); });
    // The daily coin and gem buttons join the top bar.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 206, [](engine::Scene& scene) {
            // The canvas root has to exist by then, since the result is dereferenced directly.
            DailyReward::BuildDailyRewardButtons(*boot::SceneRoot(scene, boot::kMainCanvas));
        });
    // The decoration view lies over the bars.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 240,
        [](engine::Scene& scene) { Rooms::BuildDecorateView(*boot::SceneRoot(scene, boot::kMainCanvas)); });
}

}  // namespace progression
