#include <gtest/gtest.h>

#include <memory>

#include "FakePopupOwners.h"
#include "MainUiFixture.h"
#include "core/GameEvents/IGameEventListener.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/boot/Scenes.h"
#include "core/data/CharacterData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/ITutorial.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/FakeTutorial.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/CountdownText.h"
#include "ui/MainUiScene.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

// The bars as each scene shows them.
class MainUiScenesTest : public ui_test::MainUiFixture {
protected:
    void BeforeBars() override { core::Services::Register<core::ITutorial>(&tutorial); }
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
    static bool Active(UIItem* item) { return item && item->GetGameObject()->ActiveSelf(); }

    testing_support::FakeTutorial tutorial;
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
        // The bedroom's and the mini games' groups go with the care buttons.
        BottomView* bottom = manager->BottomViewInstance.Get();
        EXPECT_FLOAT_EQ(bottom->BedroomCanvasGroup->Alpha(), c.care);
        EXPECT_FLOAT_EQ(bottom->MiniGameCanvasGroup->Alpha(), c.care);
        // Each scene offers the way to the other.
        TopView* top = manager->TopViewInstance.Get();
        EXPECT_EQ(Active(top->ToHomeButton.Get()), c.scene == SceneName::CollectiblesLand);
        EXPECT_EQ(Active(top->ToIslandButton.Get()), c.scene == SceneName::Ingame);
        EXPECT_EQ(Active(top->MiniGame.Get()), c.scene == SceneName::CollectiblesLand);
    }
}

TEST_F(MainUiScenesTest, AtTheToiletTheWayToTheIslandStaysHiddenOnArrival) {
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Toilets);
    SceneController::onSceneChanged.Invoke(SceneName::Ingame);
    EXPECT_FALSE(Active(manager->TopViewInstance->ToIslandButton.Get()));
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Mainroom);
}

TEST_F(MainUiScenesTest, APetAsleepAtHomeKeepsTheNightLookAndASleepElsewhereChangesNothing) {
    auto& care = Data::StaticData::Character().CareData;
    SceneController::Instance()->SetCurrentSceneName(SceneName::CollectiblesLand);
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    care.SetIsSleep(true);
    EXPECT_TRUE(manager->TopViewInstance->IsVisible()) << "the island keeps its bars";
    EXPECT_FLOAT_EQ(CareAlpha(), 0.f);

    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    SceneController::onSceneChanged.Invoke(SceneName::Ingame);
    EXPECT_FALSE(manager->TopViewInstance->IsVisible());
    EXPECT_FLOAT_EQ(CareAlpha(), 0.f);
    EXPECT_FLOAT_EQ(manager->BottomViewInstance->MiniGameCanvasGroup->Alpha(), 0.f);

    care.SetIsSleep(false);
    EXPECT_TRUE(manager->TopViewInstance->IsVisible());
    EXPECT_FLOAT_EQ(CareAlpha(), 1.f);
    EXPECT_FLOAT_EQ(manager->BottomViewInstance->MiniGameCanvasGroup->Alpha(), 1.f);
}

TEST_F(MainUiScenesTest, BeforeTheFirstRunIsOverASceneChangeOnlyShowsTheBars) {
    tutorial.complete = false;
    manager->SetUIVisibility(false);
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    EXPECT_TRUE(manager->TopViewInstance->IsVisible());
    EXPECT_TRUE(HomeMenusShown()) << "the tutorial decides what shows";
    EXPECT_FLOAT_EQ(CareAlpha(), 1.f);
}

struct RaiseCounter : IGameEventListener {
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

TEST_F(MainUiScenesTest, TheIslandsMiniGameButtonShowsItsFaceThePetAndTheCooldownAndPressesOnlyWhenPlayable) {
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    UIItem* button = manager->TopViewInstance->MiniGame.Get();
    ASSERT_TRUE(Active(button));
    RaiseCounter counter;
    manager->miniGameClickEvent->AddListener(&counter);
    testing_support::TestInput input(*engine);

    struct Case {
        bool playable;
        double cooldownSeconds;
        const char* thumbnail;
        const char* timer;  // the countdown one frame later
    };
    for (const Case& c :
         {Case{false, 90, "thumbnail_Puppy", "01:29"}, Case{true, 0, "thumbnail_Bear", nullptr},
          Case{false, 3725, "thumbnail_tired_Bee", "1:02:04"}}) {
        SCOPED_TRACE(c.thumbnail);
        auto sprite = SpriteRegistry::Get(c.thumbnail);
        ASSERT_TRUE(sprite);
        manager->SetMiniGameUI({TimeSpan::FromSeconds(c.cooldownSeconds), c.playable, sprite});
        engine->RunFrames(1);
        EXPECT_EQ(button->comps.at("playable")->ActiveSelf(), c.playable);
        EXPECT_EQ(button->comps.at("unablePlay")->ActiveSelf(), !c.playable);
        EXPECT_EQ(button->GetImage("char")->GetSprite(), sprite);
        EXPECT_EQ(button->GetImage("uChar")->GetSprite(), sprite);
        auto* timer = button->GetCustomComponent<CountdownText>("timer");
        ASSERT_TRUE(timer);
        if (c.timer) {
            EXPECT_TRUE(timer->IsCounting());
            EXPECT_EQ(timer->text->GetText(), c.timer);
        }

        const int before = counter.raised;
        ASSERT_TRUE(input.TapObject("MiniGame"));
        engine->RunFrames(1);
        EXPECT_EQ(counter.raised - before, c.playable ? 1 : 0) << "only a playable button raises the event";
    }
    manager->miniGameClickEvent->RemoveListener(&counter);
}

// The ways between the home and the island start one load; a second press while it runs starts none.
TEST_F(MainUiScenesTest, TheWaysToTheIslandAndHomeStartOneLoadAtATime) {
    boot::RegisterScenes();
    ui_test::FakeIsland island;
    for (const bool toIsland : {true, false}) {
        SCOPED_TRACE(toIsland ? "to the island" : "home");
        int started = 0;
        const UniqueEvent<bool>::Handler onLoading([&](bool loading) { started += loading; });
        SceneController::onLoadingStateChanged.Add(onLoading);
        for (int press = 0; press < 2; ++press)
            toIsland ? manager->OnClickToIsland() : manager->OnClickToHome();
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(SceneController::Instance()->IsLoading());
        SceneController::onLoadingStateChanged.Remove(onLoading);
        engine->RunUntil([] { return !SceneController::Instance()->IsLoading(); }, 600);
    }
}

// Until the island brings its scene, its button shows the coming-soon toast and leaves the player at
// home, where the way back is: no load starts.
TEST_F(MainUiScenesTest, WithoutTheIslandItsButtonShowsTheComingSoonToastAndStaysHome) {
    boot::RegisterScenes();
    int started = 0;
    const UniqueEvent<bool>::Handler onLoading([&](bool loading) { started += loading; });
    SceneController::onLoadingStateChanged.Add(onLoading);
    testing_support::TestInput input(*engine);
    ASSERT_TRUE(input.TapObject("ToIslandButton"));
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(SceneController::Instance()->IsLoading());
    Toast* toast = PopupManager::Instance()->CurrentToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Message, Localization::Extend::ToLocalize("coming_soon"));
    SceneController::onLoadingStateChanged.Remove(onLoading);
}

}  // namespace
