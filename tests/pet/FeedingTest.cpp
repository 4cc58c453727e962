/*
 * Feeds a pet by calling FoodAction on a single food model and checks what changes at the tap and
 * what changes on landing. A tap that is accepted takes one unit of stock and starts a flying
 * copy; hunger is raised when that copy arrives, and the tests read mission progress and stats
 * after that point. The helpers therefore set hunger and stock first, tap, look at the flight
 * count, then run frames until the air is clear. All state lives in the process-wide tables, which
 * the base fixture recreates around each test.
 */
#include <gtest/gtest.h>

#include "CareActionUiProbe.h"
#include "PetFixture.h"
#include "core/data/FoodData.h"
#include "core/data/MissionData.h"
#include "core/rooms/DecorateState.h"
#include "pet/food/FoodObject.h"

using namespace pet_test;

namespace {

// A pet in the kitchen, one food model a few units away and a probe for the main UI.
class FeedingTest : public PetFixture {
protected:
    // The base set-up must come first, because it recreates the tables and starts the engine that
    // the rest of this method uses. The view is moved to the kitchen before the pet is created.
    void SetUp() override {
        PetFixture::SetUp();
        core::Services::Register<pet::ICareActionUi>(&ui);
        Data::StaticData::Food().OnLoaded();
        pets = CharacterManager::Instance();
        pets->Init();
        view->MoveToWaypoint(IngameWaypoint::Kitchen);
        ASSERT_NE(pets->CreateCharacter(), nullptr);
        auto* model = engine::GameObject::Create("food_apple model");
        model->GetTransform()->SetPosition({12.f, 1.f, 0.f});
        food = model->AddComponent<FoodObject>();
        food->FoodID = "food_apple";
        // The result is dropped: the lookup is made for its side effect, so that the mission entry
        // is in place before the first feed counts towards it.
        Data::StaticData::MissionData().DailyMissionData["DailyCareHungry"];
        engine->RunFrames(1);
    }
    void TearDown() override {
        // The probe was registered by address and dies with the fixture, so it has to leave the
        // registry here.
        core::Services::Unregister<pet::ICareActionUi>(&ui);
        PetFixture::TearDown();
    }
    // Brings the stock to exactly this count by adding or subtracting the difference: with 2 left,
    // Stock(3) adds 1. The model's active flag is set by hand, since these tests build no food row
    // to keep it in step. It writes through food, so the model must still exist.
    void Stock(int count) {
        auto& stock = Data::StaticData::Food();
        const int now = stock.GetCount("food_apple");
        if (count > now) stock.AddFood("food_apple", count - now);
        if (count < now) stock.TrySubtractFood("food_apple", now - count);
        food->IsActiveAction = count > 0;
    }
    int Stocked() { return Data::StaticData::Food().GetCount("food_apple"); }
    // Returns false if copies are still in the air when the limit of 600 runs out, so a flight
    // that never ends fails the test instead of hanging it. It reads food and can't be used once
    // the model is destroyed.
    bool LandAll() {
        return engine->RunUntil([&] { return food->FlightsInAir() == 0; }, 600);
    }
    int MissionCount() {
        return Data::StaticData::MissionData().DailyMissionData["DailyCareHungry"].Count.Value();
    }

    CareActionUiProbe ui;
    CharacterManager* pets = nullptr;
    FoodObject* food = nullptr;
};

TEST_F(FeedingTest, AboveNinetyRefusesAndNinetyFeedsWithTheGainOnArrival) {
    struct Case {
        int hungry;
        bool feeds;
    };
    // The limit is tested from both sides: 91 is refused, 90 is fed. Each pass sets hunger and
    // stock anew, so a pass that fed and left 2 units doesn't disturb the next.
    for (Case c : {Case{91, false}, Case{100, false}, Case{90, true}, Case{0, true}}) {
        SCOPED_TRACE(c.hungry);
        SetCare(CareType::Hungry, c.hungry);
        Stock(3);
        food->FoodAction();
        if (!c.feeds) {
            EXPECT_EQ(Stocked(), 3);
            EXPECT_EQ(food->FlightsInAir(), 0);
            continue;
        }
        // The unit goes at once; the hunger waits for the food to reach the pet.
        EXPECT_EQ(Stocked(), 2);
        EXPECT_EQ(food->FlightsInAir(), 1);
        // Two frames are too few for the copy to arrive, so hunger must still read its old value
        // here.
        engine->RunFrames(2);
        EXPECT_EQ(Care().GetCareValue(CareType::Hungry), c.hungry);
        ASSERT_TRUE(LandAll());
        // The gain is capped at 100: from 90 the pet ends at 100, from 0 it ends at the bare gain.
        EXPECT_EQ(Care().GetCareValue(CareType::Hungry), std::min(100, c.hungry + FoodObject::kHungryGain));
        // Below 100 on arrival the pet jumps; no full-pet touch block.
        EXPECT_EQ(ui.Count("block for 2 s"), 0);
    }
}

TEST_F(FeedingTest, NoStockDoesNothingEvenWhenFull) {
    // With stock, 50 would feed and 95 would be refused. With none, both must leave everything as
    // it was.
    for (int hungry : {50, 95}) {
        SCOPED_TRACE(hungry);
        SetCare(CareType::Hungry, hungry);
        Stock(0);
        food->FoodAction();
        // Gives a feed started by mistake time to show up before the checks.
        engine->RunFrames(30);
        EXPECT_EQ(Care().GetCareValue(CareType::Hungry), hungry);
        EXPECT_EQ(food->FlightsInAir(), 0);
        EXPECT_EQ(MissionCount(), 0);
    }
}

TEST_F(FeedingTest, TwoQuickFeedsSpendTwoUnitsAndBothArrive) {
    // 90 is the highest value that still feeds. The first copy hasn't landed at the second tap, so
    // hunger still reads 90 and that tap is accepted too. The first landing then fills the pet to
    // 100 and the second finds it full.
    SetCare(CareType::Hungry, 90);
    Stock(2);
    const float cuteBefore = Data::StaticData::Character().Stat.statCute;
    food->FoodAction();
    engine->RunFrames(1);
    food->FoodAction();
    EXPECT_EQ(Stocked(), 0);
    EXPECT_EQ(food->FlightsInAir(), 2);
    ASSERT_TRUE(LandAll());
    EXPECT_EQ(Care().GetCareValue(CareType::Hungry), 100);
    EXPECT_EQ(MissionCount(), 2);
    // The second copy lands on a full pet: the full-pet reaction holds touches for 2 s.
    EXPECT_EQ(ui.Count("block for 2 s"), 1);
    // Both apples' stats are added (2 cute each).
    EXPECT_FLOAT_EQ(Data::StaticData::Character().Stat.statCute, cuteBefore + 4.f);
}

TEST_F(FeedingTest, AFlightLandsEvenWhenTheModelThatStartedItGoesAway) {
    // A carousel slide deactivates a model that leaves the view; a scene change destroys it.
    for (bool destroy : {false, true}) {
        // The deactivated case has to run first: its model is switched on again and reused, while
        // the destroyed one is gone for good.
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        SetCare(CareType::Hungry, 20);
        Stock(1);
        // Stats and mission progress carry over from one pass to the next, so each pass compares
        // with its own starting values.
        const float cuteBefore = Data::StaticData::Character().Stat.statCute;
        const int missionBefore = MissionCount();
        food->FoodAction();
        ASSERT_EQ(food->FlightsInAir(), 1);
        engine->RunFrames(2);
        if (destroy)
            engine::Destroy(food->GetGameObject());
        else
            food->GetGameObject()->SetActive(false);
        // Waits on the pet's hunger and not on the flight count, because food may point to a
        // destroyed model by now. 65 is the starting 20 plus a gain of 45.
        ASSERT_TRUE(engine->RunUntil([&] { return Care().GetCareValue(CareType::Hungry) == 65; }, 600));
        EXPECT_EQ(MissionCount(), missionBefore + 1);
        EXPECT_FLOAT_EQ(Data::StaticData::Character().Stat.statCute, cuteBefore + 2.f);
        engine->RunFrames(2);
        // The copy is gone once it has landed.
        int copies = 0;
        // Flying copies carry a FoodObject of their own, so they are told apart from the model by
        // IsFlyingCopy; each true adds one to the sum.
        for (auto* other : engine::FindObjectsOfType<FoodObject>(true)) copies += other->IsFlyingCopy();
        EXPECT_EQ(copies, 0);
        // The lines below use food, which no longer exists after the destroyed pass.
        if (destroy) break;
        food->GetGameObject()->SetActive(true);
        EXPECT_EQ(food->FlightsInAir(), 0);
    }
}

TEST_F(FeedingTest, ATapWhileTheRoomIsDecoratedDoesNothing) {
    // This setting is process-wide. The base set-up switches it off again, so a test that stops
    // halfway doesn't leave it on for the next one.
    Rooms::DecorateState::DecorateMode().SetValue(
        std::make_shared<const Rooms::DecorateModeSetting>(Rooms::DecorateModeSetting{true}));
    // Neither the feed nor the refusal happens.
    for (int hungry : {50, 95}) {
        SCOPED_TRACE(hungry);
        SetCare(CareType::Hungry, hungry);
        Stock(2);
        food->FoodAction();
        EXPECT_EQ(Stocked(), 2);
        EXPECT_EQ(food->FlightsInAir(), 0);
        engine->RunFrames(30);
        EXPECT_EQ(Care().GetCareValue(CareType::Hungry), hungry);
    }
    Rooms::DecorateState::DecorateMode().SetValue(
        std::make_shared<const Rooms::DecorateModeSetting>(Rooms::DecorateModeSetting{false}));
    // The same tap with the mode off spends a unit, 2 down to 1, which shows that the mode alone
    // held back the taps above.
    SetCare(CareType::Hungry, 50);
    food->FoodAction();
    EXPECT_EQ(Stocked(), 1);
}

}  // namespace
