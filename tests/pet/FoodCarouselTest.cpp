/*
 * Builds the kitchen's food row on a bare tree of rooms and checks which food stands in the
 * centre, how the counts follow the stock, and how the row slides and hides. Each test fills the
 * stock tables, calls Build, then drives the row through its arrows, a food's action or AddFood.
 * Adding food centres the row on it, while feeding only refreshes the counts. Rooms must exist
 * before Build, and the carousel pointer is good only until the rooms are made again.
 */
#include <gtest/gtest.h>

#include "CareActionUiProbe.h"
#include "PetFixture.h"
#include "core/data/FoodData.h"
#include "pet/CareScene.h"
#include "pet/food/FoodCarousel.h"
#include "pet/food/FoodObject.h"

#include <algorithm>

using namespace pet_test;
using engine::GameObject;

namespace {

// The kitchen's food row as the rooms get it, over the shipped shop table.
class FoodCarouselTest : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        core::Services::Register<pet::ICareActionUi>(&ui);
        Data::StaticData::Food().OnLoaded();
        MakeRooms();
    }
    // Replaces the whole tree. The old one is destroyed at once, not at the end of a frame, so
    // that two rows never listen to the stock side by side. Afterwards carousel is stale until
    // Build runs.
    void MakeRooms() {
        if (world) engine::DestroyImmediate(world);
        world = GameObject::Create("World");
        home = GameObject::Create("Home", world);
        GameObject::Create("Kitchen", home);
        GameObject::Create("Bathroom", home);
    }
    void TearDown() override {
        core::Services::Unregister<pet::ICareActionUi>(&ui);
        PetFixture::TearDown();
    }
    // The care objects have to be built first, since they bring the carousel that is then looked
    // up under the kitchen. Initialize reads the stock, so anything a test wants in the opening
    // row must be stored before this call.
    FoodCarousel* Build() {
        pet::BuildCareObjects(*world);
        carousel = home->Find("Kitchen")->GetComponentInChildren<FoodCarousel>();
        carousel->Initialize();
        return carousel;
    }
    // Gives an empty string when no item is in the centre, so a comparison fails with a readable
    // message instead of a crash.
    std::string Centre() { return carousel->CentreItem() ? carousel->CentreItem()->FoodID : ""; }
    int ActiveEntries() {
        int n = 0;
        for (const auto& item : carousel->foodItemList) n += item->GetGameObject()->ActiveSelf();
        return n;
    }
    // Waits for the slide to end, then runs 60 more frames so that the checks see the row at rest.
    // The result of the wait isn't tested here; callers judge by where the row stands.
    void Settle() {
        engine->RunUntil([&] { return !carousel->IsMoving(); }, 600);
        engine->RunFrames(60);
    }

    CareActionUiProbe ui;
    GameObject* world = nullptr;
    GameObject* home = nullptr;
    FoodCarousel* carousel = nullptr;
};

TEST_F(FoodCarouselTest, OneOwnedFoodStartsInTheCentreOtherwiseTheSecondFood) {
    struct Case {
        std::vector<std::string> owned;
        std::string centre;
    };
    // Exactly one owned food takes the centre. With none, or with two, the row falls back to the
    // carrot.
    for (const Case& c : {Case{{}, "food_carrot"}, Case{{"food_cake"}, "food_cake"},
                          Case{{"food_cake", "food_milk"}, "food_carrot"}}) {
        SCOPED_TRACE(c.centre);
        auto& stock = Data::StaticData::Food();
        stock.FoodKeys.clear();
        stock.FoodDict.clear();
        for (const auto& id : c.owned) {
            // The stock is written directly instead of through AddFood, which would move a live
            // row from the previous pass and hide what a fresh build chooses.
            stock.FoodKeys.push_back(id);
            stock.FoodDict[id] = 1;
        }
        MakeRooms();
        Build();
        EXPECT_EQ(Centre(), c.centre);
        EXPECT_EQ(ActiveEntries(), 3);
    }
}

TEST_F(FoodCarouselTest, CountsFollowTheStockAndAnEmptyEntryOffersTheShop) {
    Data::StaticData::Food().AddFood("food_carrot", 1);
    Build();
    FoodItem* carrot = carousel->GetFoodItem("food_carrot");
    ASSERT_NE(carrot, nullptr);
    EXPECT_EQ(carrot->Count(), 1);
    EXPECT_TRUE(carrot->foodObject->IsActiveAction);
    EXPECT_FALSE(carrot->plusButton->ActiveSelf());
    const int before = carousel->CurrentIdx();
    // At 50 the pet is hungry enough for the tap to be accepted. The unit is spent at the tap, so
    // the count drops from 1 to 0 without running a frame.
    SetCare(CareType::Hungry, 50);
    carrot->foodObject->FoodAction();
    // The subtraction refreshes the counts and leaves the row where it is.
    EXPECT_EQ(carrot->Count(), 0);
    EXPECT_EQ(carousel->CurrentIdx(), before);
    EXPECT_FALSE(carrot->foodObject->IsActiveAction);
    EXPECT_TRUE(carrot->plusButton->ActiveSelf());
    EXPECT_FALSE(carrot->countPanel->ActiveSelf());
    // Buying one (an Add) centres the row on it at once.
    Data::StaticData::Food().AddFood("food_pizza", 1);
    EXPECT_EQ(Centre(), "food_pizza");
}

TEST_F(FoodCarouselTest, ArrowsWalkEveryFoodAndWrapAndABuyDuringASlideStillCentresTheBoughtFood) {
    Build();
    const int n = static_cast<int>(carousel->foodItemList.size());
    // Three entries show at a time, so at least four foods are needed for the arrows to bring in
    // one that was hidden.
    ASSERT_GE(n, 4);
    std::vector<std::string> seen;
    // n single steps must visit n different foods and end on the first. If the second click
    // counted as well, a row of four would show only two of them and the duplicate check below
    // would fail.
    for (int i = 0; i < n; ++i) {
        seen.push_back(Centre());
        carousel->OnRightArrowClick();
        carousel->OnRightArrowClick();  // ignored: a slide is under way
        Settle();
        EXPECT_GE(carousel->CurrentIdx(), 0);
        EXPECT_LE(carousel->CurrentIdx(), n);
        EXPECT_EQ(ActiveEntries(), 3);
    }
    EXPECT_EQ(Centre(), seen.front());  // wrapped all the way round
    std::sort(seen.begin(), seen.end());
    // std::unique only finds equal neighbours, hence the sort before it. Returning the end means
    // that no food was seen twice.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());

    carousel->OnLeftArrowClick();
    // The slide may start with the click or a frame later; frames are run only if it hasn't begun
    // yet.
    EXPECT_TRUE(carousel->IsMoving() || engine->RunUntil([&] { return carousel->IsMoving(); }, 2));
    Data::StaticData::Food().AddFood("food_icecream", 1);
    EXPECT_FALSE(carousel->IsMoving());
    // The slides stop and the row is whole again, at rest around the bought food.
    for (int frames : {0, 60}) {
        SCOPED_TRACE(frames);
        engine->RunFrames(frames);
        EXPECT_EQ(Centre(), "food_icecream");
        EXPECT_EQ(ActiveEntries(), 3);
        const FoodItem* shown[] = {carousel->LeftItem(), carousel->CentreItem(), carousel->RightItem()};
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_TRUE(shown[slot]->GetGameObject()->ActiveSelf());
            const glm::vec3 at = shown[slot]->GetGameObject()->GetTransform()->Position();
            // The three visible places are positions 1 to 3, so slot 0 on the left belongs to
            // position 1 and the centre to position 2.
            EXPECT_LT(glm::distance(at, carousel->foodPositions[static_cast<size_t>(slot + 1)]->Position()),
                      1e-4f);
        }
    }
    EXPECT_FALSE(carousel->IsMoving());
    // The arrows work again.
    carousel->OnRightArrowClick();
    Settle();
    EXPECT_NE(Centre(), "food_icecream");
    EXPECT_EQ(ActiveEntries(), 3);
}

TEST_F(FoodCarouselTest, TheRowShowsOnlyAtTheKitchen) {
    Build();
    for (auto [waypoint, shown] :
         {std::pair{IngameWaypoint::Kitchen, true}, std::pair{IngameWaypoint::Mainroom, false},
          std::pair{IngameWaypoint::Bathroom, false}, std::pair{IngameWaypoint::Kitchen, true}}) {
        // No frame is run between the move and the check, so the row has to react to the waypoint
        // change itself. Ending at the kitchen again shows that hiding can be undone.
        view->MoveToWaypoint(waypoint);
        EXPECT_EQ(carousel->canvasObj->ActiveSelf(), shown) << static_cast<int>(waypoint);
    }
}

}  // namespace
