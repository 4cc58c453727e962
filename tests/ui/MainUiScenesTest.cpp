#include <gtest/gtest.h>

#include <memory>

#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/ITutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuilder.h"
#include "support/TestEngine.h"
#include "ui/MainUiScene.h"
#include "ui/MainViews.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

struct FakeTutorial : core::ITutorial {
    bool complete = true;
    bool IsComplete(TBTutorial::Scripts::TutorialType) override { return complete; }
    void StartTutorial(TBTutorial::Scripts::TutorialType) override {}
};

// The bars as each scene shows them.
class MainUiScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(std::make_unique<HeadlessRenderer>(540, 960));
        core::Services::Register<core::ITutorial>(&tutorial);
        ui::UiBuilder canvas("MainCanvas");
        ui::BuildMainUi(*canvas.Root());
        manager = UIManager::Instance();
        manager->Init();
        engine->RunFrames(1);
    }
    void TearDown() override {
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    bool HomeMenusShown() {
        TopView* top = manager->TopViewInstance.Get();
        bool all = true, any = false;
        for (auto* item : {&top->Coin, &top->Gem, &top->Option, &top->DailyMission, &top->AttendanceCheck,
                           &top->CharCollection}) {
            const bool on = (*item)->GetGameObject()->ActiveSelf();
            all = all && on;
            any = any || on;
        }
        EXPECT_EQ(all, any) << "the home menus show or hide together";
        return all;
    }
    float CareAlpha() { return manager->BottomViewInstance->CareCanvasGroup->Alpha(); }

    std::unique_ptr<testing_support::TestEngine> engine;
    FakeTutorial tutorial;
    UIManager* manager = nullptr;
};

TEST_F(MainUiScenesTest, TheIslandHidesTheHomeMenusAndTheCareButtonsAndHomeShowsThemAgain) {
    struct Case {
        SceneName scene;
        bool menus;
        float care;
    };
    for (const Case& c : {Case{SceneName::CollectiblesLand, false, 0.f}, Case{SceneName::Ingame, true, 1.f},
                          Case{SceneName::Title, true, 0.f}, Case{SceneName::Ingame, true, 1.f}}) {
        SCOPED_TRACE(ToString(c.scene));
        manager->SetUIVisibility(false);
        SceneController::onSceneChanged.Invoke(c.scene);
        EXPECT_TRUE(manager->TopViewInstance->IsVisible());
        EXPECT_TRUE(manager->BottomViewInstance->IsVisible());
        EXPECT_EQ(HomeMenusShown(), c.menus);
        EXPECT_FLOAT_EQ(CareAlpha(), c.care);
    }
}

TEST_F(MainUiScenesTest, BeforeTheFirstRunIsOverASceneChangeOnlyShowsTheBars) {
    tutorial.complete = false;
    manager->SetUIVisibility(false);
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    EXPECT_TRUE(manager->TopViewInstance->IsVisible());
    EXPECT_TRUE(HomeMenusShown()) << "the tutorial decides what shows";
    EXPECT_FLOAT_EQ(CareAlpha(), 1.f);
}

}  // namespace
