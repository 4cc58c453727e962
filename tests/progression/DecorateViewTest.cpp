/*
 * Plays the decoration view in the running in-game scene and checks what it shows, what the player
 * pays and what the rooms hold. Start builds one run of the game and Stop takes it down, while the
 * data folder outlives both, so Stop followed by Start acts as a restart that reads back what was
 * saved. Tests put level, money and ownership straight into the static data, act through taps or
 * RoomDecorator calls, and then compare the names of the active parts. The view pointer belongs to
 * one run and is looked up again by Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "RoomTestFixture.h"
#include "core/EvolutionViewState.h"
#include "core/Logger.h"
#include "core/Register.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneRoots.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "core/rooms/DecorateState.h"
#include "pet/CharacterManager.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Register.h"
#include "progression/rooms/RoomDecorator.h"
#include "progression/rooms/RoomItem.h"
#include "progression/rooms/RoomObjects.h"
#include "progression/rooms/ui/DecorateView.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/PopupManager.h"
#include "ui/Register.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

using Rooms::DecorateView;
using Rooms::RoomDecorator;
using Rooms::RoomType;
using Rooms::Data::RoomItemCategory;

namespace {

constexpr const char* kPassword = "Qw3rty7Uiop9Asd";

// The in-game scene with the bars and the decoration view over a data folder of its own, so what the
// decorator saves can be read back by a later start; played through taps.
class DecorateViewTest : public ::testing::Test {
protected:
    // The data folder, settings and preferences are set before Start, because Start already looks
    // for a saved room record. They stay out of Start so that a restart within a test keeps them.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.Str());
        engine::Settings::SetForTests(nlohmann::json{{"save", {{"password", kPassword}}}});
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        Start();
    }
    void TearDown() override {
        // The game goes first, while the preferences are still open. The static data is recreated
        // last, so levels, money and items set by one test do not reach the next.
        Stop();
        engine::PlayerPrefs::Close();
        Data::StaticData::RecreateAllForTests();
    }

    // One run of the game: fresh process-wide state, the saved room record read back when there is one.
    void Start() {
        ResetClassWide();
        // This drops what the previous run held in memory, so after a restart the owned and placed
        // items have to come from the saved record.
        Data::StaticData::RecreateAllForTests();
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        core::Register();
        pet::Register();
        ui::Register();
        progression::Register();
        // The first run of a test starts on a new folder and keeps the fresh record; a later run
        // finds the file. Loading comes before OnLoaded so that OnLoaded works on the record that
        // was read.
        if (SaveNLoadManager::HasLocalFile("RoomSaveData"))
            SaveNLoadManager::LoadDataFromLocal("RoomSaveData");
        Data::StaticData::Room().OnLoaded();
        UIManager::Instance()->Init();
        engine::SceneManager::LoadScene("Ingame");
        engine->RunFrames(3);
        CustomLogger::Logger::EnableLogs = true;  // a player's build logs nothing; the test reads the log
        input = std::make_unique<testing_support::TestInput>(*engine);
        // The view is not visible at this point, so the search takes in inactive objects too.
        view = engine::FindObjectOfType<DecorateView>(true);
        ASSERT_NE(view, nullptr);
    }
    void Stop() {
        // The input was built on the engine, so it is released before it. From here until the next
        // Start, view points into the scene that is gone and must not be used.
        input.reset();
        engine.reset();
        ResetClassWide();
    }
    static void ResetClassWide() { rooms_test::ResetClassWideState(); }

    void Tap(const std::string& name) {
        ASSERT_TRUE(input->TapObject(name)) << name;
        // The frames let the tap be handled and its effects reach the view before the test looks
        // at it.
        engine->RunFrames(2);
    }
    void EnterByButton() {
        Tap("DecorateButton");
        ASSERT_TRUE(RoomDecorator::IsDecorateMode());
        // A tap aimed at a button that is still moving could miss, so the slide is waited out
        // before the test goes on.
        engine->RunFor(0.5);  // the panel's entry slide
    }
    static void BrowseTo(const std::string& name) {
        // Steps at most 20 times, so a name the category does not offer fails the assertion below
        // instead of looping for ever.
        for (int i = 0; i < 20 && RoomDecorator::SelectedRoomItem().Value()->itemName != name; ++i)
            RoomDecorator::NextRoomItem();
        ASSERT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, name);
    }

    // The names of the state parts that show now.
    std::set<std::string> ShownParts() const {
        std::set<std::string> shown;
        // A part counts by its own active flag, not by that of its parents, so the result says
        // something about the screen while the view is open. The names are the object names, the
        // same ones Tap takes, and a set makes the order of the parts irrelevant.
        for (const auto* part : {&view->lockIcon, &view->notReachedButton, &view->selectButton,
                                 &view->selectedButton, &view->checkIcon, &view->buyButton})
            if ((*part)->GetGameObject()->ActiveSelf()) shown.insert((*part)->GetGameObject()->Name());
        return shown;
    }
    std::string TextOf(const engine::Ref<UIItem>& item, const std::string& key) const {
        return item->GetText(key)->GetText();
    }
    static std::string ShownInRoom(RoomType room, RoomItemCategory category) {
        // Asks the room's slot which object it displays rather than reading the saved record, so
        // it also sees previews. The at() calls throw for a room without that category, and an
        // empty slot gives an empty name.
        auto* slot = RoomDecorator::Current()->rooms.at(room)->categoryObjects.at(category).Get();
        auto* shown = slot->ActivatedRoomItemObject();
        return shown ? shown->GetComponent<Rooms::RoomItemIdentifier>()->itemName : "";
    }
    static bool TopCornersShown() {
        auto* top = UIManager::Instance()->TopViewInstance->GetGameObject();
        // True needs both corners, so a false result means that at least one of them is hidden.
        return top->Find("LeftTopButtons")->ActiveSelf() && top->Find("RightTopButtons")->ActiveSelf();
    }
    static std::string LastToast() {
        Toast* toast = PopupManager::Instance()->CurrentToast();
        // An empty string stands for no toast, so comparing with an expected message fails cleanly
        // when none came up.
        return toast ? toast->Message : "";
    }

    // Members are destroyed in reverse order, so the folder, declared first, goes after the engine
    // and the input.
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::TestEngine> engine;
    std::unique_ptr<testing_support::TestInput> input;
    DecorateView* view = nullptr;
};

TEST_F(DecorateViewTest, EnteringHidesTheBarsCornersAndShowsTheRoomsTabsLeavingRestoresThem) {
    auto* bottom = UIManager::Instance()->BottomViewInstance.Get();
    EXPECT_FALSE(view->IsVisible());  // hidden until decoration mode first turns on
    EXPECT_TRUE(bottom->IsVisible());
    EXPECT_TRUE(TopCornersShown());

    EnterByButton();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(bottom->IsVisible());
    EXPECT_FALSE(TopCornersShown());
    EXPECT_TRUE(UIManager::Instance()->TopViewInstance->IsVisible());  // the counters stay
    std::set<RoomItemCategory> tabs;
    // The group holds buttons for more categories than one room offers, so the tabs of a room are
    // those whose own object is active.
    for (const auto& [category, tab] : view->categoryUIItemGroup->categoryUIItems)
        if (tab->GetGameObject()->ActiveSelf()) tabs.insert(category);
    EXPECT_EQ(tabs, (std::set<RoomItemCategory>{RoomItemCategory::Wall, RoomItemCategory::Floor,
                                                RoomItemCategory::Cushion, RoomItemCategory::Props}));
    EXPECT_EQ(TextOf(view->nameText, "text"), "Cream Wall");

    Tap("closeButton");
    EXPECT_FALSE(RoomDecorator::IsDecorateMode());
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(bottom->IsVisible());
    EXPECT_TRUE(TopCornersShown());

    // The bathroom offers its own categories; the back key leaves too.
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Bathroom);
    EnterByButton();
    EXPECT_EQ(RoomDecorator::GetSelectedRoomType(), RoomType::Bathroom);
    tabs.clear();
    for (const auto& [category, tab] : view->categoryUIItemGroup->categoryUIItems)
        if (tab->GetGameObject()->ActiveSelf()) tabs.insert(category);
    EXPECT_EQ(tabs, (std::set<RoomItemCategory>{RoomItemCategory::WallNFloor, RoomItemCategory::Bathtub,
                                                RoomItemCategory::Toilet}));
    GameManager::RunBackActions();
    EXPECT_FALSE(RoomDecorator::IsDecorateMode());
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(bottom->IsVisible());
}

// What the action area shows for an item, by player level, ownership and the room's present item.
TEST_F(DecorateViewTest, TheActionPartsFollowLevelOwnershipAndThePlacedItem) {
    // One row sets up the item's situation (player level, whether it is owned, whether the room
    // has it now) and names the parts that must show, with no others.
    struct Case {
        const char* item;
        int level;
        bool owned;
        bool placed;
        std::set<std::string> shown;
        const char* unlockText;
    };
    const std::set<std::string> locked{"lockIcon", "notReachedButton"};
    for (const Case& c : {
             // wall_sky_cloud unlocks at level 5: at level 3 it shows the lock, at exactly level 5
             // the buy button, so the unlock level itself is enough.
             Case{"wall_sky_cloud", 3, false, false, locked, "Unlocks at Lv.5"},
             Case{"wall_sky_cloud", 5, false, false, {"buyButton"}, "Unlocks at Lv.5"},
             Case{"wall_mint_stripe", 3, false, false, {"buyButton"}, "Unlocks at Lv.2"},
             Case{"wall_mint_stripe", 3, true, false, {"selectButton"}, "Unlocks at Lv.2"},
             Case{"wall_cream", 3, true, true, {"selectedButton", "checkIcon"}, "Unlocks at Lv.1"},
             // A placed item the level does not reach yet shows the lock and the placed mark.
             Case{"wall_lavender_flower",
                  3,
                  true,
                  true,
                  {"lockIcon", "notReachedButton", "selectedButton", "checkIcon"},
                  "Unlocks at Lv.7"},
         }) {
        SCOPED_TRACE(std::string(c.item) + " at level " + std::to_string(c.level));
        auto& room = Data::StaticData::Room();
        Data::StaticData::Player().level.SetValue(c.level);
        // Nothing takes ownership away again between the rows, so a row that needs an item unowned
        // has to stand before the row that owns it, as with wall_mint_stripe.
        if (c.owned) room.AddRoomItem(c.item);
        // A row whose item is not placed puts wall_cream in the room, which clears what an earlier
        // row had placed. This is done before decoration mode starts, so the view opens on the
        // right state.
        room.ChangeRoomItem(RoomType::LivingRoom, RoomItemCategory::Wall, c.placed ? c.item : "wall_cream");
        RoomDecorator::SetIsDecorateMode(true, RoomType::LivingRoom);
        BrowseTo(c.item);
        EXPECT_EQ(ShownParts(), c.shown);
        // The unlock text is compared even in rows where its button is hidden, so the view has to
        // fill it in for each item it shows.
        EXPECT_EQ(TextOf(view->notReachedButton, "text"), c.unlockText);
        // Leaving the mode makes the next row enter afresh with its own level and ownership.
        RoomDecorator::SetIsDecorateMode(false, RoomType::LivingRoom);
    }
}

TEST_F(DecorateViewTest, ThePriceShowsWithTheIconOfItsMoney) {
    // Level 9 is above both unlock levels, 5 and 7, so each wall offers its price instead of the
    // lock.
    Data::StaticData::Player().level.SetValue(9);
    EnterByButton();
    BrowseTo("wall_sky_cloud");
    // This wall is paid for in gems and the next one in coins, so both icons are covered. The coin
    // price also checks the thousands separator: 1500 is shown as 1,500.
    EXPECT_EQ(TextOf(view->buyButton, "price"), "30");
    EXPECT_EQ(view->buyButton->GetImage("icon")->GetSprite()->Name(), "icon_main_gem");
    BrowseTo("wall_lavender_flower");
    EXPECT_EQ(TextOf(view->buyButton, "price"), "1,500");
    EXPECT_EQ(view->buyButton->GetImage("icon")->GetSprite()->Name(), "icon_main_coin");
}

TEST_F(DecorateViewTest, ABoughtCushionIsPlacedAndStaysAfterLeavingAndAfterARestart) {
    auto& player = Data::StaticData::Player();
    player.level.SetValue(4);
    player.SetCoin(2000);
    player.SetGem(60);
    EnterByButton();
    // A tab's object is named Category_ followed by the number of its category.
    Tap("Category_" + std::to_string(static_cast<int>(RoomItemCategory::Cushion)));
    ASSERT_EQ(RoomDecorator::SelectedRoomItemCategoryValue(), RoomItemCategory::Cushion);
    struct Case {
        const char* item;
        int coins, gems;
        const char* toast;
    };
    // The rows run in order on one purse. The heart costs 400 coins: 2000 becomes 1600 and the 60
    // gems stay. The cloud costs 20 gems: 60 becomes 40 and the coins stay at 1600. Swapping the
    // rows would break the expected sums.
    for (const Case& c : {Case{"cushion_heart", 1600, 60, "Heart Cushion is yours now!"},
                          Case{"cushion_cloud", 1600, 40, "Cloud Cushion is yours now!"}}) {
        SCOPED_TRACE(c.item);
        BrowseTo(c.item);
        // BrowseTo calls the decorator without running the game, so a frame passes before the
        // button is tapped.
        engine->RunFrames(1);
        Tap("buyButton");
        EXPECT_EQ(player.GetCoin(), c.coins);
        EXPECT_EQ(player.GetGem(), c.gems);
        EXPECT_TRUE(Data::StaticData::Room().IsAlreadyOwned(c.item));
        // Buying also places the item: the placed mark comes up without a tap on the select
        // button.
        EXPECT_EQ(ShownParts(), (std::set<std::string>{"selectedButton", "checkIcon"}));
        EXPECT_EQ(ShownInRoom(RoomType::LivingRoom, RoomItemCategory::Cushion), c.item);
        EXPECT_EQ(LastToast(), c.toast);
    }

    Tap("closeButton");
    // Leaving ends any preview, so the cushion still in the room is the one that was really
    // placed, the last one bought.
    EXPECT_EQ(ShownInRoom(RoomType::LivingRoom, RoomItemCategory::Cushion), "cushion_cloud");
    EnterByButton();
    // Entering starts on the walls again, so the cushions have to be selected anew; the selection
    // then lands on the placed cushion.
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Cushion);
    EXPECT_EQ(RoomDecorator::SelectedRoomItem().Value()->itemName, "cushion_cloud");
    EXPECT_EQ(ShownParts(), (std::set<std::string>{"selectedButton", "checkIcon"}));
    BrowseTo("cushion_heart");  // bought before, no longer placed
    EXPECT_EQ(ShownParts(), std::set<std::string>{"selectButton"});
    Tap("closeButton");

    // The test makes no save call of its own, so whatever the second run knows was written by the
    // game during the first.
    Stop();
    Start();
    EXPECT_TRUE(Data::StaticData::Room().IsAlreadyOwned("cushion_heart"));
    EXPECT_TRUE(Data::StaticData::Room().IsAlreadyOwned("cushion_cloud"));
    EXPECT_EQ(ShownInRoom(RoomType::LivingRoom, RoomItemCategory::Cushion), "cushion_cloud");
}

TEST_F(DecorateViewTest, ARoomWithoutASettingIsLoggedAndChangesNothing) {
    auto* bottom = UIManager::Instance()->BottomViewInstance.Get();
    engine::ScopedLogCapture log;
    // Calls the view's handler directly with room number 9, which has no setting, so the
    // decorator's own mode is not involved. The handler has to stop at the failed lookup: hiding
    // the bars first would leave the player with neither the bars nor the view.
    view->OnDecorateModeChanged(std::make_shared<const Rooms::DecorateModeSetting>(
        Rooms::DecorateModeSetting{true, static_cast<RoomType>(9)}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RoomSetting not found. RoomType : 9"));
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(bottom->IsVisible());
    EXPECT_TRUE(TopCornersShown());
}

TEST_F(DecorateViewTest, TooLittleMoneyChargesNothingAndKeepsTheBuyButton) {
    auto& player = Data::StaticData::Player();
    player.level.SetValue(9);
    // Each sum is one short of its price, 399 of 400 coins and 19 of 20 gems, so the checks sit
    // right at the limit.
    player.SetCoin(399);
    player.SetGem(19);
    EnterByButton();
    RoomDecorator::SelectRoomItemCategory(RoomItemCategory::Cushion);
    struct Case {
        const char* item;
        const char* toast;
    };
    for (const Case& c :
         {Case{"cushion_heart", "Not enough coins!"}, Case{"cushion_cloud", "Not enough gems!"}}) {
        SCOPED_TRACE(c.item);
        BrowseTo(c.item);
        engine->RunFrames(1);
        // The capture begins after browsing and anew for each row, so the warning found below
        // comes from this tap and not from the row before.
        engine::ScopedLogCapture log;
        Tap("buyButton");
        EXPECT_EQ(player.GetCoin(), 399);
        EXPECT_EQ(player.GetGem(), 19);
        EXPECT_FALSE(Data::StaticData::Room().IsAlreadyOwned(c.item));
        EXPECT_EQ(ShownParts(), std::set<std::string>{"buyButton"});
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Not enough"));
    }
    Tap("closeButton");
    // Both cushions had been browsed to without being bought; leaving must bring back the one the
    // room really has.
    EXPECT_EQ(ShownInRoom(RoomType::LivingRoom, RoomItemCategory::Cushion), "cushion_round");
}

TEST_F(DecorateViewTest, AnOwnedItemIsPlacedWithTheSelectButton) {
    // Ownership is given directly, so the item can be placed without a purchase.
    Data::StaticData::Room().AddRoomItem("floor_checker");
    Data::StaticData::Player().level.SetValue(2);
    EnterByButton();
    Tap("Category_" + std::to_string(static_cast<int>(RoomItemCategory::Floor)));
    BrowseTo("floor_checker");
    EXPECT_EQ(ShownParts(), std::set<std::string>{"selectButton"});
    // The balance is noted before the tap instead of assumed, to show that placing an owned item
    // costs nothing.
    const int coins = Data::StaticData::Player().GetCoin();
    Tap("selectButton");
    EXPECT_EQ(ShownParts(), (std::set<std::string>{"selectedButton", "checkIcon"}));
    // The room's record is read here, so the placement is shown to be stored and not just drawn by
    // the view.
    EXPECT_EQ(Data::StaticData::Room().GetCurrentRoomItem(RoomType::LivingRoom, RoomItemCategory::Floor),
              "floor_checker");
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), coins);
}

TEST_F(DecorateViewTest, TheDecorateButtonHidesAtTheToiletTheBathtubAsleepAndWhileEvolving) {
    auto* button =
        engine::SceneManager::GetActiveScene()->FindRoot(boot::kMainCanvas)->FindDeep("DecorateButton");
    ASSERT_NE(button, nullptr);
    auto& care = Data::StaticData::Character().CareData;
    struct Case {
        IngameWaypoint waypoint;
        bool asleep;
        bool shown;
    };
    // The bedroom appears twice, awake and asleep, so sleep alone explains the difference between
    // those rows. The toilet and the bathtub hide the button with the pet awake.
    for (const Case& c :
         {Case{IngameWaypoint::Mainroom, false, true}, Case{IngameWaypoint::Kitchen, false, true},
          Case{IngameWaypoint::Bathroom, false, true}, Case{IngameWaypoint::Toilets, false, false},
          Case{IngameWaypoint::Bathtub, false, false}, Case{IngameWaypoint::Bedroom, false, true},
          Case{IngameWaypoint::Bedroom, true, false}}) {
        // Sleep is set before the move, so the button is read after both the pet's state and the
        // place have changed.
        care.SetIsSleep(c.asleep);
        VisualController::Instance()->MoveToWaypoint(c.waypoint);
        EXPECT_EQ(button->ActiveSelf(), c.shown) << static_cast<int>(c.waypoint) << " asleep " << c.asleep;
    }
    // Goes back to a state in which the button shows, so that its hiding below can only come from
    // the evolution event.
    care.SetIsSleep(false);
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Mainroom);
    CharacterManager::Instance()->onEvolutionStart.Invoke();
    EXPECT_FALSE(button->ActiveSelf());
    CharacterManager::Instance()->onEvolutionFinished.Invoke();
    EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
