#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/Localize.h"
#include "core/Register.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/DraggableObject.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/PointerEventData.h"
#include "progression/Register.h"
#include "support/TestEngine.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/Register.h"
#include "ui/ShowerView.h"
#include "ui/UIManager.h"
#include "ui/shop/ShopTab.h"

namespace {

// A finished first run, so the in-game start brings the pet and every care part shows.
struct FinishedTutorial : core::ITutorial {
    bool IsComplete(TBTutorial::Scripts::TutorialType) override { return true; }
    void StartTutorial(TBTutorial::Scripts::TutorialType) override {}
};

// Renders the care screens (the toilet, the bath with its bubbles and shower, the kitchen's food row,
// the shop's food tab and the sleep skip) into screenshots/ of the build folder, in English, Japanese
// and Arabic, for a person to look at.
class CareActionsScreenshotTest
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
        core::Services::Register<core::ITutorial>(&tutorial);
        Data::StaticData::Room().OnLoaded();
        Localization::Localize::SetRunLanguage(GetParam().first);
        Localization::Localize::Instance()->SetCurrentLanguage(GetParam().first);
        Data::StaticData::Player().SetCoin(2450);
        Data::StaticData::Player().SetGem(60);
        Data::StaticData::Food().OnLoaded();
        for (auto [id, n] :
             {std::pair{"food_apple", 3}, std::pair{"food_carrot", 2}, std::pair{"food_cake", 1}})
            Data::StaticData::Food().AddFood(id, n);
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        engine::SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        GameManager::Initialize();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        engine::SceneManager::LoadScene("Ingame");
        engine->RunFrames(3);
    }
    void TearDown() override {
        Localization::Localize::SetRunLanguage(std::nullopt);
        engine.reset();
        engine::PlayerPrefs::Close();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    void Go(IngameWaypoint waypoint) {
        if (auto* view = VisualController::Instance()) view->MoveToWaypoint(waypoint);
        engine->RunFor(2.5);
    }
    void Shoot(const std::string& name) {
        engine->RunFor(0.3);
        std::filesystem::create_directories("screenshots");
        const std::string lang = GetParam().second;
        const std::string path =
            "screenshots/care_" + name + (lang == std::string("en") ? "" : "_" + lang) + ".png";
        ASSERT_TRUE(engine->Get().GetRenderer()->SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
    CareData& Care() { return Data::StaticData::Character().CareData; }
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::TestEngine> engine;
    FinishedTutorial tutorial;
};

TEST_P(CareActionsScreenshotTest, TheToiletTheBathTheKitchenTheShopAndTheSleepSkip) {
    Care().UpdateCareValue(CareType::Clearness, 35 - Care().GetCareValue(CareType::Clearness));
    Go(IngameWaypoint::Toilets);
    Care().SetIsClear(true);
    UIManager::Instance()->PulseCleaningGauge();
    engine->RunFor(0.1);
    Shoot("toilet");
    Care().SetIsClear(false);

    Go(IngameWaypoint::Bathtub);
    auto soaps = engine::FindObjectsOfType<DraggableObject>();
    ASSERT_FALSE(soaps.empty());
    DraggableObject* soap = soaps.front();
    // Bubbles as a drag over the pet leaves them: around its body.
    engine::Transform* t = soap->GetGameObject()->GetTransform();
    const glm::vec3 rest = t->Position();
    if (CharacterManager* pets = CharacterManager::Instance(); pets && pets->CurrentCharacterObj()) {
        const glm::vec3 pet = pets->CurrentCharacterObj()->GetTransform()->Position();
        for (int i = 0; i < 31; ++i) {
            const float a = static_cast<float>(i) * 2.4f, r = 0.15f + 0.022f * static_cast<float>(i);
            t->SetPosition(pet + glm::vec3(std::cos(a) * r, 0.55f + std::sin(a) * r * 0.9f, -0.3f));
            soap->PlaceBubble();
        }
    }
    t->SetPosition(rest);
    // The shower head held over the pet: water falls and the top bubbles start to go.
    ShowerController* shower = UIManager::Instance()->ShowerViewInstance->showerControll.Get();
    engine::PointerEventData drag;
    shower->OnBeginDrag(drag);
    engine->RunFor(0.7);
    Shoot("bath");
    shower->OnEndDrag(drag);

    Go(IngameWaypoint::Kitchen);
    Shoot("kitchen");

    PopupManager::Instance()->ShowShop(static_cast<int>(ShopTab::Food));
    Shoot("shopfood");
    PopupManager::Instance()->CloseAll();

    // Put to bed by the lamp: the room goes dark and the bar turns to the skips on its own.
    Go(IngameWaypoint::Bedroom);
    Care().UpdateCareValue(CareType::Sleepy, 20 - Care().GetCareValue(CareType::Sleepy));
    DidovazoduController::Instance()->ToggleSleepAndLamp();
    ASSERT_TRUE(Care().GetIsSleep());
    engine->RunFor(1.2);
    BottomView* bottom = UIManager::Instance()->BottomViewInstance.Get();
    for (UIItem* item : {bottom->WakeupTime.Get(), bottom->CoinSkipSleepTime.Get(),
                         bottom->GemSkipSleepTime.Get(), bottom->AdSkipSleepTime.Get()})
        EXPECT_TRUE(item->GetGameObject()->ActiveSelf()) << item->GetGameObject()->Name();
    Shoot("sleepskip");
}

INSTANTIATE_TEST_SUITE_P(Languages, CareActionsScreenshotTest,
                         ::testing::Values(std::make_pair(Localization::Languages::English, "en"),
                                           std::make_pair(Localization::Languages::Japanese, "ja"),
                                           std::make_pair(Localization::Languages::Arabic, "ar")));

}  // namespace
