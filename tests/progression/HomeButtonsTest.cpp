#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "core/IngameWaypoint.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "pet/DidovazoduController.h"
#include "pet/HomeView.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "progression/rooms/RoomDecorator.h"
#include "support/TestInput.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/shop/PopupShop.h"

namespace {

// The home of a player past the first run, each of its buttons tapped as a player would: every one
// opens its popup, shows a toast (the coming-soon one while the popup's owner is still to come), or
// does what it is for (a care button moves to its room, the sleep skip wakes the pet, the decorate
// button starts decorating).
class HomeButtonsTest : public screenshots::ScreenshotTest {
protected:
    HomeButtonsTest() : ScreenshotTest("buttons") {}
    void SetUp() override {
        StartGame();
        FinishTutorial();
        GameManager::Initialize();
        LoadIngame();
        input = std::make_unique<testing_support::TestInput>(*engine);
    }
    void TearDown() override {
        input.reset();
        ScreenshotTest::TearDown();
    }

    static PopupManager& Popups() { return *PopupManager::Instance(); }
    static std::string ToastShown() {
        Toast* toast = Popups().CurrentToast();
        return toast ? toast->Message : "";
    }
    static IngameWaypoint Waypoint() { return VisualController::CurrentIngameWaypoint().Value(); }
    void GoTo(IngameWaypoint waypoint) {
        core::Services::Get<pet::IHomeView>().MoveToWaypoint(waypoint);
        engine->RunFor(1.5);
    }

    std::unique_ptr<testing_support::TestInput> input;
};

TEST_P(HomeButtonsTest, EveryButtonOpensItsPopupShowsAToastOrDoesItsJob) {
    const std::string comingSoon = Localization::Extend::ToLocalize("coming_soon");
    auto popupNamed = [](const std::string& name) {
        return [name] {
            UIPopup* top = Popups().TopPopup();
            return top && top->GetGameObject()->Name() == name;
        };
    };
    auto toast = [](const std::string& text) { return [text] { return ToastShown() == text; }; };
    // The shop on a tab: the counters bring the money tab, the shop button the tab it was left at.
    auto shopOn = [](ShopTab tab) {
        return [tab] {
            auto* shop = dynamic_cast<PopupShop*>(Popups().TopPopup());
            return shop && shop->CurrentTab() == tab;
        };
    };
    auto arrivesIn = [](IngameWaypoint waypoint) { return [waypoint] { return Waypoint() == waypoint; }; };
    struct Case {
        const char* button;
        IngameWaypoint from;
        std::function<bool()> done;
    };
    const Case cases[] = {
        // The top bar.
        {"LevelInfo", IngameWaypoint::Mainroom, popupNamed("PopupPlayerLevel")},
        {"Coin", IngameWaypoint::Mainroom, shopOn(ShopTab::Money)},
        {"Gem", IngameWaypoint::Mainroom, shopOn(ShopTab::Money)},
        {"Shop", IngameWaypoint::Mainroom, popupNamed("PopupShop")},
        {"DailyMission", IngameWaypoint::Mainroom, popupNamed("PopupDailyMission")},
        {"AttendanceCheck", IngameWaypoint::Mainroom, popupNamed("PopupAttendanceCheck")},
        {"CharCollection", IngameWaypoint::Mainroom, toast(comingSoon)},
        {"Option", IngameWaypoint::Mainroom, toast(comingSoon)},
        {"ToIslandButton", IngameWaypoint::Mainroom, toast(comingSoon)},
        // The care buttons, each from another room.
        {"CarePlay", IngameWaypoint::Kitchen, arrivesIn(IngameWaypoint::Mainroom)},
        {"CareHungry", IngameWaypoint::Mainroom, arrivesIn(IngameWaypoint::Kitchen)},
        {"CareSleepy", IngameWaypoint::Mainroom, arrivesIn(IngameWaypoint::Bedroom)},
        {"CareClearness", IngameWaypoint::Mainroom, arrivesIn(IngameWaypoint::Bathroom)},
        // The mini games, the evolution bar and decorating.
        {"MinigameUIButton", IngameWaypoint::Mainroom, toast(comingSoon)},
        {"AvoidPoopsUIButton", IngameWaypoint::Mainroom, toast(comingSoon)},
        {"Character", IngameWaypoint::Mainroom, popupNamed("PopupCharInfo")},
        {"TreeButton", IngameWaypoint::Mainroom, popupNamed("PopupEvolutionTree")},
        {"EvolutionButton", IngameWaypoint::Mainroom, toast(Localization::Extend::ToLocalize("cant_evolve"))},
        {"DecorateButton", IngameWaypoint::Mainroom, [] { return Rooms::RoomDecorator::IsDecorateMode(); }},
    };
    engine::GameObject* bottomBar = UIManager::Instance()->BottomViewInstance->GetGameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (Waypoint() != c.from) GoTo(c.from);
        ASSERT_EQ(Waypoint(), c.from);
        Popups().SetCurrentToast(nullptr);
        // The evolution bar's thumbnail shares its name with other parts; it is the bar's.
        engine::GameObject* button = std::string(c.button) == "Character"
                                         ? bottomBar->Find("EvolutionBar/Character")
                                         : testing_support::TestInput::FindByName(c.button);
        ASSERT_NE(button, nullptr);
        input->Tap(testing_support::TestInput::CenterOf(button));
        EXPECT_TRUE(engine->RunUntil(c.done, 120));
        Popups().CloseAll();
        if (Rooms::RoomDecorator::IsDecorateMode())
            Rooms::RoomDecorator::SetIsDecorateMode(false, Rooms::RoomType::LivingRoom);
        engine->RunFor(0.5);
    }
}

// Asleep in the bedroom the bottom bar offers the three sleep skips: coins and the gem shorten the sleep
// at once, the advertisement asks first.
TEST_P(HomeButtonsTest, TheSleepSkipsWakeThePetOrAskFirst) {
    GoTo(IngameWaypoint::Bedroom);
    auto& care = Data::StaticData::Character().CareData;
    struct Case {
        const char* button;
        bool asks;
    };
    for (const Case& c :
         {Case{"AdSkipSleepTime", true}, Case{"CoinSkipSleepTime", false}, Case{"GemSkipSleepTime", false}}) {
        SCOPED_TRACE(c.button);
        SetCare(CareType::Sleepy, 10);
        // To bed by the lamp, as the player does; the skips show once the room has gone dark.
        if (!care.GetIsSleep()) DidovazoduController::Instance()->ToggleSleepAndLamp();
        engine->RunFor(DidovazoduController::kSleepBlockSeconds + 0.5);
        ASSERT_TRUE(input->TapObject(c.button));
        engine->RunFrames(5);
        if (c.asks) {
            ASSERT_NE(Popups().YesNoInstance(), nullptr);
            EXPECT_TRUE(Popups().YesNoInstance()->IsShown());
            Popups().CloseAll();
        } else {
            EXPECT_GT(care.GetCareValue(CareType::Sleepy), 10);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(English, HomeButtonsTest,
                         ::testing::Values(screenshots::Language{Localization::Languages::English, "en"}));

}  // namespace
