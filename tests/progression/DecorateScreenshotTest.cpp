/*
 * Takes pictures of the decoration view in three states (an item that is placed, one that can be
 * bought and one above the player's level) and checks after each picture that the parts of that
 * state are seen. SetUp has the room data and the level ready before the UI and the in-game scene
 * are built. The test then drives RoomDecorator directly rather than by taps, and the view has to
 * follow it. The whole walk is repeated for each language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RoomTestFixture.h"
#include "ScreenshotFixture.h"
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
#include "progression/rooms/ui/DecorateView.h"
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
class DecorateScreenshotTest : public screenshots::ScreenshotTest {
protected:
    DecorateScreenshotTest() : ScreenshotTest("deco") {}
    void SetUp() override {
        ResetClassWide();
        StartGame();
        Data::StaticData::Room().OnLoaded();
        // Level 3 is too low for wall_sky_cloud, which unlocks at level 5, but enough for
        // wall_peach_dots, so one level serves both the sale and the locked picture.
        Data::StaticData::Player().level.SetValue(3);
        UIManager::Instance()->Init();
        LoadIngame();
    }
    void TearDown() override {
        ScreenshotTest::TearDown();
        // The reset runs before and after a test, so process-wide state does not carry over from
        // one language to the next.
        ResetClassWide();
    }
    static void ResetClassWide() { rooms_test::ResetClassWideState(); }
    static Rooms::DecorateView* View() {
        return dynamic_cast<Rooms::DecorateView*>(UIManager::Instance()->DecorateViewInstance.Get());
    }
    // The view's buttons, its title and the item's name are seen, and the action the item offers.
    void ExpectViewShown(UIItem* action) {
        Rooms::DecorateView* view = View();
        ASSERT_NE(view, nullptr);
        // The close button and the two arrows are expected in each state; the action button
        // differs, so the caller passes it in.
        for (UIItem* button :
             {view->closeButton.Get(), view->leftButton.Get(), view->rightButton.Get(), action})
            ExpectShown(button->GetGameObject());
        ExpectShown(view->titleText.Get());
        ExpectShown(view->nameText->GetText("text"));
    }
    static void BrowseTo(const std::string& name) {
        // The bound of 20 steps makes a misspelt name end in the assertion below instead of an
        // endless loop.
        for (int i = 0; i < 20 && RoomDecorator::SelectedRoomItem().Value()->itemName != name; ++i)
            RoomDecorator::NextRoomItem();
        ASSERT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, name);
    }
};

TEST_P(DecorateScreenshotTest, PlacedForSaleAndLocked) {
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Bedroom);
    RoomDecorator::SetIsDecorateMode(true, RoomType::Bedroom);
    // Selecting the category brings up the bed the room has now, which is why no browsing is
    // needed to see the placed state.
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Bed);
    Shoot("view");
    ExpectViewShown(View()->selectedButton.Get());
    ExpectShown(View()->selectedButton->GetText("text"));
    RoomDecorator::SetIsDecorateMode(false, RoomType::Bedroom);

    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Mainroom);
    RoomDecorator::SetIsDecorateMode(true, RoomType::LivingRoom);
    // No category is selected first, since entering the living room starts on its walls.
    BrowseTo("wall_peach_dots");
    Shoot("forsale");
    ExpectViewShown(View()->buyButton.Get());
    ExpectShown(View()->buyButton->GetText("price"));
    BrowseTo("wall_sky_cloud");
    Shoot("locked");
    ExpectViewShown(View()->notReachedButton.Get());
    ExpectShown(View()->notReachedButton->GetText("text"));
}

// The second half of each language pair becomes the test's name suffix, so it has to be a valid
// gtest name.
INSTANTIATE_TEST_SUITE_P(Languages, DecorateScreenshotTest, screenshots::AllLanguages(),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
