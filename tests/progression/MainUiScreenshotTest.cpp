#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
#include "support/TestEngine.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

namespace {

// Renders the in-game screen with the bars, the exit question, a priced question and a toast into
// screenshots/ of the build folder, in English, Japanese and Arabic, for a person to look at.
class MainUiScreenshotTest
    : public ::testing::TestWithParam<std::pair<Localization::Languages, const char*>> {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        core::Register();
        pet::Register();
        ui::Register();
        progression::Register();
        Localization::Localize::SetRunLanguage(GetParam().first);
        Localization::Localize::Instance()->SetCurrentLanguage(GetParam().first);
        Data::StaticData::Player().SetCoin(2000);
        Data::StaticData::Player().SetGem(60);
        UIManager::Instance()->Init();
        engine::SceneManager::LoadScene("Ingame");
        engine->RunFrames(3);
    }
    void TearDown() override {
        Localization::Localize::SetRunLanguage(std::nullopt);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    void Shoot(const std::string& name) {
        engine->RunFor(0.5);
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/mainui_" + name + "_" + GetParam().second + ".png";
        ASSERT_TRUE(engine->Get().GetRenderer()->SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
    std::unique_ptr<testing_support::TestEngine> engine;
};

TEST_P(MainUiScreenshotTest, TheHomeWithTheBarsThePopupsAndAToast) {
    auto& care = Data::StaticData::Character().CareData;
    care.UpdateCareValue(CareType::Sleepy, 30 - care.GetCareValue(CareType::Sleepy));
    care.UpdateCareValue(CareType::Hungry, 85 - care.GetCareValue(CareType::Hungry));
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
    std::filesystem::create_directories("screenshots");
    ASSERT_TRUE(engine->Get().GetRenderer()->SaveScreenshot(std::string("screenshots/mainui_toast_") +
                                                            GetParam().second + ".png"));
}

TEST_P(MainUiScreenshotTest, TheIslandsTopBarWithTheMiniGameButtonAndTheWayHome) {
    // The bars follow the scene only once the first run is over.
    struct Finished : core::ITutorial {
        bool IsComplete(TBTutorial::Scripts::TutorialType) override { return true; }
        void StartTutorial(TBTutorial::Scripts::TutorialType) override {}
    };
    static Finished finished;
    core::Services::Register<core::ITutorial>(&finished);
    SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
    auto* ui = UIManager::Instance();
    ui->SetMiniGameUI(
        {engine::TimeSpan::FromSeconds(754), false, engine::SpriteRegistry::Get("thumbnail_Puppy")});
    Shoot("island_cooldown");
    ui->SetMiniGameUI({engine::TimeSpan::Zero(), true, engine::SpriteRegistry::Get("thumbnail_Puppy")});
    Shoot("island_playable");
}

INSTANTIATE_TEST_SUITE_P(Languages, MainUiScreenshotTest,
                         ::testing::Values(std::make_pair(Localization::Languages::English, "en"),
                                           std::make_pair(Localization::Languages::Japanese, "ja"),
                                           std::make_pair(Localization::Languages::Arabic, "ar")));

}  // namespace
