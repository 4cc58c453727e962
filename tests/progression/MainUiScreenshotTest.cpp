/*
 * Puts the running home screen into a few chosen states, saves a picture of each and uses
 * ExpectShown to confirm that the pieces a person would look for are there. SetUp loads the game
 * for each test. The test then changes what is on screen through UIManager, PopupManager or a
 * scene event, and takes the picture before checking. The suite is parameterised, so each sequence
 * runs again per language. Each yes/no question is hidden before the next popup or toast opens, so
 * order matters inside a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenshotFixture.h"
#include "core/Localize.h"
#include "core/Register.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Register.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "ui/CountdownText.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace {

// Renders the in-game screen with the bars, the exit question, a priced question and a toast into
// screenshots/ of the build folder, in English, Japanese and Arabic, for a person to look at.
class MainUiScreenshotTest : public screenshots::ScreenshotTest {
protected:
    MainUiScreenshotTest() : ScreenshotTest("mainui") {}
    void SetUp() override { LoadIngameAfterTheFirstRun(); }
};

TEST_P(MainUiScreenshotTest, TheHomeWithTheBarsThePopupsAndAToast) {
    SetCare(CareType::Sleepy, 30);
    SetCare(CareType::Hungry, 85);
    // Comes after both care values are set and before the picture, so the gauges are not caught
    // part-way to 30 and 85.
    UIManager::Instance()->SetAllCareGaugesInstantly();
    UIManager::Instance()->SetAlertMission(true);
    Shoot("home");
    auto* ui = UIManager::Instance();
    ExpectShown(ui->TopViewInstance->DailyMission->GetImage("icon_new")->GetGameObject());
    CharacterManager* pets = CharacterManager::Instance();
    // ASSERT ends the test on a null character, before the pointer is handed to ExpectShown.
    ASSERT_NE(pets->CurrentCharacterObj(), nullptr);
    ExpectShown(pets->CurrentCharacterObj());
    ExpectShown(ui->BottomViewInstance->CareCanvasGroup->GetGameObject());
    for (CareType type : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
        ExpectShown(ui->BottomViewInstance->GetCareItem(type)->ImgCareGauge->GetGameObject());
    ExpectShown(ui->TopViewInstance->Coin->GetGameObject());
    ExpectShown(ui->TopViewInstance->Gem->GetGameObject());
    ExpectShown(ui->TopViewInstance->LevelInfo->GetGameObject());
    ExpectShown(ui->TopViewInstance->Coin->GetText("value"));
    ExpectShown(ui->TopViewInstance->Gem->GetText("value"));
    ExpectShown(ui->TopViewInstance->LevelInfo->GetText("level"));

    auto* popups = PopupManager::Instance();
    GameManager::Instance()->ShowGameExitPopup();
    Shoot("exit");
    auto* question = popups->FindPopup<PopupYesNo>();
    // The pointer is kept past HideYesNo and checked again for the priced question, so the test
    // relies on the manager showing the same popup object a second time.
    ASSERT_NE(question, nullptr);
    ExpectShown(question->YesButton->GetGameObject());
    ExpectShown(question->NoButton->GetGameObject());
    ExpectShown(question->MessageText.Get());
    ExpectShown(question->YesText.Get());
    ExpectShown(question->NoText.Get());
    popups->HideYesNo();
    // Same message as the exit question, now with the text "300" and a gem icon setting, which is
    // why yesIcon is checked only for this one.
    popups->ShowYesNo(PopupYesNo::YesNoSetting(
        Localization::Extend::ToLocalize("game_exit"), [] {}, {}, std::string("300"), std::nullopt, true,
        true, PopupYesNo::YesNoSetting::YesIconSetting::MainGemDefaultSetting()));
    Shoot("priced");
    ExpectShown(question->YesText.Get());
    ExpectShown(question->yesIcon->GetGameObject());
    popups->HideYesNo();
    popups->ShowToast(Localization::Extend::ToLocalize("not_enough_coin"));
    // The toast is pictured after exactly two frames and without Shoot, because the checks below
    // still need it to be the current toast.
    engine->RunFrames(2);
    testing_support::WriteScreenshot(*engine, FileStem("toast"));
    ASSERT_NE(popups->CurrentToast(), nullptr);
    ExpectShown(popups->CurrentToast()->GetGameObject());
    ExpectShown(popups->CurrentToast()->textMessage.Get());
}

TEST_P(MainUiScreenshotTest, TheIslandsTopBarWithTheMiniGameButtonAndTheWayHome) {
    // The test raises the event itself instead of loading the island, so the top bar has to change
    // from the event alone.
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    auto* ui = UIManager::Instance();
    // 754 seconds is 12 minutes 34 seconds, which gives the timer four different digits. The false
    // flag selects the waiting look, checked through uChar; the later call with zero time and true
    // selects the playable one, checked through char.
    ui->SetMiniGameUI(
        {engine::TimeSpan::FromSeconds(754), false, engine::SpriteRegistry::Get("thumbnail_Puppy")});
    Shoot("island_cooldown");
    UIItem* miniGame = ui->TopViewInstance->MiniGame.Get();
    ExpectShown(miniGame->GetImage("uChar")->GetGameObject());
    ExpectShown(miniGame->GetCustomComponent<CountdownText>("timer")->text.Get());
    ExpectShown(ui->TopViewInstance->ToHomeButton->GetGameObject());
    ui->SetMiniGameUI({engine::TimeSpan::Zero(), true, engine::SpriteRegistry::Get("thumbnail_Puppy")});
    Shoot("island_playable");
    ExpectShown(miniGame->GetImage("char")->GetGameObject());
}

INSTANTIATE_TEST_SUITE_P(Languages, MainUiScreenshotTest, screenshots::AllLanguages());

}  // namespace
