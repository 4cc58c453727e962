#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenshotFixture.h"
#include "core/Localize.h"
#include "core/Register.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/Poop.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "support/TestEngine.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

namespace {

// Plays the care of the home headless and renders it into screenshots/ of the build folder, in English,
// Japanese and Arabic, for a person to look at: a low-care bubble, the mini-game bubble, the pet asleep
// under the lamp, poops in the bathroom and a poop tapped away for coins.
class CareScreenshotTest : public screenshots::ScreenshotTest {
protected:
    CareScreenshotTest() : ScreenshotTest("care") {}
    void SetUp() override {
        StartGame();
        Data::StaticData::Room().OnLoaded();
        FinishTutorial();
        DataTableLoader::Instance()->StartProcess();
        for (CareType t : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
            SetCare(t, 80);
        UIManager::Instance()->Init();
        CharacterManager::Instance()->Init();
        DidovazoduController::Instance()->Init();
        VisualController::Instance()->Init();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        LoadIngame();
        care = DidovazoduController::Instance();
        // The loop would change the values under the pictures.
        care->StopCareDataHandling();
    }
    DidovazoduController* care = nullptr;
};

TEST_P(CareScreenshotTest, BubblesSleepPoopsAndMoney) {
    ASSERT_NE(CharacterManager::Instance()->CurrentCharacterObj(), nullptr);
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Mainroom);
    Shoot("minigame", 0.6);

    SetCare(CareType::Hungry, 15);
    care->StartLowCareStatNotification();
    UIManager::Instance()->SetAllCareGaugesInstantly();
    Shoot("bubble");

    care->ForcedStopLowCareStatNotification();
    SetCare(CareType::Hungry, 80);
    SetCare(CareType::Sleepy, 40);
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Bedroom);
    care->ToggleSleepAndLamp();
    ASSERT_TRUE(Data::StaticData::Character().CareData.GetIsSleep());
    Shoot("sleep", 2.0);

    care->ToggleSleepAndLamp();
    engine->RunFor(1.5);
    SetCare(CareType::Clearness, 20);
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Bathroom);
    Shoot("poops");

    auto* generator = engine::FindObjectOfType<PoopGenerator>();
    ASSERT_NE(generator, nullptr);
    for (const auto& p : generator->poopList())
        if (p && p->GetGameObject()->ActiveSelf()) {
            p->OnClick();
            break;
        }
    Shoot("money", 0.9);
}

INSTANTIATE_TEST_SUITE_P(Languages, CareScreenshotTest, screenshots::AllLanguages());

}  // namespace
