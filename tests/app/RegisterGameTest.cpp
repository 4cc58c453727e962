#include <gtest/gtest.h>

#include <vector>

#include "app/Game.h"
#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/GameManager.h"
#include "core/services/ICloudStore.h"
#include "core/services/IDebugConsole.h"
#include "core/services/IGenericPopups.h"
#include "core/services/IMainUi.h"
#include "core/services/IPopupOpeners.h"
#include "core/services/IPopupRelay.h"
#include "core/services/IRewards.h"
#include "core/services/IRoomDecorator.h"
#include "core/services/ITutorial.h"
#include "pet/CareActionUi.h"
#include "pet/CareUi.h"
#include "pet/IEvolutionUi.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"
#include "ui/IIsland.h"
#include "ui/IMiniGamePopups.h"
#include "ui/IProgressionPopups.h"
#include "ui/IServicePopups.h"
#include "ui/IToastService.h"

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
    for (auto scene : {"Bootstrap", "Title", "Ingame", "CollectiblesLand"})
        EXPECT_TRUE(engine::SceneManager::HasScene(scene)) << scene;
}

// The services each layer's Register() puts in place, and the ones whose owners are still to come, which
// answer with their Null objects (the popups of those owners show the coming-soon toast). A layer that
// starts registering one moves it from the second list to the first. The ads, the home view and the
// room objects register themselves when their managers start, so neither list names them.
TEST(RegisterGameTest, TheLayersRegisterTheirServicesAndTheMissingOnesAreListed) {
    struct Service {
        const char* name;
        bool (*registered)();
    };
    const Service registered[] = {
        {"core::IMainUi", &core::Services::IsRegistered<core::IMainUi>},
        {"core::IPopupOpeners", &core::Services::IsRegistered<core::IPopupOpeners>},
        {"core::IPopupRelay", &core::Services::IsRegistered<core::IPopupRelay>},
        {"core::IGenericPopups", &core::Services::IsRegistered<core::IGenericPopups>},
        {"core::IDebugConsole", &core::Services::IsRegistered<core::IDebugConsole>},
        {"core::ICloudStore", &core::Services::IsRegistered<core::ICloudStore>},
        {"core::IRoomDecorator", &core::Services::IsRegistered<core::IRoomDecorator>},
        {"core::ITutorial", &core::Services::IsRegistered<core::ITutorial>},
        {"ui::IToastService", &core::Services::IsRegistered<ui::IToastService>},
        {"pet::ICareUi", &core::Services::IsRegistered<pet::ICareUi>},
        {"pet::ICareActionUi", &core::Services::IsRegistered<pet::ICareActionUi>},
        {"pet::IEvolutionUi", &core::Services::IsRegistered<pet::IEvolutionUi>},
        {"ui::IServicePopups", &core::Services::IsRegistered<ui::IServicePopups>},
        {"ui::IMiniGamePopups", &core::Services::IsRegistered<ui::IMiniGamePopups>},
        {"core::IRewards", &core::Services::IsRegistered<core::IRewards>},
        {"ui::IProgressionPopups", &core::Services::IsRegistered<ui::IProgressionPopups>},
        {"ui::IIsland", &core::Services::IsRegistered<ui::IIsland>},
    };
    // Every owner has come; a new interface whose owner is still to come goes here.
    const std::vector<Service> toCome = {
    };
    testing_support::TestEngine engine;
    app::RegisterGame();
    for (const Service& s : registered) EXPECT_TRUE(s.registered()) << s.name << " is registered";
    for (const Service& s : toCome) EXPECT_FALSE(s.registered()) << s.name << " is still to come";
}

}  // namespace
