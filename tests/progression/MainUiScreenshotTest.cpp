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
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/ITutorial.h"
#include "pet/Register.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

namespace {

// Renders the in-game screen with the bars, the exit question, a priced question and a toast into
// screenshots/ of the build folder, in English, Japanese and Arabic, for a person to look at.
class MainUiScreenshotTest : public screenshots::ScreenshotTest {
protected:
    MainUiScreenshotTest() : ScreenshotTest("mainui") {}
    void SetUp() override {
        StartGame();
        UIManager::Instance()->Init();
        LoadIngame();
    }
};

TEST_P(MainUiScreenshotTest, TheHomeWithTheBarsThePopupsAndAToast) {
    SetCare(CareType::Sleepy, 30);
    SetCare(CareType::Hungry, 85);
    UIManager::Instance()->SetAllCareGaugesInstantly();
    Shoot("home");

    GameManager::Instance()->ShowGameExitPopup();
    Shoot("exit");
    auto* popups = PopupManager::Instance();
    popups->HideYesNo();
    popups->ShowYesNo(PopupYesNo::YesNoSetting(
        Localization::Extend::ToLocalize("game_exit"), [] {}, {}, std::string("300"), std::nullopt, true,
        true, PopupYesNo::YesNoSetting::YesIconSetting::MainGemDefaultSetting()));
    Shoot("priced");
    popups->HideYesNo();
    popups->ShowToast(Localization::Extend::ToLocalize("not_enough_coin"));
    engine->RunFrames(2);
    testing_support::WriteScreenshot(*engine, FileStem("toast"));
}

TEST_P(MainUiScreenshotTest, TheIslandsTopBarWithTheMiniGameButtonAndTheWayHome) {
    // The bars follow the scene only once the first run is over.
    FinishTutorial();
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    auto* ui = UIManager::Instance();
    ui->SetMiniGameUI(
        {engine::TimeSpan::FromSeconds(754), false, engine::SpriteRegistry::Get("thumbnail_Puppy")});
    Shoot("island_cooldown");
    ui->SetMiniGameUI({engine::TimeSpan::Zero(), true, engine::SpriteRegistry::Get("thumbnail_Puppy")});
    Shoot("island_playable");
}

INSTANTIATE_TEST_SUITE_P(Languages, MainUiScreenshotTest, screenshots::AllLanguages());

}  // namespace
