#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/EvolutionViewState.h"
#include "core/Localize.h"
#include "core/Register.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "progression/rooms/RoomDecorator.h"
#include "progression/rooms/RoomItem.h"
#include "support/TestEngine.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

using Rooms::RoomDecorator;
using Rooms::RoomType;
using Rooms::Data::RoomItemCategory;

namespace {

// Renders the decoration view into screenshots/ of the build folder, in English, Japanese and Arabic,
// for a person to look at: a placed bed with its colours, a wall for sale previewed on the living
// room's wall, and a wall the player's level does not reach yet.
class DecorateScreenshotTest
    : public ::testing::TestWithParam<std::pair<Localization::Languages, const char*>> {
protected:
    void SetUp() override {
        ResetClassWide();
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
        Data::StaticData::Room().OnLoaded();
        Data::StaticData::Player().SetCoin(2000);
        Data::StaticData::Player().SetGem(60);
        Data::StaticData::Player().level.SetValue(3);
        UIManager::Instance()->Init();
        engine::SceneManager::LoadScene("Ingame");
        engine->RunFrames(3);
    }
    void TearDown() override {
        Localization::Localize::SetRunLanguage(std::nullopt);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
        ResetClassWide();
    }
    static void ResetClassWide() {
        RoomDecorator::ResetForTests();
        VisualController::ResetForTests();
        AvoidPoops::AvoidPoopsShow::ResetForTests();
        EvolutionViewStatus::ResetForTests();
    }
    static void BrowseTo(const std::string& name) {
        for (int i = 0; i < 20 && RoomDecorator::SelectedRoomItem().Value()->itemName != name; ++i)
            RoomDecorator::NextRoomItem();
        ASSERT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, name);
    }
    void Shoot(const std::string& name) {
        engine->RunFor(0.5);
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/deco_" + name + "_" + GetParam().second + ".png";
        ASSERT_TRUE(engine->Get().GetRenderer()->SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
    std::unique_ptr<testing_support::TestEngine> engine;
};

TEST_P(DecorateScreenshotTest, PlacedForSaleAndLocked) {
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Bedroom);
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Bed);
    Shoot("view");
    RoomDecorator::SetIsDecorateMode(false, RoomType::Bedroom);

    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Mainroom);
    RoomDecorator::SetIsDecorateMode(true, RoomType::LivingRoom);
    BrowseTo("wall_peach_dots");
    Shoot("forsale");
    BrowseTo("wall_sky_cloud");
    Shoot("locked");
}

INSTANTIATE_TEST_SUITE_P(Languages, DecorateScreenshotTest,
                         ::testing::Values(std::make_pair(Localization::Languages::English, "en"),
                                           std::make_pair(Localization::Languages::Japanese, "ja"),
                                           std::make_pair(Localization::Languages::Arabic, "ar")),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
