#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MainUiFixture.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/IAds.h"
#include "core/services/ITutorial.h"
#include "pet/HomeView.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuilder.h"
#include "support/CareValues.h"
#include "support/DiskSaves.h"
#include "support/FakeTutorial.h"
#include "support/TestEngine.h"
#include "ui/MainUiScene.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/ShowerView.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

// The rooms' camera as the bars see it: moves land on the process-wide waypoint at once.
struct InstantHomeView : pet::NullHomeView {
    rx::ReactiveProperty<IngameWaypoint>& CurrentWaypoint() override {
        return VisualController::CurrentIngameWaypoint();
    }
    void MoveToWaypoint(IngameWaypoint w) override { VisualController::CurrentIngameWaypoint().SetValue(w); }
};
// Every placement completes on the next frame; counts the asks.
struct CountingAds : core::NullAds {
    int shown = 0;
    bool reward = true;
    // The count goes up before the wait, so a second request made while the first is still pending
    // would be counted too.
    Task<bool> ShowAd(core::AdPlacement) override {
        ++shown;
        co_await NextFrame();
        co_return reward;
    }
};

class CareButtonsTest : public ui_test::MainUiFixture {
protected:
    void SetUp() override {
        MainUiFixture::SetUp();
        // The move comes after the base set-up, so each test starts from the main room whatever
        // the base set-up left.
        home.MoveToWaypoint(IngameWaypoint::Mainroom);
    }
    // The services are registered as pointers to members of this fixture, so they are valid only
    // as long as the test object lives.
    void BeforeBars() override {
        core::Services::Register<pet::IHomeView>(&home);
        core::Services::Register<core::ITutorial>(&tutorial);
        core::Services::Register<core::IAds>(&ads);
        PopupManager::Instance();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    }
    void TearDown() override {
        // The waypoint is process-wide and would carry over into the next test. It is reset before
        // the base tear-down, while the objects that fixture owns are still there.
        VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Mainroom);
        MainUiFixture::TearDown();
    }
    // Returns a reference into the shared character data, so the setters called on it change the
    // live record and not a copy.
    CareData& Care() { return Data::StaticData::Character().CareData; }
    void SetCare(CareType type, int value) { testing_support::SetCare(type, value); }
    void SetAll(int play, int hungry, int sleepy, int clearness) {
        SetCare(CareType::Play, play);
        SetCare(CareType::Hungry, hungry);
        SetCare(CareType::Sleepy, sleepy);
        SetCare(CareType::Clearness, clearness);
    }
    IngameWaypoint Waypoint() { return VisualController::CurrentIngameWaypoint().Value(); }
    // The button's rotation around z in degrees, which is the axis the wobble turns on.
    float Tilt(CareType type) {
        return manager->BottomViewInstance->GetCareItem(type)
            ->GetGameObject()
            ->GetTransform()
            ->LocalEulerAngles()
            .z;
    }
    // Whether a care button wiggled in the frames after a tap.
    bool Wiggled(CareType type) {
        // Looks at every frame instead of one, because a wobble passes through upright on its way
        // from side to side. The absolute value accepts a swing either way, and half a degree is
        // enough to tell it from rest.
        for (int i = 0; i < 12; ++i) {
            engine->RunFrames(1);
            if (std::abs(Tilt(type)) > 0.5f) return true;
        }
        return false;
    }
    std::string ToastText() {
        // No toast on show reads as an empty text, so a comparison fails cleanly instead of
        // following a null pointer.
        Toast* toast = PopupManager::Instance()->CurrentToast();
        return toast ? toast->Message : "";
    }
    // The value is set before the flag, so anything that reacts to falling asleep already sees the
    // intended Sleepy value.
    void Asleep(int sleepy) {
        SetCare(CareType::Sleepy, sleepy);
        Care().SetIsSleep(true);
    }

    InstantHomeView home;
    testing_support::FakeTutorial tutorial;
    CountingAds ads;
};

// A value of 10 or less is critical and 11 is not. While another value is critical, a tap leaves
// the camera where it is and shakes the critical value's button instead; tapping the critical
// button itself still moves. With hunger 9 and clearness 8, it is the Clearness button that
// shakes.
TEST_F(CareButtonsTest, EachCareButtonGoesToItsRoomUnlessAnotherValueIsCritical) {
    struct Case {
        const char* name;
        int play, hungry, sleepy, clearness;
        CareType pressed;
        IngameWaypoint expected;  // where the camera is after the tap
        CareType wiggles;         // the button that shakes, None when the move happens
    };
    const Case cases[] = {
        {"all fine, play", 50, 50, 50, 50, CareType::Play, IngameWaypoint::Mainroom, CareType::None},
        {"all fine, hunger", 50, 50, 50, 50, CareType::Hungry, IngameWaypoint::Kitchen, CareType::None},
        {"all fine, sleep", 50, 50, 50, 50, CareType::Sleepy, IngameWaypoint::Bedroom, CareType::None},
        {"all fine, clean", 50, 50, 50, 50, CareType::Clearness, IngameWaypoint::Bathroom, CareType::None},
        {"hunger 5 blocks play", 50, 5, 50, 50, CareType::Play, IngameWaypoint::Bedroom, CareType::Hungry},
        {"hunger 5 itself moves", 50, 5, 50, 50, CareType::Hungry, IngameWaypoint::Kitchen, CareType::None},
        {"clearness comes first", 80, 9, 50, 8, CareType::Play, IngameWaypoint::Bedroom, CareType::Clearness},
        {"ten is critical", 50, 50, 10, 50, CareType::Hungry, IngameWaypoint::Bedroom, CareType::Sleepy},
        {"eleven is not", 50, 50, 11, 50, CareType::Hungry, IngameWaypoint::Kitchen, CareType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case from the bedroom makes a refused move visible: the waypoint must
        // still be Bedroom after the tap.
        home.MoveToWaypoint(IngameWaypoint::Bedroom);
        SetAll(c.play, c.hungry, c.sleepy, c.clearness);
        // Every button is put upright first, so a tilt left from the case before cannot pass for a
        // new wiggle.
        for (CareType t : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
            manager->BottomViewInstance->GetCareItem(t)->GetGameObject()->GetTransform()->SetLocalEulerAngles(
                {});
        manager->OnClickCareItem(c.pressed);
        engine->RunFrames(2);
        EXPECT_EQ(Waypoint(), c.expected);
        if (c.wiggles != CareType::None) {
            EXPECT_TRUE(Wiggled(c.wiggles));
        }
        // Gives a wobble time to run on before the next case puts the buttons upright again.
        engine->RunFrames(40);
    }
}

// The balances sit on either side of the price: 1999 coins are refused and 2000 are spent to 0,
// while 0 gems are refused and 1 gem is spent to 0. A refusal leaves both Sleepy and the balance
// alone and shows a toast.
TEST_F(CareButtonsTest, AMoneySkipChargesOnlyWhatItCanAndOnlyOnceBeforeThePetWakes) {
    auto& player = Data::StaticData::Player();
    struct Case {
        Data::MoneyType money;
        int balance;
        bool skips;
        const char* toast;
    };
    for (Case c : {Case{Data::MoneyType::Coin, 1999, false, "Not enough coins!"},
                   Case{Data::MoneyType::Coin, 2000, true, ""},
                   Case{Data::MoneyType::Gem, 0, false, "Not enough gems!"},
                   Case{Data::MoneyType::Gem, 1, true, ""}}) {
        SCOPED_TRACE(testing::Message() << ToString(c.money) << " " << c.balance);
        // The other currency is set to 0, so a skip can only have been paid with the one under
        // test.
        player.SetCoin(c.money == Data::MoneyType::Coin ? c.balance : 0);
        player.SetGem(c.money == Data::MoneyType::Gem ? c.balance : 0);
        Asleep(30);
        manager->BuyMoneySkipSleepTime(c.money);
        EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), c.skips ? 100 : 30);
        const int left = c.money == Data::MoneyType::Coin ? player.GetCoin() : player.GetGem();
        // Since each accepted case holds exactly the price, a balance of 0 also shows that nothing
        // beyond the price was asked.
        EXPECT_EQ(left, c.skips ? 0 : c.balance);
        if (!c.skips) {
            EXPECT_EQ(ToastText(), c.toast);
        }
        // Wakes the pet so that the next case begins a new sleep, because a skip already bought in
        // this one makes further skips free.
        Care().SetIsSleep(false);
    }

    // Two quick taps while asleep: the second, before the pet wakes, is free.
    player.SetCoin(5000);
    Asleep(20);
    manager->OnClickSkipSleepTimeButtonWithCoin();
    manager->OnClickSkipSleepTimeButtonWithCoin();
    manager->OnClickSkipSleepTimeButtonWithGem();
    // Only the first tap is paid for: 5000 - 2000 = 3000. A second charge would leave 1000.
    EXPECT_EQ(player.GetCoin(), 3000);
    EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 100);
    // Awake, nothing is charged either.
    Care().SetIsSleep(false);
    // Sleepy is lowered again, so the skip is refused because the pet is awake and not because it
    // is already rested.
    SetCare(CareType::Sleepy, 20);
    manager->OnClickSkipSleepTimeButtonWithCoin();
    EXPECT_EQ(player.GetCoin(), 3000);
}

// The rest is written at once, before the money is taken: when its write fails the coins stay, on show
// and on the disk; when the coins' write fails the rest is on the disk all the same.
TEST_F(CareButtonsTest, AFailedWriteNeverTakesTheMoneyWithoutTheRest) {
    // Created before the first save, since the test both makes chosen records fail and reads back
    // what was stored.
    testing_support::DiskSaves disk;
    auto& player = Data::StaticData::Player();
    player.OnLoaded();  // coins save on every change
    struct Case {
        const char* failing;
        int coinsShown;
        int storedSleepy;
    };
    // When the care write fails, 2500 coins stay on show and the stored Sleepy stays 30. When the
    // player write fails, the coins on show drop to 2500 - 2000 = 500 and the stored Sleepy is
    // 100.
    for (const Case& c : {Case{"CharacterCareSaveData", 2500, 30}, Case{"PlayerSaveData", 500, 100}}) {
        SCOPED_TRACE(c.failing);
        // Writes must work again here, because the lines below store the starting state that the
        // failing case is compared with.
        disk.Heal();
        Asleep(30);
        // Puts Sleepy 30 on the disk now. Without this baseline a failed care write could not be
        // told from a record that held some other value before.
        SaveNLoadManager::SaveDataToLocal("CharacterCareSaveData");
        // This change saves 2500 coins by itself, so it has to come before the failure is switched
        // on.
        player.SetCoin(2500);
        disk.Fail({c.failing});
        manager->BuyMoneySkipSleepTime(Data::MoneyType::Coin);
        engine->RunFor(1.0);  // past the care record's own delayed save
        // Failures are switched off before the stored records are read back.
        disk.Heal();
        EXPECT_EQ(player.GetCoin(), c.coinsShown);
        auto storedPlayer = disk.Stored<Data::PlayerData>();
        auto storedPet = disk.Stored<Data::CharacterData>();
        // Stops the test if either record is absent, since both are dereferenced below.
        ASSERT_TRUE(storedPlayer && storedPet);
        // The stored coins are 2500 in both cases, for different reasons: in the first the price
        // is not taken, in the second the write of the reduced balance fails.
        EXPECT_EQ(storedPlayer->GetCoin(), 2500) << "the coins' write failed or never came";
        EXPECT_EQ(storedPet->CareData.GetCareValue(CareType::Sleepy), c.storedSleepy);
        Care().SetIsSleep(false);
    }
}

// With the tutorial complete the skip shows one ad; with it incomplete the skip is granted without
// one. In both passes the confirmation is pressed twice, and the second press must not ask for
// another ad.
TEST_F(CareButtonsTest, TheAdSkipGrantsOnceAndClosesTheConfirmation) {
    for (bool tutorialDone : {true, false}) {
        SCOPED_TRACE(tutorialDone);
        tutorial.complete = tutorialDone;
        // The counter belongs to the fixture and not to the pass, so it is cleared before each
        // one.
        ads.shown = 0;
        Asleep(10);
        manager->OnClickSkipSleepTimeButtonWithAds();
        // Lets the confirmation come up; the checks below need it to be the active popup before it
        // is confirmed.
        engine->RunFrames(2);
        PopupYesNo* yesNo = PopupManager::Instance()->YesNoInstance();
        ASSERT_NE(yesNo, nullptr);
        ASSERT_TRUE(PopupManager::Instance()->IsActivePopup<PopupYesNo>());
        manager->OnAdSkipConfirmed();
        manager->OnAdSkipConfirmed();
        // The ad completes one frame after it is asked for; the remaining frames leave room for
        // the grant and for the popup to close.
        engine->RunFrames(30);
        EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 100);
        // Before the first run is over the skip needs no placement.
        EXPECT_EQ(ads.shown, tutorialDone ? 1 : 0);
        EXPECT_FALSE(PopupManager::Instance()->IsActivePopup<PopupYesNo>());
        Care().SetIsSleep(false);
    }
}

// The bathtub shows the shower view and hides the island button and the mini-games, the toilets
// hide all three, and the other rooms listed show the island button and the mini-games. The
// bathroom group is opaque in the bathroom alone.
TEST_F(CareButtonsTest, EachWaypointShowsItsOwnParts) {
    BottomView* bottom = manager->BottomViewInstance.Get();
    ShowerView* shower = manager->ShowerViewInstance.Get();
    ASSERT_NE(shower, nullptr);
    // A missing item counts as not active, so the lambda can be given an unset reference.
    auto active = [](UIItem* item) { return item && item->GetGameObject()->ActiveSelf(); };
    struct Case {
        IngameWaypoint waypoint;
        bool shower, island, miniGames;
        float bathroomGroup;
    };
    // Each row names a different waypoint from the one before it, starting from the main room, so
    // every pass is a real change of room.
    for (Case c : {Case{IngameWaypoint::Bathtub, true, false, false, 0.f},
                   Case{IngameWaypoint::Toilets, false, false, false, 0.f},
                   Case{IngameWaypoint::Bathroom, false, true, true, 1.f},
                   Case{IngameWaypoint::Kitchen, false, true, true, 0.f},
                   Case{IngameWaypoint::Bedroom, false, true, true, 0.f}}) {
        SCOPED_TRACE(static_cast<int>(c.waypoint));
        // The skip button and the food list are switched on by hand, so finding them hidden
        // afterwards proves that the room change did it.
        bottom->CoinSkipSleepTime->GetGameObject()->SetActive(true);
        bottom->FoodInventory->GetGameObject()->SetActive(true);
        home.MoveToWaypoint(c.waypoint);
        engine->RunFrames(1);
        EXPECT_EQ(shower->IsVisible(), c.shower);
        EXPECT_EQ(active(shower->DragSoapText.Get()), c.shower);
        EXPECT_EQ(active(manager->TopViewInstance->ToIslandButton.Get()), c.island);
        EXPECT_EQ(bottom->MiniGameCanvasGroup->GetGameObject()->ActiveSelf(), c.miniGames);
        EXPECT_EQ(bottom->BathroomGroup->Alpha(), c.bathroomGroup);
        // The sleep skip and the food list hide at every change.
        EXPECT_FALSE(active(bottom->CoinSkipSleepTime.Get()));
        EXPECT_FALSE(active(bottom->FoodInventory.Get()));
    }
}

// Asleep in the bedroom the bar shows the wake-up time and the three skips in place of the care
// buttons; waking, or a change of room, takes them away and the care buttons come back.
TEST_F(CareButtonsTest, TheSleepingBarShowsTheSkipsInTheBedroomUntilThePetWakes) {
    BottomView* bottom = manager->BottomViewInstance.Get();
    // Collects the active flags in a fixed order, wake-up time, coins, gems, ad, so one comparison
    // covers all four and a failure shows which part differs.
    auto sleepParts = [&] {
        std::vector<bool> shown;
        for (UIItem* item : {bottom->WakeupTime.Get(), bottom->CoinSkipSleepTime.Get(),
                             bottom->GemSkipSleepTime.Get(), bottom->AdSkipSleepTime.Get()})
            shown.push_back(item->GetGameObject()->ActiveSelf());
        return shown;
    };
    const std::vector<bool> none(4, false), all(4, true);
    home.MoveToWaypoint(IngameWaypoint::Bedroom);
    // Falling asleep hides the care buttons, the mini-games and the top bar at once, with no frame
    // run in between. The skips wait for the separate ShowSleepingBottomBar call.
    Asleep(40);
    EXPECT_FLOAT_EQ(bottom->CareCanvasGroup->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(bottom->MiniGameCanvasGroup->Alpha(), 0.f);
    EXPECT_FALSE(manager->TopViewInstance->IsVisible());
    EXPECT_EQ(sleepParts(), none) << "only once the room has gone dark";
    manager->ShowSleepingBottomBar(true);
    EXPECT_EQ(sleepParts(), all);

    // A room change takes them away, and a late end of the lie-down does not bring them elsewhere.
    home.MoveToWaypoint(IngameWaypoint::Kitchen);
    EXPECT_EQ(sleepParts(), none);
    // The pet is still asleep here, so it is the room alone that keeps the skips hidden.
    manager->ShowSleepingBottomBar(true);
    EXPECT_EQ(sleepParts(), none);

    // Coming back to the bedroom while still asleep lets the same call show the skips again, so
    // leaving the room has not ended the sleep.
    home.MoveToWaypoint(IngameWaypoint::Bedroom);
    manager->ShowSleepingBottomBar(true);
    EXPECT_EQ(sleepParts(), all);
    // Waking undoes everything within this call: the skips go, and the care buttons, the
    // mini-games and the top bar return before any frame is run.
    Care().SetIsSleep(false);
    EXPECT_EQ(sleepParts(), none);
    EXPECT_FLOAT_EQ(bottom->CareCanvasGroup->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(bottom->MiniGameCanvasGroup->Alpha(), 1.f);
    EXPECT_TRUE(manager->TopViewInstance->IsVisible());
    // The end of a lie-down after the pet woke shows nothing.
    manager->ShowSleepingBottomBar(true);
    EXPECT_EQ(sleepParts(), none);
}

// The hint follows the IsClear flag, which is set while the pet sits. No frame runs between the
// change and the check, so the hint must switch within the setter itself.
TEST_F(CareButtonsTest, TheToiletHintShowsExactlyWhileThePetSits) {
    UIItem* hint = manager->BottomViewInstance->PressTouchText.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
    Care().SetIsClear(true);
    EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());
    Care().SetIsClear(false);
    EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
}

// The wash hint asks for a bath in the bathroom while Clearness is below 20, and follows each change of
// Clearness there, not only the arrival.
TEST_F(CareButtonsTest, TheWashHintFollowsClearnessWhileTheBathroomShows) {
    UIItem* hint = manager->BottomViewInstance->WashMeText.Get();
    ASSERT_NE(hint, nullptr);
    struct Case {
        IngameWaypoint waypoint;
        bool tutorialDone;
        int clearness;
        bool shown;
    };
    // Arriving at 60 leaves the hint off. The first four rows then stay in the bathroom, so
    // whatever switches the hint there is the change of Clearness: 19 shows it, 20 hides it, 5
    // shows it and 45 hides it.
    SetCare(CareType::Clearness, 60);
    home.MoveToWaypoint(IngameWaypoint::Bathroom);
    for (Case c :
         {Case{IngameWaypoint::Bathroom, true, 19, true}, Case{IngameWaypoint::Bathroom, true, 20, false},
          Case{IngameWaypoint::Bathroom, true, 5, true}, Case{IngameWaypoint::Bathroom, true, 45, false},
          Case{IngameWaypoint::Bathroom, false, 10, false}, Case{IngameWaypoint::Kitchen, true, 10, false},
          Case{IngameWaypoint::Bathroom, true, 12, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.waypoint) << " at " << c.clearness);
        // Set before Clearness changes, so the hint is decided with this row's tutorial state. An
        // incomplete tutorial keeps it hidden even at 10.
        tutorial.complete = c.tutorialDone;
        // Moves only when the row names another room, so a row that stays put tests the change of
        // value without a new arrival.
        if (Waypoint() != c.waypoint) home.MoveToWaypoint(c.waypoint);
        SetCare(CareType::Clearness, c.clearness);
        engine->RunFrames(1);
        EXPECT_EQ(hint->GetGameObject()->ActiveSelf(), c.shown);
    }
}

// Showing the shower head replaces the soap hint with the shower head's own. Leaving the bathtub
// must then hide the view and also switch off the head and its hint one by one, so they are not
// already on at the next visit, and the shower flag must be clear.
TEST_F(CareButtonsTest, LeavingTheBathtubHidesTheShowerHeadAndItsHint) {
    ShowerView* shower = manager->ShowerViewInstance.Get();
    home.MoveToWaypoint(IngameWaypoint::Bathtub);
    engine->RunFrames(1);
    manager->ShowShowerHead();
    // These are hard requirements: if the head and its hint never appeared, finding them hidden
    // later would prove nothing.
    ASSERT_TRUE(shower->showerControll->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(shower->DragShoweHeadText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(shower->DragSoapText->GetGameObject()->ActiveSelf());
    home.MoveToWaypoint(IngameWaypoint::Bathroom);
    engine->RunFrames(1);
    EXPECT_FALSE(shower->IsVisible());
    EXPECT_FALSE(shower->showerControll->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(shower->DragShoweHeadText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Care().GetIsShower());
}

TEST_F(CareButtonsTest, EachCleaningTouchPulsesTheGaugeOnce) {
    // The glow is looked up by its object name under the Clearness button, so renaming that image
    // makes the check below fail.
    Image* glow = manager->BottomViewInstance->CareClearness->GetImage("CareActionGauge");
    ASSERT_NE(glow, nullptr);
    manager->PulseCleaningGauge();
    // At 0.375 s the glow is near its brightest, so the second pulse starts in the middle of the
    // first.
    engine->RunFor(0.375);
    EXPECT_GT(glow->GetColor().a, 0.9f);
    // A new touch cuts the running pulse short and starts again from where it is.
    manager->PulseCleaningGauge();
    // After 0.8 s the restarted pulse has faded out again.
    engine->RunFor(0.8);
    EXPECT_LT(glow->GetColor().a, 0.02f);
    // Half a second more shows that the glow stays dark. Had the second touch been queued behind
    // the first instead of replacing it, light could still appear here.
    engine->RunFor(0.5);
    EXPECT_LT(glow->GetColor().a, 0.02f);
}

}  // namespace
