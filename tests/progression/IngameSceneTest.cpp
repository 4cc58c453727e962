#include <gtest/gtest.h>

#include "core/Register.h"
#include "core/boot/SceneRoots.h"
#include "core/boot/Scenes.h"
#include "pet/Register.h"
#include "progression/Register.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// The core builds the in-game scene's skeleton; the home and a layer above add their objects to it.
class IngameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Register();
        pet::Register();
        progression::Register();
    }
    static GameObject* Root(std::string_view name) { return SceneManager::GetActiveScene()->FindRoot(name); }
    testing_support::TestEngine engine;
};

TEST_F(IngameSceneTest, BuiltFromTheSkeletonAndTheContributionsOfTwoLayers) {
    // A layer above the pet puts a bar on the main canvas, over the home, and a toast layer on top.
    SceneManager::AddSceneContribution("Ingame", 200, [](Scene& scene) {
        ui::UiBuilder b(boot::SceneRoot(scene, boot::kMainCanvas));
        b.Label("TopBar", "2,000", {0, 860}, 48, Color::White());
        GameObject::Create("Toasts", boot::SceneRoot(scene, boot::kOverlayCanvas));
    });
    SceneManager::LoadScene("Ingame");

    for (auto name :
         {boot::kWorldRoot, boot::kRoomsRoot, boot::kMainCanvas, boot::kPopupCanvas, boot::kOverlayCanvas})
        EXPECT_NE(Root(name), nullptr) << name;
    EXPECT_NE(Root(boot::kWorldRoot)->Find("Home/LivingRoom"), nullptr);  // the rooms' part
    EXPECT_NE(Root(boot::kMainCanvas)->Find("TopBar"), nullptr);          // the upper layer's part
    EXPECT_NE(Root(boot::kOverlayCanvas)->Find("Toasts"), nullptr);
}

TEST_F(IngameSceneTest, AContributionNamingARootTheSceneLacksFailsAlone) {
    SceneManager::AddSceneContribution("Ingame", 300, [](Scene& scene) {
        GameObject::Create("Lost", boot::SceneRoot(scene, "NoSuchRoot"));
    });
    ScopedLogCapture log;
    SceneManager::LoadScene("Ingame");
    EXPECT_TRUE(log.Contains(LogType::Error, "scene Ingame has no root NoSuchRoot"));
    EXPECT_NE(Root(boot::kWorldRoot)->Find("Home/LivingRoom"), nullptr);
}

TEST_F(IngameSceneTest, RegisteringTheScenesAgainIsRefused) {
    EXPECT_THROW(boot::RegisterScenes(), std::logic_error);
}

}  // namespace
