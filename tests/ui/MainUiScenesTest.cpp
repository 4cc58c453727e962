/*
 * Checks how the main UI's top and bottom bars react to scene changes, sleep, the tutorial, the
 * mini game's state, cameras, alerts and fades. The fixture builds the bars, starts the manager
 * and runs one frame; the tests then raise SceneController's static events or call the manager,
 * and read visibility, alpha and text back from the views. Invoking onSceneChanged directly
 * imitates an arrival without loading a scene, and only the two tests about the ways to the island
 * and home go through the loading path. The fake tutorial's complete flag decides whether an
 * arrival rearranges the bars or merely shows them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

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
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/tween/Tween.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/world/Camera.h"
#include "support/FakeTutorial.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/CountdownText.h"
#include "ui/MainUiScene.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/Toast.h"
#include "ui/UIAnimationProperties.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

// The bars as each scene shows them.
class MainUiScenesTest : public ui_test::MainUiFixture {
protected:
    // The fixture calls this before it builds the bars, so they find the tutorial from the start.
    // Only a pointer is registered; the tutorial is a member of the test, and TearDown destroys
    // the engine before that member goes.
    void BeforeBars() override { core::Services::Register<core::ITutorial>(&tutorial); }
    bool HomeMenusShown() {
        TopView* top = manager->TopViewInstance.Get();
        // all and any differ only when some menus are on and others off. That mix fails the
        // expectation and returns false, so a half-hidden bar cannot pass as either state.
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
    // A missing item counts as inactive, so a true result also proves that the item exists.
    static bool Active(UIItem* item) { return item && item->GetGameObject()->ActiveSelf(); }

    testing_support::FakeTutorial tutorial;
};

TEST_F(MainUiScenesTest, TheIslandHidesTheHomeMenusAndTheCareButtonsAndHomeShowsThemAgain) {
    struct Case {
        SceneName scene;
        bool menus;
        float care;
    };
    // Home comes twice, once after the island and once after the title, because each of them hides
    // the care buttons and home must bring them back both times.
    for (const Case& c : {Case{SceneName::CollectiblesLand, false, 0.f}, Case{SceneName::Ingame, true, 1.f},
                          Case{SceneName::Title, true, 0.f}, Case{SceneName::Ingame, true, 1.f}}) {
        SCOPED_TRACE(ToString(c.scene));
        // Hides the bars first, so that the visibility checked below can only come from the scene
        // change.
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
        // The title matches neither comparison, so it offers no way to either place.
        EXPECT_EQ(Active(top->ToHomeButton.Get()), c.scene == SceneName::CollectiblesLand);
        EXPECT_EQ(Active(top->ToIslandButton.Get()), c.scene == SceneName::Ingame);
        EXPECT_EQ(Active(top->MiniGame.Get()), c.scene == SceneName::CollectiblesLand);
        // The island's own group shows there only; the photograph mode's group waits for the island;
        // the developer buttons' group shows at home.
        const bool island = c.scene == SceneName::CollectiblesLand;
        const bool home = c.scene == SceneName::Ingame;
        // Makes the group visible by hand and repeats the same arrival, which has to bring it back
        // to 0 in each of the scenes.
        bottom->FocusingUIGroup->SetAlpha(1.f);
        SceneController::onSceneChanged.Invoke(c.scene);
        EXPECT_FLOAT_EQ(bottom->CollectiblesCanvasGroup->Alpha(), island ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(bottom->FocusingUIGroup->Alpha(), 0.f);
        EXPECT_FLOAT_EQ(bottom->CheatGroup->Alpha(), home ? 1.f : 0.f);
    }
}

TEST_F(MainUiScenesTest, AtTheToiletTheWayToTheIslandStaysHiddenOnArrival) {
    // Must be set before the arrival, which reads it to decide whether the way to the island
    // shows.
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Toilets);
    SceneController::onSceneChanged.Invoke(SceneName::Ingame);
    EXPECT_FALSE(Active(manager->TopViewInstance->ToIslandButton.Get()));
    // The waypoint is reached through a static call and not through the fixture, so it is put back
    // for the tests that follow.
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Mainroom);
}

TEST_F(MainUiScenesTest, APetAsleepAtHomeKeepsTheNightLookAndASleepElsewhereChangesNothing) {
    auto& care = Data::StaticData::Character().CareData;
    // The name and the event are set separately: the event rearranges the bars, while the current
    // scene's name tells a later change of sleep whether it happens at home.
    SceneController::Instance()->SetCurrentSceneName(SceneName::CollectiblesLand);
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    care.SetIsSleep(true);
    EXPECT_TRUE(manager->TopViewInstance->IsVisible()) << "the island keeps its bars";
    EXPECT_FLOAT_EQ(CareAlpha(), 0.f);

    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    SceneController::onSceneChanged.Invoke(SceneName::Ingame);
    // The pet fell asleep on the island, so no sleep change happens here; the arrival itself has
    // to read the sleeping state and hide the bars.
    EXPECT_FALSE(manager->TopViewInstance->IsVisible());
    EXPECT_FLOAT_EQ(CareAlpha(), 0.f);
    EXPECT_FLOAT_EQ(manager->BottomViewInstance->MiniGameCanvasGroup->Alpha(), 0.f);

    // Waking at home restores the bars with no new scene change.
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
    // With the tutorial complete, the same arrival would hide the menus and set the care alpha to
    // 0.
    EXPECT_TRUE(HomeMenusShown()) << "the tutorial decides what shows";
    EXPECT_FLOAT_EQ(CareAlpha(), 1.f);
}

// Counts how often the event is raised. It is used as a local object, so it must be taken off the
// event before its test ends.
struct RaiseCounter : IGameEventListener {
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

TEST_F(MainUiScenesTest, TheIslandsMiniGameButtonShowsItsFaceThePetAndTheCooldownAndPressesOnlyWhenPlayable) {
    // The button is active only on the island, so the tests of its face and taps start from there.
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
    // The countdown drops fractions: 90 seconds less one frame is 89 and a bit, shown as 01:29,
    // and 3725 seconds (1:02:05) becomes 1:02:04. The hour appears only when there is one. A null
    // timer means the text is not checked.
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
        // Both faces receive the sprite, whichever of them is showing.
        EXPECT_EQ(button->GetImage("char")->GetSprite(), sprite);
        EXPECT_EQ(button->GetImage("uChar")->GetSprite(), sprite);
        auto* timer = button->GetCustomComponent<CountdownText>("timer");
        ASSERT_TRUE(timer);
        if (c.timer) {
            EXPECT_TRUE(timer->IsCounting());
            EXPECT_EQ(timer->text->GetText(), c.timer);
        }

        // The counter runs on through the cases, so each one compares with its own starting value.
        const int before = counter.raised;
        // The tap must land even when the button is not playable; otherwise a count of zero would
        // prove nothing about the button.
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
    // The island comes first, so that the second round really is a way back home.
    for (const bool toIsland : {true, false}) {
        SCOPED_TRACE(toIsland ? "to the island" : "home");
        int started = 0;
        // The event also reports the end of a load. Adding the bool counts starts only, since
        // false adds 0.
        const UniqueEvent<bool>::Handler onLoading([&](bool loading) { started += loading; });
        SceneController::onLoadingStateChanged.Add(onLoading);
        // No frame runs between the two presses, so the second one falls while the first load is
        // still under way.
        for (int press = 0; press < 2; ++press)
            toIsland ? manager->OnClickToIsland() : manager->OnClickToHome();
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(SceneController::Instance()->IsLoading());
        // The handler refers to this round's counter, so it is removed before the round ends.
        SceneController::onLoadingStateChanged.Remove(onLoading);
        // Lets the load finish, or the next round's press would be turned away as a second one.
        engine->RunUntil([] { return !SceneController::Instance()->IsLoading(); }, 600);
    }
}

// Until the island brings its scene, its button shows the coming-soon toast and leaves the player at
// home, where the way back is: no load starts.
TEST_F(MainUiScenesTest, WithoutTheIslandItsButtonShowsTheComingSoonToastAndStaysHome) {
    boot::RegisterScenes();
    // The count catches a load that starts and ends within the tap, which IsLoading alone would
    // miss.
    int started = 0;
    const UniqueEvent<bool>::Handler onLoading([&](bool loading) { started += loading; });
    SceneController::onLoadingStateChanged.Add(onLoading);
    testing_support::TestInput input(*engine);
    ASSERT_TRUE(input.TapObject("ToIslandButton"));
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(SceneController::Instance()->IsLoading());
    Toast* toast = PopupManager::Instance()->CurrentToast();
    ASSERT_NE(toast, nullptr);
    // Compares with the localised text, so the check does not depend on the language in use.
    EXPECT_EQ(toast->Message, Localization::Extend::ToLocalize("coming_soon"));
    SceneController::onLoadingStateChanged.Remove(onLoading);
}

// The camera that touch handling uses: the current one at once, then each change to another one; each
// arrival in a scene without a camera of its own publishes the main camera again.
TEST_F(MainUiScenesTest, TheCameraSubscribersHearTheCurrentCameraAndEachChangeToAnother) {
    auto* homeGo = GameObject::Create("HomeCamera");
    homeGo->SetTag(Camera::kMainCameraTag);
    Camera* home = homeGo->AddComponent<Camera>();
    Camera* island = GameObject::Create("IslandCamera")->AddComponent<Camera>();
    // Looking the camera up does not publish it: the subscriber below still hears null first,
    // although this already returns the home camera.
    ASSERT_EQ(manager->MainCamera(), home);
    std::vector<Camera*> heard;
    auto subscription = manager->SubscribeMainCameraChange([&](Camera* c) { heard.push_back(c); });
    ASSERT_EQ(heard.size(), 1u) << "the current camera arrives at once";
    EXPECT_EQ(heard[0], nullptr);
    SceneController::onSceneChanged.Invoke(SceneName::Ingame);
    manager->SetMainCameraProperty(island);
    // Setting the same camera twice must be heard once.
    manager->SetMainCameraProperty(island);
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    SceneController::onSceneChanged.Invoke(SceneName::Ingame);
    // None was the main camera when the main UI started; the island's publication is heard once.
    EXPECT_EQ(heard, (std::vector<Camera*>{nullptr, home, island, home}));
}

// The "new" badges of the daily missions and of the attendance check follow their own calls, and stay
// on bars a later scene builds.
TEST_F(MainUiScenesTest, EachAlertBadgeFollowsItsOwnCallAndStaysOnTheNextScenesBars) {
    // Looks the top view up at each call and keeps no pointer to it, so after the second set of
    // bars is built the same helper reads the new ones.
    auto badge = [this](UIItem* (*part)(TopView&)) {
        UIItem* item = part(*manager->TopViewInstance);
        return item->GetImage("icon_new")->GetGameObject()->ActiveSelf();
    };
    auto mission = [](TopView& t) { return t.DailyMission.Get(); };
    auto attendance = [](TopView& t) { return t.AttendanceCheck.Get(); };
    struct Case {
        bool missionAlert, attendanceAlert;
    };
    // From case to case only one flag changes, so a call that also moved the other badge would
    // show.
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.missionAlert << c.attendanceAlert);
        manager->SetAlertMission(c.missionAlert);
        manager->SetAlertAttendance(c.attendanceAlert);
        EXPECT_EQ(badge(mission), c.missionAlert);
        EXPECT_EQ(badge(attendance), c.attendanceAlert);
    }
    // Set before the new bars exist, so they have to take it from the manager; attendance is still
    // false from the last case.
    manager->SetAlertMission(true);
    ui::UiBuilder canvas("NextScene");
    ui::BuildMainUi(*canvas.Root());
    engine->RunFrames(1);
    EXPECT_TRUE(badge(mission));
    EXPECT_FALSE(badge(attendance));
}

// The first scene change after the first run only learns the bars' entry animation; each later arrival
// at home plays it (the top bar drops in from above), an arrival elsewhere does not.
TEST_F(MainUiScenesTest, TheEntryAnimationPlaysAtEachArrivalAtHomeButTheFirst) {
    auto* root = FindObjectOfType<MainUiRoot>();
    ASSERT_TRUE(root && root->entryAnimation);
    RectTransform* bar = root->entryAnimation->animationSteps.at(0).animations.at(0)->uiElement.Get();
    ASSERT_NE(bar, nullptr);
    // The resting height is read before any arrival, while the bar has not been moved yet.
    const float rest = bar->AnchoredPosition().y;
    // Watches the bar for 30 frames after an arrival and reports whether it ever left its resting
    // height by more than 1 unit. Looking only at the end would miss the animation, because the
    // bar finishes where it began.
    auto movedAfterArrival = [&](SceneName scene) {
        SceneController::onSceneChanged.Invoke(scene);
        bool moved = false;
        for (int i = 0; i < 30; ++i) {
            engine->RunFrames(1);
            moved = moved || std::abs(bar->AnchoredPosition().y - rest) > 1.f;
        }
        EXPECT_NEAR(bar->AnchoredPosition().y, rest, 0.5f) << "the bar ends where it stands";
        return moved;
    };
    tutorial.complete = false;
    EXPECT_FALSE(movedAfterArrival(SceneName::Ingame)) << "the first run decides";
    tutorial.complete = true;
    // The arrival during the tutorial did not count as the learning one, so this one still shows
    // no movement.
    EXPECT_FALSE(movedAfterArrival(SceneName::Ingame)) << "the first arrival only learns it";
    EXPECT_FALSE(movedAfterArrival(SceneName::CollectiblesLand));
    EXPECT_TRUE(movedAfterArrival(SceneName::Ingame));
    // Home after home plays as well: what matters is the arrival, not a change of place.
    EXPECT_TRUE(movedAfterArrival(SceneName::Ingame));
}

// The fade returns its tween: killed, it stops where it is and its follow-up never runs; left alone it
// reaches its opacity and runs the follow-up once.
TEST_F(MainUiScenesTest, TheFadeReturnsItsTweenForTheCallerToKillOrAwait) {
    manager->SetColorFadeScreen(Color{1, 1, 1, 0});
    int ended = 0;
    tween::Tween fade = manager->FadeToScreen(1.f, 1.f, [&] { ++ended; });
    EXPECT_TRUE(fade.IsActive());
    engine->RunFor(0.5);
    const float halfWay = manager->GetColorFadeScreen().a;
    // Half of a one second fade from 0 to 1; the margin of 0.1 leaves room for the length of a
    // frame.
    EXPECT_NEAR(halfWay, 0.5f, 0.1f);
    fade.Kill();
    // Runs well past the moment the fade would have ended, so a tween that was still alive would
    // show in the opacity or in the count.
    engine->RunFor(1.0);
    EXPECT_FLOAT_EQ(manager->GetColorFadeScreen().a, halfWay);
    EXPECT_EQ(ended, 0);
    // Starts from the opacity where the killed fade stopped. Its own follow-up is the only one
    // that may run, so the count ends at 1.
    tween::Tween back = manager->FadeToScreen(0.f, 0.25f, [&] { ++ended; });
    engine->RunFor(0.5);
    EXPECT_FALSE(back.IsActive());
    EXPECT_FLOAT_EQ(manager->GetColorFadeScreen().a, 0.f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
