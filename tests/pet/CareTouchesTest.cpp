/*
 * Exercises the care service from outside: touches are raised on a static event, time is moved by
 * hand, and the outcome is read from care values, logged sounds and a fake UI. The base fixture
 * creates the pet and starts the care service while no home view is registered, so the room rules
 * have to follow a view that arrives later. Two clocks matter: PassAfter moves real time and runs
 * one care pass, while engine->RunFor runs the routines that time the bubbles. The second fixture
 * puts the pet in the bedroom and adds a lamp, whose touches start and end sleep.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CareFakes.h"
#include "PetFixture.h"
#include "core/EvolutionViewState.h"
#include "core/boot/GameManager.h"
#include "core/data/MissionData.h"
#include "core/input/ObjectTouchHandler.h"
#include "core/rooms/DecorateState.h"
#include "pet/DidovazoduController.h"
#include "pet/LampAffordance.h"
#include "pet/VisualController.h"
#include "support/UISoundLog.h"

using namespace pet_test;
using engine::GameObject;

namespace {

// The pet standing in the main room of the in-game scene, the care service started on it with
// 60 s falls and a 6 s rise while asleep, the tutorial done.
class CareTouchesTest : public PetFixture {
protected:
    // The fakes are registered before the care service starts, so it can find them from its first
    // call. Intervals and care values are also set before the pet and the service are made, which
    // gives both known numbers to start from.
    void SetUp() override {
        PetFixture::SetUp();
        core::Services::Register<pet::ICareUi>(&ui);
        core::Services::Register<core::ITutorial>(&tutorial);
        EvolutionViewStatus::ResetForTests();
        for (const char* key : {"play_decrease_interval", "hungry_decrease_interval",
                                "sleepy_decrease_interval", "clearness_decrease_interval"})
            SetCommon(key, "60");
        SetCommon("sleep_increase_interval", "6");
        // 80 leaves room on both sides: a play touch adds 5 without reaching 100, and no value is
        // under the 70 that the mini-game bubble needs.
        for (CareType t : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
            SetCare(t, 80);
        pets = CharacterManager::Instance();
        pets->Init();
        pets->CreateCharacter();
        // As in the game: the care service starts before the rooms register their home view, and play
        // starts after.
        core::Services::Unregister<pet::IHomeView>(view.get());
        care = DidovazoduController::Instance();
        care->Init();
        core::Services::Register<pet::IHomeView>(view.get());
        care->InitializeTouchEventHandlers();
    }
    // The fakes are members of this fixture and are registered by address, so they must be
    // unregistered before they are destroyed. The static view and waypoint state is reset too, or
    // the next test would start with it; the base fixture is torn down last.
    void TearDown() override {
        core::Services::Unregister<pet::ICareUi>(&ui);
        core::Services::Unregister<core::ITutorial>(&tutorial);
        EvolutionViewStatus::ResetForTests();
        VisualController::ResetForTests();
        GameManager::IsInitialized = false;
        PetFixture::TearDown();
    }
    GameObject* Pet() { return pets->CurrentCharacterObj(); }
    // Raises the touch event directly, so no screen position or collider takes part in these
    // tests.
    void TouchPet() { ObjectTouchHandler::OnObjectTouched.Invoke(Pet()); }
    // Both kinds of bubble hang on the same transform of the pet, so the item type is what keeps
    // the two counts apart. An empty result means that none is out.
    std::vector<FloatingUIItem*> Bubbles() {
        return ui.Out(pets->CharacterBubbleTr(), FloatingUIItemType::CareBubble);
    }
    std::vector<FloatingUIItem*> MiniBubbles() {
        return ui.Out(pets->CharacterBubbleTr(), FloatingUIItemType::MiniGameBubble);
    }
    // Looks for a part of the name in the whole log of the test, so a clip that sounded once stays
    // found. Check that a clip has not played before the step that plays it.
    bool Played(const std::string& clip) {
        auto s = sounds.Sounds();
        return std::any_of(s.begin(), s.end(),
                           [&](const std::string& x) { return x.find(clip) != std::string::npos; });
    }
    // The day's count of a mission, its entry made if the record has none yet.
    static int MissionCount(const std::string& id) {
        return Data::StaticData::MissionData().DailyMissionData[id].Count.Value();
    }
    // One care-loop pass after `seconds` of real time.
    void PassAfter(double seconds) {
        // This does not run the engine's routines: a bubble's showing time and the gap after it
        // stand still until engine->RunFor.
        Advance(seconds);
        care->UpdateAllCareStates();
    }

    FakeCareUi ui;
    CompleteTutorial tutorial;
    testing_support::UISoundLog sounds;
    // Both point to the services returned by Instance(); the fixture does not own them.
    CharacterManager* pets = nullptr;
    DidovazoduController* care = nullptr;
};

// ---- touches ----

TEST_F(CareTouchesTest, APetTouchPlaysOnlyAwakeInTheRoomsWithTouchesOn) {
    // Each row changes one condition against a touch that plays. A touch that counts gives 80 + 5
    // = 85, an ignored one leaves 80.
    struct Case {
        const char* name;
        IngameWaypoint waypoint;
        bool asleep, touchEnabled, onPet;
        int playAfter;
    };
    const Case cases[] = {
        {"main room", IngameWaypoint::Mainroom, false, true, true, 85},
        {"kitchen", IngameWaypoint::Kitchen, false, true, true, 85},
        {"bathroom", IngameWaypoint::Bathroom, false, true, true, 85},
        {"bathtub", IngameWaypoint::Bathtub, false, true, true, 80},
        {"asleep", IngameWaypoint::Mainroom, true, true, true, 80},
        {"touches off", IngameWaypoint::Mainroom, false, false, true, 80},
        {"not the pet", IngameWaypoint::Mainroom, false, true, false, 80},
    };
    GameObject* other = GameObject::Create("Sofa");
    for (const Case& c : cases) {
        // All conditions are set again for every row, since a playing row leaves Play at 85 and
        // later rows must not inherit sleep or disabled touches.
        SetCare(CareType::Play, 80);
        view->waypoint.SetValue(c.waypoint);
        Care().SetIsSleep(c.asleep);
        care->touchEnabled = c.touchEnabled;
        ObjectTouchHandler::OnObjectTouched.Invoke(c.onPet ? Pet() : other);
        EXPECT_EQ(Care().GetCareValue(CareType::Play), c.playAfter) << c.name;
    }
}

TEST_F(CareTouchesTest, ReachingFullPlayCheersOnceAndATouchAtFullJumps) {
    // 98 + 5 would be 103, so this touch also shows the clamp at 100.
    SetCare(CareType::Play, 98);
    TouchPet();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 100);
    EXPECT_TRUE(Played("MaxCarePlay"));
    // The touch that fills the value cheers instead of playing the usual touch sound. This has to
    // be checked before the second touch, which does play it.
    EXPECT_FALSE(Played("TouchPlay"));
    TouchPet();
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 100);
    EXPECT_TRUE(Played("TouchPlay"));
    EXPECT_TRUE(Played("ButtonClick"));
}

TEST_F(CareTouchesTest, EveryPlayTouchCountsForTheDayAlsoAtFullPlayAndOnlyTouchesThatPlay) {
    // Called for its side effect: the mission entry exists before the first touch.
    MissionCount("DailyCarePlay");
    SetCare(CareType::Play, 95);
    TouchPet();
    TouchPet();  // Play stays at 100, the touch still counts
    EXPECT_EQ(MissionCount("DailyCarePlay"), 2);
    // A touch on the sleeping pet and one on another object both have to leave the count at 2. The
    // pet is awake again for the second, so only the touched object can be the reason.
    Care().SetIsSleep(true);
    TouchPet();
    Care().SetIsSleep(false);
    ObjectTouchHandler::OnObjectTouched.Invoke(GameObject::Create("Sofa"));
    EXPECT_EQ(MissionCount("DailyCarePlay"), 2);
}

// ---- the low-care bubble ----

TEST_F(CareTouchesTest, ALowValueShowsItsBubbleFiveSecondsThenFiveWithoutAny) {
    // Two values are low at once, yet one bubble may show. Which of the two is asked for is left
    // open, so the test accepts either.
    SetCare(CareType::Hungry, 15);
    SetCare(CareType::Sleepy, 18);
    PassAfter(60);
    ASSERT_EQ(Bubbles().size(), 1u);
    // The cast holds because Bubbles() returns items of the CareBubble type only.
    const CareType asked = static_cast<CareBubble*>(Bubbles()[0])->BubbleCareType;
    EXPECT_TRUE(asked == CareType::Hungry || asked == CareType::Sleepy);
    engine->RunFor(5.1);
    EXPECT_TRUE(Bubbles().empty());
    PassAfter(60);  // within the gap: no new bubble
    EXPECT_TRUE(Bubbles().empty());
    // 5.1 s + 5 s = 10.1 s of engine time, just past five seconds of bubble and five of gap. The
    // 60 s given to PassAfter do not count towards it.
    engine->RunFor(5.);
    EXPECT_FALSE(care->IsLowCareStatRoutineRunning());
    PassAfter(60);
    EXPECT_EQ(Bubbles().size(), 1u);
}

TEST_F(CareTouchesTest, ThePlayTouchNeverStartsABubbleOnlyTheLoopDoes) {
    // Hungry is low enough for a bubble and the room allows touches, so the empty list shows that
    // a touch alone does not ask; no care pass is run here.
    SetCare(CareType::Hungry, 12);
    view->waypoint.SetValue(IngameWaypoint::Kitchen);
    TouchPet();
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(CareTouchesTest, RaisingTheAskedValueWithdrawsTheBubbleAndBlocksNewOnesFiveSeconds) {
    SetCare(CareType::Hungry, 15);
    PassAfter(60);
    ASSERT_EQ(Bubbles().size(), 1u);
    SetCare(CareType::Play, 90);  // another value: the bubble stays
    EXPECT_EQ(Bubbles().size(), 1u);
    // Raising the value that the bubble asks for takes it back within this call, with no care pass
    // or engine time in between.
    SetCare(CareType::Hungry, 60);
    EXPECT_TRUE(Bubbles().empty());
    // Sleepy is now low enough to ask, so the empty list after the next pass comes from the
    // five-second block and not from a lack of low values.
    SetCare(CareType::Sleepy, 10);
    PassAfter(60);
    EXPECT_TRUE(Bubbles().empty());
    engine->RunFor(5.1);
    PassAfter(60);
    EXPECT_EQ(Bubbles().size(), 1u);
}

TEST_F(CareTouchesTest, NoBubbleAsleepOnTheToiletOrAtTheBathtubAndTheBathtubTakesItBack) {
    // Hungry stays low for the whole test, so each empty list is due to the waypoint or the clear
    // flag. The pass in the bathroom with the flag down proves that the bubble was only held back.
    SetCare(CareType::Hungry, 15);
    view->waypoint.SetValue(IngameWaypoint::Bathtub);
    PassAfter(60);
    EXPECT_TRUE(Bubbles().empty());
    view->waypoint.SetValue(IngameWaypoint::Bathroom);
    Care().SetIsClear(true);
    PassAfter(60);
    EXPECT_TRUE(Bubbles().empty());
    Care().SetIsClear(false);
    PassAfter(60);
    ASSERT_EQ(Bubbles().size(), 1u);
    // The change of waypoint is enough to withdraw a bubble already out; it does not wait for the
    // next care pass.
    view->waypoint.SetValue(IngameWaypoint::Bathtub);
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(CareTouchesTest, TheRoomRulesFollowTheRoomsHomeViewRegisteredAfterTheStart) {
    SetCare(CareType::Hungry, 15);
    PassAfter(60);
    ASSERT_EQ(Bubbles().size(), 1u);
    // SetUp starts the care service with the view unregistered and registers it afterwards. The
    // bubble leaves here only if the service has since subscribed to that view.
    view->MoveToWaypoint(IngameWaypoint::Bathtub);
    EXPECT_TRUE(Bubbles().empty());
}

TEST_F(CareTouchesTest, StoppingTheLoopWithdrawsEverythingAtOnce) {
    SetCare(CareType::Hungry, 15);
    // Starts the real care loop, so that the stop below has something running to end. The bubble
    // and its routine must be gone when StopCareDataHandling returns, without another frame.
    care->HandleCareData();
    PassAfter(60);
    ASSERT_EQ(Bubbles().size(), 1u);
    care->StopCareDataHandling();
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_FALSE(care->IsLowCareStatRoutineRunning());
}

// ---- the mini-game bubble ----

TEST_F(CareTouchesTest, TheMiniGameBubbleShowsTenSecondsThenAlternatesFiveAndFive) {
    care->UpdateMiniGameBubble();
    ASSERT_EQ(MiniBubbles().size(), 1u);
    // The same object is watched through the whole cycle: the pause switches it off and the next
    // turn switches it on again.
    GameObject* bubble = MiniBubbles()[0]->GetGameObject();
    engine->RunFor(9.9);
    EXPECT_TRUE(bubble->ActiveSelf());
    engine->RunFor(0.2);
    EXPECT_FALSE(bubble->ActiveSelf());
    // 9.9 + 0.2 + 5 = 15.1 s: shown up to 10 s, hidden up to 15 s, then shown again.
    engine->RunFor(5.);
    EXPECT_TRUE(bubble->ActiveSelf());
}

TEST_F(CareTouchesTest, TheMiniGameBubbleFollowsTheLowestValueTheRoomAndTheTutorial) {
    care->UpdateMiniGameBubble();
    ASSERT_EQ(MiniBubbles().size(), 1u);
    // 70 is the lowest value that still allows the bubble. The change of value alone takes it away
    // at 69 and brings it back at 70.
    SetCare(CareType::Sleepy, 69);
    EXPECT_TRUE(MiniBubbles().empty());
    SetCare(CareType::Sleepy, 70);
    EXPECT_EQ(MiniBubbles().size(), 1u);
    view->waypoint.SetValue(IngameWaypoint::Kitchen);
    EXPECT_TRUE(MiniBubbles().empty());
    view->waypoint.SetValue(IngameWaypoint::Mainroom);
    EXPECT_EQ(MiniBubbles().size(), 1u);
    // The tutorial is set to unfinished while the pet is in the kitchen, so that the return to the
    // main room makes the service decide anew with the flag down.
    view->waypoint.SetValue(IngameWaypoint::Kitchen);
    tutorial.complete = false;
    view->waypoint.SetValue(IngameWaypoint::Mainroom);
    EXPECT_TRUE(MiniBubbles().empty());
}

TEST_F(CareTouchesTest, TheEvolutionViewAndAnEvolutionTakeTheMiniGameBubbleAwayAndGiveItBack) {
    care->UpdateMiniGameBubble();
    ASSERT_EQ(MiniBubbles().size(), 1u);
    // The main UI refuses items while the view is open, as the care service must cope with.
    ui.refuseItems = true;
    EvolutionViewStatus::Publish({true, false});
    EXPECT_TRUE(MiniBubbles().empty());
    SetCare(CareType::Play, 90);  // a care change while the view is open keeps it away
    EXPECT_TRUE(MiniBubbles().empty());
    // Lifted before the close is published, because the bubble is asked for again inside that call
    // and would be refused otherwise.
    ui.refuseItems = false;
    EvolutionViewStatus::Publish({false, false});
    EXPECT_EQ(MiniBubbles().size(), 1u);

    // The events are raised by hand, without a real evolution, so only the care service's answer
    // to them is tested.
    pets->onEvolutionStart.Invoke();
    EXPECT_TRUE(MiniBubbles().empty());
    EXPECT_FALSE(care->IsMiniGameBubbleSequenceRunning());
    pets->onEvolutionFinished.Invoke();
    EXPECT_EQ(MiniBubbles().size(), 1u);
}

TEST_F(CareTouchesTest, TheMiniGameBubbleGoesWithThePetAndComesBackWithTheNextOne) {
    care->UpdateMiniGameBubble();
    ASSERT_EQ(MiniBubbles().size(), 1u);
    pets->DestroyCharacter();
    EXPECT_FALSE(care->IsMiniGameBubbleSequenceRunning());
    // Nothing may stay out once the pet is gone, since the bubble was attached to a transform of
    // the pet.
    EXPECT_TRUE(ui.items.empty());
    pets->CreateCharacter();
    // Restarting the care handling is what brings the bubble back for the new pet;
    // UpdateMiniGameBubble is not called again here.
    care->HandleCareData();
    EXPECT_EQ(MiniBubbles().size(), 1u);
}

// ---- the lamp and sleep ----

class SleepTest : public CareTouchesTest {
protected:
    // The room changes after the base SetUp, so the care service is already running when the pet
    // reaches the bedroom. The lamp is an ordinary object that the service knows by its tag.
    void SetUp() override {
        CareTouchesTest::SetUp();
        view->waypoint.SetValue(IngameWaypoint::Bedroom);
        lamp = GameObject::Create("lamp_floor");
        lamp->SetTag(DidovazoduController::LampTag);
    }
    void TouchLamp() { ObjectTouchHandler::OnObjectTouched.Invoke(lamp); }
    GameObject* lamp = nullptr;
};

TEST_F(SleepTest, AnAwakePetAbove70RefusesAnd70LiesDown) {
    // 70 is the highest value at which the pet still lies down; 71 is refused, though the lamp's
    // own sound plays either way.
    SetCare(CareType::Sleepy, 71);
    TouchLamp();
    EXPECT_FALSE(Care().GetIsSleep());
    EXPECT_TRUE(Played("Light"));
    EXPECT_TRUE(Played("Refusal"));
    // "Sleep" is also a part of "Sleep looped", so this rules out the sleeping loop as well.
    EXPECT_FALSE(Played("Sleep"));

    SetCare(CareType::Sleepy, 70);
    TouchLamp();
    EXPECT_TRUE(Care().GetIsSleep());
    EXPECT_TRUE(Played("Sleep looped"));
    // -1 means that no sleeping sound is running; waking up sets it back to that.
    EXPECT_NE(care->sleepingAudioID, -1);
    EXPECT_NE(care->currentSleepyEffect.Get(), nullptr);
    EXPECT_EQ(ui.Out(pets->CharacterSleepyEffectTr(), FloatingUIItemType::SleepyEffect).size(), 1u);
    // 6 s a point for 30 points.
    ASSERT_FALSE(ui.wakeupTexts.empty());
    EXPECT_EQ(ui.wakeupTexts.back(), "03:00");
    // The bottom bar turns once the touch block ends.
    EXPECT_TRUE(ui.sleepingBar.empty());
    // The fake ends the touch blocks on demand, so the test can look at the bar before and after.
    ui.EndBlocks();
    EXPECT_EQ(ui.sleepingBar, std::vector<bool>{true});
}

TEST_F(SleepTest, LyingDownTakesTheBubblesAndTheLampWakesAtOnce) {
    // 40 lets the lamp put the pet to sleep, and Hungry at 15 gives a bubble for the lie-down to
    // take away.
    SetCare(CareType::Sleepy, 40);
    SetCare(CareType::Hungry, 15);
    PassAfter(60);
    ASSERT_EQ(Bubbles().size(), 1u);
    TouchLamp();
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_FALSE(care->IsLowCareStatRoutineRunning());
    TouchLamp();
    EXPECT_FALSE(Care().GetIsSleep());
    EXPECT_EQ(care->sleepingAudioID, -1);
    EXPECT_EQ(care->currentSleepyEffect.Get(), nullptr);
    EXPECT_TRUE(ui.Out(pets->CharacterSleepyEffectTr(), FloatingUIItemType::SleepyEffect).empty());
    // Waking by the lamp makes no wake-up sound, unlike OnCharacterWakeUp.
    EXPECT_FALSE(Played("Wakeup"));
    // The block of the earlier lie-down ends after the wake-up: the bar stays awake.
    ui.EndBlocks();
    // Exactly one entry: the callback left from lying down must not add a late true after the pet
    // is awake.
    EXPECT_EQ(ui.sleepingBar, std::vector<bool>{false});
}

TEST_F(SleepTest, EachLyingDownCountsOnceAndARefusalOrAWakeUpNever) {
    // A reference into the mission record, so the writes further down reach the entry that the
    // service counts on.
    auto& mission = Data::StaticData::MissionData().DailyMissionData["DailyCareSleepy"];
    SetCare(CareType::Sleepy, 71);
    TouchLamp();  // refused
    EXPECT_EQ(MissionCount("DailyCareSleepy"), 0);
    SetCare(CareType::Sleepy, 40);
    TouchLamp();
    TouchLamp();  // wakes
    EXPECT_EQ(MissionCount("DailyCareSleepy"), 1);
    EXPECT_EQ(mission.State.Value(), Data::MissionState::Full) << "one night is the day's goal";
    // A new day: the next night counts again.
    mission.Count.SetValue(0);
    // One night has set the state to Full, so both count and state go back to stand for a new day.
    // The pet is awake at this point, which makes the next touch a lie-down.
    mission.State.SetValue(Data::MissionState::Progress);
    TouchLamp();
    EXPECT_EQ(MissionCount("DailyCareSleepy"), 1);
}

TEST_F(SleepTest, TheWakeUpCallWakesOnlyASleepingPet) {
    // The pet is awake, so the call must do nothing, not even play the wake-up sound. The same
    // call after the lamp has put the pet to sleep does both.
    care->OnCharacterWakeUp();
    EXPECT_FALSE(Care().GetIsSleep());
    EXPECT_FALSE(Played("Wakeup"));
    SetCare(CareType::Sleepy, 40);
    TouchLamp();
    ASSERT_TRUE(Care().GetIsSleep());
    care->OnCharacterWakeUp();
    EXPECT_FALSE(Care().GetIsSleep());
    EXPECT_TRUE(Played("Wakeup"));
}

TEST_F(SleepTest, AFullNightInTheLoopWakesThePetAndTheCountdownNeverGoesNegative) {
    SetCare(CareType::Sleepy, 95);
    Care().SetIsSleep(true);
    // 60 s at 6 s a point gives 10 points, and 95 + 10 is cut to 100. The pass that fills the
    // value leaves the pet asleep; the following one wakes it.
    PassAfter(60);  // +10, clamped at 100
    EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 100);
    EXPECT_TRUE(Care().GetIsSleep());
    // Half a second is less than one 6 s interval, so the pet wakes because the value is full and
    // not because of another point.
    PassAfter(0.5);
    EXPECT_FALSE(Care().GetIsSleep());
    EXPECT_TRUE(Played("Wakeup"));
    for (const std::string& text : ui.wakeupTexts) EXPECT_EQ(text.find('-'), std::string::npos) << text;
}

TEST_F(SleepTest, ALongNightShowsItsHours) {
    // Replaces the 6 s read at Init. From 0 the pet needs 100 points × 60 s = 6000 s, which is 1 h
    // 40 min, and the text gains an hours part.
    care->sleepIncreaseInterval = 60.f;
    SetCare(CareType::Sleepy, 0);
    TouchLamp();
    ASSERT_FALSE(ui.wakeupTexts.empty());
    EXPECT_EQ(ui.wakeupTexts.back(), "1:40:00");
}

TEST_F(SleepTest, InDecorationModeTheLampIsIgnored) {
    // At 40 the lamp would normally put the pet to sleep. Here even the lamp's own sound is
    // missing, which a refusal does play.
    SetCare(CareType::Sleepy, 40);
    Rooms::DecorateState::DecorateMode().SetValue(
        std::make_shared<const Rooms::DecorateModeSetting>(Rooms::DecorateModeSetting{true}));
    TouchLamp();
    EXPECT_FALSE(Care().GetIsSleep());
    EXPECT_FALSE(Played("Light"));
}

TEST_F(SleepTest, TheLampPulsesInTheBedroomForATiredAwakePetOnly) {
    // A lamp drawn smaller than its model: the pulse grows it from its own size.
    GameObject* lampSlot = GameObject::Create("Lamp");
    lampSlot->GetTransform()->SetLocalScale(glm::vec3(0.8f));
    // The hint is steered through VisualController's waypoint and not the view's. It is set to
    // another room before the component is added, so the hint starts still.
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Mainroom);
    SetCare(CareType::Sleepy, 50);
    auto* hint = lampSlot->AddComponent<LampAffordance>();
    EXPECT_FALSE(hint->IsPulsing());
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Bedroom);
    EXPECT_TRUE(hint->IsPulsing());
    engine->RunFor(0.3);
    EXPECT_GT(lampSlot->GetTransform()->LocalScale().x, 0.8f);
    EXPECT_LE(lampSlot->GetTransform()->LocalScale().x, 0.8f * LampAffordance::kPulseScale + 1e-5f);
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Kitchen);
    EXPECT_FALSE(hint->IsPulsing());
    // Leaving the room puts back the size the lamp had before the pulse, 0.8, and not 1.
    EXPECT_FLOAT_EQ(lampSlot->GetTransform()->LocalScale().x, 0.8f);

    // 50 is the highest value that makes the lamp pulse; at 51 the pet is not tired enough.
    SetCare(CareType::Sleepy, 51);
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Bedroom);
    EXPECT_FALSE(hint->IsPulsing());
    // The detour through the kitchen makes the return to the bedroom a real change of waypoint.
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Kitchen);
    SetCare(CareType::Sleepy, 30);
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Bedroom);
    ASSERT_TRUE(hint->IsPulsing());
    Care().SetIsSleep(true);
    EXPECT_FALSE(hint->IsPulsing());
}

}  // namespace
