/*
 * Connects the mini games to the service registry and to two scenes. The service objects are
 * function statics because the registry receives bare pointers, which have to stay valid after
 * Register returns. Scene work is handed over as lambdas that build on the scene they are given.
 */
#include "minigames/Register.h"

#include <string>

#include "core/Services.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "minigames/AvoidPoopsButton.h"
#include "minigames/MiniGamePopupService.h"
#include "minigames/island/IslandPopups.h"
#include "minigames/island/IslandScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/IMiniGamePopups.h"
#include "ui/MainUiScene.h"

namespace minigames {

void Register() {
    static MiniGamePopupService popups;
    core::Services::Register<ui::IMiniGamePopups>(&popups);
    // After the bars: the avoid-poops button rests and pulses with the game's interval.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 205, [](engine::Scene& scene) {
            engine::GameObject* canvas = boot::SceneRoot(scene, boot::kMainCanvas);
            // Without a main canvas the list is empty and the scene is left as it is.
            for (auto* go : canvas ? canvas->GetComponentsInChildren<engine::Transform>(true)
                                   : std::vector<engine::Transform*>{})
                if (go->GetGameObject()->Name() == "AvoidPoopsUIButton") {
                    auto* button = go->GetGameObject()->AddComponent<AvoidPoops::AvoidPoopsButton>();
                    button->scaleTarget.Reset(go);
                    // The first match ends the search, so one button at most gets the behaviour.
                    return;
                }
        });

    static CollectiblesLand::Scripts::UI::IslandPopupOwner island;
    core::Services::Register<ui::IIsland>(&island);
    const std::string scene(ToString(SceneName::CollectiblesLand));
    // The island is built in steps numbered 100 for the world, 200 for the bars and 300 for its
    // own UI. Each lambda dereferences its root at once, so the scene must already hold that root.
    engine::SceneManager::AddSceneContribution(scene, 100, [](engine::Scene& s) {
        CollectiblesLand::Scripts::BuildIslandWorld(*boot::SceneRoot(s, boot::kWorldRoot));
    });
    // The bars come to the island too: the way home, the level and the island's mini-game button.
    engine::SceneManager::AddSceneContribution(
        scene, 200, [](engine::Scene& s) { ui::BuildMainUi(*boot::SceneRoot(s, boot::kMainCanvas)); });
    engine::SceneManager::AddSceneContribution(scene, 300, [](engine::Scene& s) {
        CollectiblesLand::Scripts::BuildIslandUi(*boot::SceneRoot(s, boot::kMainCanvas));
    });
}

}  // namespace minigames
