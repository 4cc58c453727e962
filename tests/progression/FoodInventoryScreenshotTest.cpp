#include <gtest/gtest.h>

#include "ScreenshotFixture.h"
#include "core/data/FoodData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/food/FoodInventory.h"

namespace {

// Renders the home with the bar's food panel shown, some foods in stock and some not, into
// screenshots/ of the build folder, in English, Japanese and Arabic, for a person to look at.
class FoodInventoryScreenshotTest : public screenshots::ScreenshotTest {
protected:
    FoodInventoryScreenshotTest() : ScreenshotTest("food") {}
    void SetUp() override {
        StartGame();
        // The records load before the in-game scene starts.
        Data::StaticData::Food().OnLoaded();
        UIManager::Instance()->Init();
        LoadIngame();
    }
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
    Shoot("panel");
}

INSTANTIATE_TEST_SUITE_P(Languages, FoodInventoryScreenshotTest, screenshots::AllLanguages());

}  // namespace
