#include <gtest/gtest.h>

#include <memory>

#include "MainUiFixture.h"
#include "core/ExtendClass.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/UiBuilder.h"
#include "support/CareValues.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "ui/MainUiScene.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

// The bars built on a canvas of their own, with the main UI started.
class MainUiTest : public ui_test::MainUiFixture {
protected:
    CareData& Care() { return Data::StaticData::Character().CareData; }
    void SetCare(CareType type, int value) { testing_support::SetCare(type, value); }
    CareItem* Item(CareType type) { return manager->BottomViewInstance->GetCareItem(type); }
    // Seconds until the gauge stops filling.
    double FillTime(CareType type) {
        double t = 0;
        while (manager->IsFilling(type) && t < 2) {
            engine->RunFrames(1, 0.005);
            t += 0.005;
        }
        return t;
    }
};

TEST_F(MainUiTest, TheGaugesStartAtTheCareValuesWithTheLowMarkerAtFortyAndBelow) {
    SetCare(CareType::Play, 40);
    SetCare(CareType::Hungry, 41);
    manager->SetAllCareGaugesInstantly();
    EXPECT_FALSE(manager->IsFilling(CareType::Play));
    EXPECT_FLOAT_EQ(Item(CareType::Play)->ImgCareGauge->FillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(Item(CareType::Play)->ImgCareLowGauge->GetColor().a, 1.f);
    EXPECT_FLOAT_EQ(Item(CareType::Hungry)->ImgCareLowGauge->GetColor().a, 0.f);
    EXPECT_FALSE(Item(CareType::Play)->IsUpArrowPlaying());
}

TEST_F(MainUiTest, ARiseFillsWithTheUpArrowAndASmallFallWithoutArrowInAtLeastATenth) {
    SetCare(CareType::Hungry, 50);
    manager->SetAllCareGaugesInstantly();
    SetCare(CareType::Hungry, 95);
    EXPECT_TRUE(Item(CareType::Hungry)->IsUpArrowPlaying());
    EXPECT_NEAR(FillTime(CareType::Hungry), 0.225, 0.011);
    EXPECT_FLOAT_EQ(Item(CareType::Hungry)->ImgCareGauge->FillAmount(), 0.95f);

    SetCare(CareType::Play, 50);
    manager->SetAllCareGaugesInstantly();
    Item(CareType::Play)->StopArrows();
    SetCare(CareType::Play, 45);
    EXPECT_FALSE(Item(CareType::Play)->IsDownArrowPlaying());
    EXPECT_FALSE(Item(CareType::Play)->IsUpArrowPlaying());
    EXPECT_NEAR(FillTime(CareType::Play), 0.1, 0.011);

    SetCare(CareType::Play, 20);
    EXPECT_TRUE(Item(CareType::Play)->IsDownArrowPlaying());
}

// A gauge shows the newest value however its changes overlap: a fill under way gives way to a later
// change and to a value set at once, and is not left to finish over it.
TEST_F(MainUiTest, AGaugeEndsAtTheLastValueWhenChangesComeDuringAFill) {
    struct Case {
        const char* name;
        bool instantly;  // the second value is set at once rather than filled to
        int second;
    };
    for (const Case& c : {Case{"a second change", false, 45}, Case{"a value set at once", true, 30}}) {
        SCOPED_TRACE(c.name);
        SetCare(CareType::Play, 50);
        manager->SetAllCareGaugesInstantly();
        SetCare(CareType::Play, 100);
        engine->RunFor(0.05);
        ASSERT_TRUE(manager->IsFilling(CareType::Play));
        if (c.instantly) {
            manager->SetCareGaugeInstantly(CareType::Play, static_cast<float>(c.second) * 0.01f);
            EXPECT_FALSE(manager->IsFilling(CareType::Play));
        } else {
            SetCare(CareType::Play, c.second);
        }
        engine->RunFor(1.0);
        EXPECT_FALSE(manager->IsFilling(CareType::Play));
        EXPECT_FLOAT_EQ(Item(CareType::Play)->ImgCareGauge->FillAmount(),
                        static_cast<float>(c.second) * 0.01f);
    }
}

// For a person to look at: the Play gauge after 50 -> 100 and, 0.05 s later, 45, next to the same value
// set at once; both show the gauge a little under half full.
TEST_F(MainUiTest, ScreenshotsOfAGaugeAfterTwoQuickChanges) {
    SetCare(CareType::Play, 50);
    manager->SetAllCareGaugesInstantly();
    SetCare(CareType::Play, 100);
    engine->RunFor(0.05);
    SetCare(CareType::Play, 45);
    engine->RunFor(3.0);
    testing_support::WriteScreenshot(*engine, "gauge_two_quick_changes");
    EXPECT_FLOAT_EQ(Item(CareType::Play)->ImgCareGauge->FillAmount(), 0.45f);
    manager->SetCareGaugeInstantly(CareType::Play, 0.45f);
    engine->RunFrames(2);
    testing_support::WriteScreenshot(*engine, "gauge_set_at_once");
}

TEST_F(MainUiTest, TheLevelGaugeIsClampedAndFullWhenNothingMoreIsNeeded) {
    EXPECT_FLOAT_EQ(UIManager::LevelGaugeFill(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(UIManager::LevelGaugeFill(15, 10), 1.f);
    EXPECT_FLOAT_EQ(UIManager::LevelGaugeFill(-3, 10), 0.f);
    EXPECT_FLOAT_EQ(UIManager::LevelGaugeFill(0, 0), 1.f);
    EXPECT_FLOAT_EQ(UIManager::LevelGaugeFill(3, -1), 1.f);
}

TEST_F(MainUiTest, ASecondTimedBlockIsNotLiftedByTheFirstOnesEnd) {
    std::vector<int> ran;
    manager->BlockScreenTouchForDuration(1.f, std::nullopt, [&] {
        ran.push_back(1);
        EXPECT_TRUE(manager->IsBlockScreen());  // the action runs before the release
    });
    engine->RunFor(0.5);
    manager->BlockScreenTouchForDuration(1.f, std::nullopt, [&] { ran.push_back(2); });
    engine->RunFor(0.6);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(manager->IsBlockScreen());
    engine->RunFor(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(manager->IsBlockScreen());

    manager->BlockScreenTouch(true);
    EXPECT_TRUE(manager->IsBlockScreen());
    manager->BlockScreenTouch(false);
    EXPECT_FALSE(manager->IsBlockScreen());
}

TEST_F(MainUiTest, TheCountersFollowCoinsAndGems) {
    auto& player = Data::StaticData::Player();
    player.AddCoin(500);
    engine->RunFor(1.2);
    EXPECT_EQ(manager->TopViewInstance->Coin->GetText("value")->GetText(),
              ExtendClass::ToNumber(player.GetCoin()));
    EXPECT_EQ(manager->TopViewInstance->Gem->GetText("value")->GetText(),
              ExtendClass::ToNumber(player.GetGem()));
}

TEST_F(MainUiTest, FallingAsleepHidesTheCareGroupAndWakingShowsIt) {
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    Care().SetIsSleep(true);
    EXPECT_FLOAT_EQ(manager->BottomViewInstance->CareCanvasGroup->Alpha(), 0.f);
    Care().SetIsSleep(false);
    EXPECT_FLOAT_EQ(manager->BottomViewInstance->CareCanvasGroup->Alpha(), 1.f);
}

// The title hides the bars; a scene load keeps them hidden and the arrival in a scene shows them again,
// also on a start where no tutorial runs to show them.
TEST_F(MainUiTest, TheBarsHideWhileASceneLoadsAndShowOnArrival) {
    manager->SetUIVisibility(false);
    SceneController::onLoadingStateChanged.Invoke(true);
    EXPECT_FALSE(manager->TopViewInstance->IsVisible());
    EXPECT_FALSE(manager->BottomViewInstance->IsVisible());
    SceneController::onSceneChanged.Invoke(SceneName::Ingame);
    EXPECT_TRUE(manager->TopViewInstance->IsVisible());
    EXPECT_TRUE(manager->BottomViewInstance->IsVisible());
    SceneController::onLoadingStateChanged.Invoke(true);
    EXPECT_FALSE(manager->BottomViewInstance->IsVisible());
    SceneController::onLoadingStateChanged.Invoke(false);
    EXPECT_TRUE(manager->BottomViewInstance->IsVisible());
}

}  // namespace
