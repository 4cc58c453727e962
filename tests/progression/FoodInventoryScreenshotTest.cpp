#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Localize.h"
#include "core/Register.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/Register.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "support/TestEngine.h"
#include "ui/Register.h"
#include "ui/UIManager.h"
#include "ui/food/FoodInventory.h"

namespace {

// Renders the home with the bar's food panel shown, some foods in stock and some not, into
// screenshots/ of the build folder, in English, Japanese and Arabic, for a person to look at.
class FoodInventoryScreenshotTest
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
        // The records load before the in-game scene starts.
        Data::StaticData::Food().OnLoaded();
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
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/food_" + name + "_" + GetParam().second + ".png";
        ASSERT_TRUE(engine->Get().GetRenderer()->SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
    std::unique_ptr<testing_support::TestEngine> engine;
};

TEST_P(FoodInventoryScreenshotTest, TheFoodPanelWithFoodsInStockAndOut) {
    auto& stock = Data::StaticData::Food();
    stock.AddFood("food_apple", 3);
    stock.AddFood("food_fish", 1);
    stock.AddFood("food_milk", 12);
    stock.AddFood("food_cake", 2);
    auto* panel =
        dynamic_cast<FoodInventory*>(UIManager::Instance()->BottomViewInstance->FoodInventory.Get());
    ASSERT_NE(panel, nullptr);
    panel->GetGameObject()->SetActive(true);
    engine->RunFor(0.5);
    Shoot("panel");
}

INSTANTIATE_TEST_SUITE_P(Languages, FoodInventoryScreenshotTest,
                         ::testing::Values(std::make_pair(Localization::Languages::English, "en"),
                                           std::make_pair(Localization::Languages::Japanese, "ja"),
                                           std::make_pair(Localization::Languages::Arabic, "ar")));

}  // namespace
