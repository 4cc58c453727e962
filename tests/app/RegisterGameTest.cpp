#include <gtest/gtest.h>

#include "app/Game.h"
#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/GameManager.h"
#include "core/services/ICloudStore.h"
#include "core/services/IMainUi.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"

namespace {

// What every layer's Register() adds up to: the start-up queue's eight steps and the in-game managers
// in their order, the services of the layers that exist, and the scenes.
TEST(RegisterGameTest, TheLayersAddTheStartUpInItsOrder) {
    testing_support::TestEngine engine;
    app::RegisterGame();
    EXPECT_EQ(Load::BootSteps().Names(),
              (std::vector<std::string>{"Localization.Localize", "ZyvoManager",
                                        "UserPermission.UserPermissionManager", "VersionCheckManager",
                                        "DataTableLoader", "UITextureLoader", "SaveNLoadManager",
                                        "Advertisement.AdManager"}));
    EXPECT_EQ(GameManager::InitializeSteps().Names(),
              (std::vector<std::string>{"UIManager", "CharacterManager", "DidovazoduController",
                                        "DailyReward.DailyResetController", "VisualController",
                                        "ObjectTouchHandler", "TBTutorial.Scripts.Tutorial"}));
    EXPECT_TRUE(core::Services::IsRegistered<core::IMainUi>());
    EXPECT_TRUE(core::Services::IsRegistered<core::ICloudStore>());
    for (auto scene : {"Bootstrap", "Title", "Ingame", "CollectiblesLand"})
        EXPECT_TRUE(engine::SceneManager::HasScene(scene)) << scene;
}

}  // namespace
