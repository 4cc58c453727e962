#include "minigames/Register.h"

#include <string>

#include "core/Services.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "minigames/AvoidPoopsButton.h"
#include "minigames/MiniGamePopupService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/IMiniGamePopups.h"

namespace minigames {

void Register() {
    static MiniGamePopupService popups;
    core::Services::Register<ui::IMiniGamePopups>(&popups);
    // After the bars: the avoid-poops button rests and pulses with the game's interval.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 205, [](engine::Scene& scene) {
            engine::GameObject* canvas = boot::SceneRoot(scene, boot::kMainCanvas);
            for (auto* go : canvas ? canvas->GetComponentsInChildren<engine::Transform>(true)
                                   : std::vector<engine::Transform*>{})
                if (go->GetGameObject()->Name() == "AvoidPoopsUIButton") {
                    auto* button = go->GetGameObject()->AddComponent<AvoidPoops::AvoidPoopsButton>();
                    button->scaleTarget.Reset(go);
                    return;
                }
        });
}

}  // namespace minigames
