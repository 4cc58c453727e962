/*
 * Tests the food panel, from its list to feeding the pet and the way into the shop. A click on a
 * food has three outcomes: without stock the shop opens, with stock and a Hungry value above 90
 * the pet refuses, and otherwise one unit is used, the value rises at once and a picture flies to
 * the pet, which reacts on arrival. The fixture builds the main UI, a pet and the panel; tests
 * then set stock, care values and shop rows through its helpers. Sounds, flights in the air and
 * the screen block tell what happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Localize.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "pet/PetFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/TestInput.h"
#include "support/UISoundLog.h"
#include "ui/MainUiScene.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/food/FoodInventory.h"
#include "ui/shop/PopupShop.h"
#include "ui/shop/ShopFoodTabPage.h"

using engine::GameObject;

namespace {

// The bars of the main UI with their food panel shown, a pet, the shop and the shipped tables.
class FoodInventoryTest : public pet_test::PetFixture {
protected:
    // The language is set before the UI is built, since a test compares a cell's name with the
    // English one. The UI manager comes up before the pet, and a frame passes before the panel is
    // fetched. A failed ASSERT in here keeps the test body from running.
    void SetUp() override {
        PetFixture::SetUp();
        Localization::Localize::SetRunLanguage(Localization::Languages::English);
        Data::StaticData::Food().OnLoaded();
        ui::UiBuilder canvas("MainCanvas");
        ui::BuildMainUi(*canvas.Root());
        manager = UIManager::Instance();
        manager->Init();
        pets = CharacterManager::Instance();
        pets->Init();
        ASSERT_NE(pets->CreateCharacter(), nullptr);
        engine->RunFrames(1);
        // The view holds the panel under a more general type, so it is cast; null means that
        // something else sits in that place.
        panel = dynamic_cast<FoodInventory*>(manager->BottomViewInstance->FoodInventory.Get());
        ASSERT_NE(panel, nullptr);
        panel->GetGameObject()->SetActive(true);
        engine->RunFrames(1);
        // The game manager the main UI starts turns the logs off outside test builds of the game.
        CustomLogger::Logger::EnableLogs = true;
    }
    // The run language is global and would otherwise stay English for the tests that follow.
    void TearDown() override {
        Localization::Localize::SetRunLanguage(std::nullopt);
        PetFixture::TearDown();
    }
    // A fixed 540 by 960 screen without drawing, so the layout and the points that taps aim at are
    // the same in each run.
    std::unique_ptr<engine::Renderer> MakeRenderer() override {
        return std::make_unique<engine::HeadlessRenderer>(540, 960);
    }

    // Looks in the fixture's panel unless another is given, and answers null for a food that is
    // not listed. Tests keep the returned cell across stock changes, which works because a reload
    // refills the existing cells.
    InvenFoodItem* Cell(const std::string& id, FoodInventory* in = nullptr) {
        for (InvenFoodItem* c : (in ? in : panel)->foodItemController->Cells())
            if (c->foodID == id) return c;
        return nullptr;
    }
    // Reaches an exact count by adding or subtracting the difference, so subscribed lists are
    // notified as by any other stock change. With 2 in stock, asking for 5 adds 3, asking for 0
    // takes 2, and asking for 2 calls nothing and so sends no notice.
    void Stock(const std::string& id, int count) {
        auto& stock = Data::StaticData::Food();
        const int now = stock.GetCount(id);
        if (count > now) stock.AddFood(id, count - now);
        if (count < now) stock.TrySubtractFood(id, now - count);
    }
    // The panel's picture of a food on its way to the pet.
    GameObject* Picture(const std::string& id) {
        // The flying picture's object is named after the food id, which tells it from the images
        // in the cells. One already marked as destroyed is passed over, so a finished flight does
        // not count.
        for (auto* image : engine::FindObjectsOfType<engine::Image>(true))
            if (image->GetGameObject()->Name() == id && !image->GetGameObject()->IsDestroyed())
                return image->GetGameObject();
        return nullptr;
    }
    // Whether the clip played, counting only the sounds after the first `since`.
    bool Played(const std::string& clip, size_t since = 0) {
        const auto s = sounds.Sounds();
        // `since` is held to the length of the list, so a larger value searches nothing instead of
        // running past the end. With a mark of 5 and 7 sounds logged, only the last two are
        // searched.
        return std::find(s.begin() + static_cast<std::ptrdiff_t>(std::min(since, s.size())), s.end(),
                         "sound " + clip) != s.end();
    }
    // Keeps only the food rows listed, in this order, as the shop table's food rows.
    void ShopFoods(const std::vector<ShopData>& foods) {
        auto* table = loader->GetTable<DataTableKey::Shop>();
        // Rows of other types stay, because the table is shared with the rest of the shop.
        std::erase_if(table->dataList, [](const ShopData& row) { return row.shopType == "food"; });
        table->dataList.insert(table->dataList.begin(), foods.begin(), foods.end());
        // Has to follow the edit, or lookups by key would still find the old rows. Panels that
        // were loaded earlier keep their list until they load again.
        table->ListDataToDict();
    }
    // The name is taken from the id without its gem ending, so both offers of a food share it:
    // food_apple_gem gets the key shop_food_apple_gem but the name food_apple.
    static ShopData FoodRow(const std::string& id, const std::string& image, const std::string& price) {
        ShopData row;
        row.key = "shop_" + id;
        row.itemID = id;
        row.itemImage = image;
        row.nameString = Data::FoodData::WithoutGem(id);
        row.shopType = "food";
        row.priceType = price;
        row.price = 1;
        return row;
    }
    // The rows are copied, so the result can be handed to ShopFoods, which erases the rows it was
    // made from. Table order is kept, and the panel is expected to list its foods in that same
    // order.
    std::vector<ShopData> CoinRowsOnly() {
        std::vector<ShopData> rows;
        for (const ShopData& row : *loader->GetData<ShopData>())
            if (row.shopType == "food" && row.itemID.find("_gem") == std::string::npos) rows.push_back(row);
        return rows;
    }

    // Tests take its Count() as a mark and have Played() look only past it.
    testing_support::UISoundLog sounds;
    UIManager* manager = nullptr;
    CharacterManager* pets = nullptr;
    FoodInventory* panel = nullptr;
};

TEST_F(FoodInventoryTest, TheListHasOneEntryPerFoodInTableOrder) {
    std::vector<std::string> expected;
    for (const ShopData& row : CoinRowsOnly()) expected.push_back(row.itemID);
    std::vector<std::string> listed;
    for (const FoodInvenItem& entry : panel->foodItemController->Data()) listed.push_back(entry.foodID);
    // A food sold for coins and for gems is one food with one stock.
    EXPECT_EQ(listed, expected);
    Stock("food_apple", 2);
    ASSERT_NE(Cell("food_apple"), nullptr);
    EXPECT_EQ(Cell("food_apple")->countText->GetText(), "2");
    EXPECT_EQ(Cell("food_apple_gem"), nullptr);
}

// A grid of its own, two cells to a row, over a small table: the spare slot of the last row.
TEST_F(FoodInventoryTest, FiveEntriesTwoToARowMakeThreeRowsAndTheSpareSlotIsHiddenAndInert) {
    // Seven rows make five entries: the gem apple falls together with the coin apple, and the
    // second food_fish is dropped.
    ShopFoods({FoodRow("food_apple", "food_apple", "coin"), FoodRow("food_apple_gem", "food_apple", "gem"),
               FoodRow("food_carrot", "food_carrot", "coin"), FoodRow("food_fish", "food_fish", "coin"),
               // A repeated id: logged, the first row kept.
               FoodRow("food_fish", "food_cake", "coin"), FoodRow("food_milk", "food_milk", "coin"),
               FoodRow("food_cake", "food_cake", "coin")});
    auto* content = GameObject::Create("Content", panel->GetGameObject());
    auto* controller = content->AddComponent<InvenFoodItemController>();
    controller->content.Reset(engine::RectTransform::Ensure(content));
    // Five entries fill the slots 0-1, 2-3 and 4, which leaves slot 5 without an entry.
    controller->numberOfCellsPerRow = 2;
    controller->rowHeight = 100.f;
    // Builds the view of one row. It must supply as many cells as numberOfCellsPerRow says, here
    // two.
    controller->cellViewTemplate = [](GameObject* parent, int) {
        auto* row = GameObject::Create("Row", parent);
        auto* view = row->AddComponent<InvenFoodItemView>();
        for (int i = 0; i < 2; ++i)
            view->items.emplace_back(GameObject::Create("Cell", row)->AddComponent<InvenFoodItem>());
        return view;
    };
    std::vector<int> taps;
    // Noting the data index shows in one comparison both the order of the reports and any that are
    // missing.
    controller->SetClicked([&](InvenFoodItem* item) { taps.push_back(item->dataIndex); });
    controller->LoadData();

    EXPECT_TRUE(log.Contains(engine::LogType::Error, "food_fish"));
    EXPECT_EQ(controller->DataCount(), 5);
    EXPECT_EQ(controller->GetListCount(), 5);
    EXPECT_EQ(controller->GetNumberOfCells(), 3);
    EXPECT_FLOAT_EQ(controller->GetCellViewSize(2), 100.f);
    const std::vector<InvenFoodItem*> cells = controller->Cells();
    // Cells() counts slots and not entries: 3 rows of 2 make 6.
    ASSERT_EQ(cells.size(), 6u);
    // A row is named after the slots it spans, so the one that starts with cell 2 is 2 to 3. The
    // last row says 4 to 5 although slot 5 is empty.
    EXPECT_EQ(cells[2]->GetGameObject()->Parent()->Name(), "DataItem 2 to 3");
    EXPECT_EQ(cells[4]->GetGameObject()->Parent()->Name(), "DataItem 4 to 5");
    std::vector<std::string> ids;
    // The image is joined to the id to show which of the two fish rows won: the dropped one would
    // read food_fish:food_cake.
    for (const FoodInvenItem& entry : controller->Data()) ids.push_back(entry.foodID + ":" + entry.foodImage);
    EXPECT_EQ(
        ids, (std::vector<std::string>{"food_apple:food_apple", "food_carrot:food_carrot",
                                       "food_fish:food_fish", "food_milk:food_milk", "food_cake:food_cake"}));
    // Every real cell reports itself; the spare one is hidden and reports nothing, also after a reload.
    for (int pass = 0; pass < 2; ++pass) {
        taps.clear();
        // OnClick is called directly, so being hidden does not protect the spare cell; only its
        // missing entry keeps a sixth number out of the list.
        for (InvenFoodItem* cell : cells) cell->OnClick();
        EXPECT_EQ(taps, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_FALSE(cells[5]->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(cells[5]->HasEntry());
        // The cell pointers were taken before this reload and are used again in the second pass,
        // so the controller must refill its cells and not replace them.
        controller->LoadData();
    }
}

TEST_F(FoodInventoryTest, AnEmptyFoodIsFadedWithAPlusAndAFoodInStockIsWhole) {
    Stock("food_apple", 0);
    InvenFoodItem* apple = Cell("food_apple");
    ASSERT_NE(apple, nullptr);
    // Going back to 0 shows that the fade and the plus return when the last unit is gone, and are
    // not just set when the cell is built.
    for (int count : {0, 1, 0}) {
        SCOPED_TRACE(count);
        Stock("food_apple", count);
        EXPECT_EQ(apple->count, count);
        EXPECT_EQ(apple->countText->GetText(), std::to_string(count));
        // 128 / 255 is about half opacity.
        EXPECT_FLOAT_EQ(apple->foodImage->GetColor().a, count == 0 ? 128.f / 255.f : 1.f);
        EXPECT_EQ(apple->foodPlusIcon->GetGameObject()->ActiveSelf(), count == 0);
    }
    EXPECT_EQ(apple->nameText->GetText(), "Apple");
    EXPECT_NE(apple->foodImage->GetSprite(), nullptr);
}

TEST_F(FoodInventoryTest, TheStockChangesTheMainUiIsSubscribedToReloadTheList) {
    InvenFoodItem* carrot = Cell("food_carrot");
    ASSERT_NE(carrot, nullptr);
    auto& stock = Data::StaticData::Food();
    // Counts on there being no carrots at the start. The text is read without running a frame, so
    // the notice has to reload the list inside the call.
    stock.AddFood("food_carrot", 3);
    EXPECT_EQ(carrot->countText->GetText(), "3");
    stock.TrySubtractFood("food_carrot", 1, true);
    EXPECT_EQ(carrot->countText->GetText(), "2");
    // A subtraction without a notice reaches no list.
    stock.TrySubtractFood("food_carrot", 1, false);
    // The stock is already 1 while the cell still says 2; the reload by hand below brings them
    // together.
    EXPECT_EQ(carrot->countText->GetText(), "2");
    panel->SetFoodItems();
    EXPECT_EQ(carrot->countText->GetText(), "1");

    // A panel of its own follows only while its subscription is kept.
    FoodInventory* other = ui::BuildFoodInventory(panel->GetGameObject()->Parent());
    {
        // The subscription ends with this block. Inside it, the step from 1 to 2 reaches both
        // panels; after it, the step from 2 to 3 reaches the fixture's panel while the other stays
        // at 2.
        engine::rx::Subscription kept = other->Subscribe();
        stock.AddFood("food_carrot", 1);
        EXPECT_EQ(Cell("food_carrot", other)->countText->GetText(), "2");
    }
    stock.AddFood("food_carrot", 1);
    EXPECT_EQ(Cell("food_carrot", other)->countText->GetText(), "2");
    EXPECT_EQ(carrot->countText->GetText(), "3");

    // Without a list there is nothing to reload.
    auto* bare = GameObject::Create("Bare")->AddComponent<FoodInventory>();
    bare->SetFoodItems();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "foodItemController is null"));
}

TEST_F(FoodInventoryTest, AnEmptyFoodOpensTheShopOnItsFoodTabAndAFrameLaterScrollsToItsRow) {
    struct Case {
        const char* name;
        bool coinRowsOnly;  // the shop then lists the foods in the panel's order
        int cell;
        // The row expected at the top is the food's place in the shop's list divided by two. With
        // both offers the sixth food is at 10 and 11, and 10 / 2 = 5; with coin rows alone it is
        // at 5, and 5 / 2 gives 2.
        int row;
    };
    // In the shipped table every food has a coin and a gem offer, two to a row: the sixth food (cell 5)
    // has its offers on row 5. Without gem offers the same cell is on row 2.
    for (Case c : {Case{"shipped", false, 5, 5}, Case{"coin rows only", true, 5, 2}}) {
        SCOPED_TRACE(c.name);
        // Must come before the panel is built and the shop is opened, so that both read the
        // shortened table.
        if (c.coinRowsOnly) ShopFoods(CoinRowsOnly());
        FoodInventory* in = ui::BuildFoodInventory(panel->GetGameObject()->Parent());
        engine->RunFrames(1);
        const std::string id = in->foodItemController->Data()[static_cast<size_t>(c.cell)].foodID;
        Stock(id, 0);
        // This panel has no subscription, so the change made by Stock does not reach it without a
        // reload.
        in->SetFoodItems();
        // At 95 the pet would refuse a food in stock, so the shop opening also shows that the
        // empty stock is looked at before the hunger.
        SetCare(CareType::Hungry, 95);
        InvenFoodItem* cell = Cell(id, in);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->dataIndex, c.cell);
        in->Clicked(cell);
        auto* shop = PopupManager::Instance()->FindPopup<PopupShop>();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->GetGameObject()->ActiveSelf());
        EXPECT_EQ(shop->CurrentTab(), ShopTab::Food);
        ShopFoodItemController* grid = shop->foodPage->scrollControlelr.Get();
        // Seen at the top first, so the row found a frame later must come from the scroll and not
        // from where the grid started.
        EXPECT_EQ(grid->FirstVisibleRow(), 0);
        engine->RunFrames(1);
        EXPECT_EQ(grid->FirstVisibleRow(), c.row);
        // The row shown holds that food.
        const std::string first = grid->Cells()[static_cast<size_t>(c.row * 2)]->foodID;
        const std::string second = grid->Cells()[static_cast<size_t>(c.row * 2 + 1)]->foodID;
        EXPECT_TRUE(Data::FoodData::WithoutGem(first) == id || second == id) << first << " " << second;
        // Nothing was fed or refused.
        EXPECT_EQ(Data::StaticData::Food().GetCount(id), 0);
        EXPECT_FALSE(Played("Refusal"));
        EXPECT_EQ(in->FlightsInAir(), 0);
        shop->Hide();
        // Removed at once and not just hidden, so that the next case gets a shop made over its own
        // table.
        engine::DestroyImmediate(shop->GetGameObject());
        engine->RunFrames(1);
    }
}

TEST_F(FoodInventoryTest, AFoodInStockFeedsAtOnceAndThePetReactsWhenThePictureArrives) {
    struct Case {
        int hungry;
        // Whether the 45 points bring the value to 100: 60 and 90 would pass it and are held
        // there, while 20 ends at 65. 90 is also the highest value at which the pet still eats.
        bool fills;
    };
    for (Case c : {Case{60, true}, Case{20, false}, Case{90, true}}) {
        SCOPED_TRACE(c.hungry);
        engine->RunFor(3.0);  // earlier blocks end
        SetCare(CareType::Hungry, c.hungry);
        Stock("food_apple", 2);
        const float cuteBefore = Data::StaticData::Character().Stat.statCute;
        // Without this mark the Eating sound of the pass before would satisfy the checks below.
        const size_t heard = sounds.Count();
        testing_support::TestInput input(*engine);
        // A tap through the input, unlike the direct Clicked calls elsewhere, so the cell's place
        // on the screen and its own click handling are covered too.
        input.Tap(testing_support::TestInput::CenterOf(Cell("food_apple")->GetGameObject()));
        // The unit, the stats and the +45 come at once; the list shows the new count.
        EXPECT_EQ(Data::StaticData::Food().GetCount("food_apple"), 1);
        EXPECT_EQ(Care().GetCareValue(CareType::Hungry), std::min(100, c.hungry + 45));
        EXPECT_FLOAT_EQ(Data::StaticData::Character().Stat.statCute, cuteBefore + 2.f);
        EXPECT_EQ(Cell("food_apple")->countText->GetText(), "1");
        // Has to hold before the wait below, which would otherwise end at once without a flight
        // ever having been seen.
        ASSERT_EQ(panel->FlightsInAir(), 1);
        EXPECT_NE(Picture("food_apple"), nullptr);
        EXPECT_FALSE(Played("Eating", heard));
        EXPECT_FALSE(manager->IsBlockScreen());

        // Waits for the arrival itself, so the test does not depend on how long the flight takes.
        ASSERT_TRUE(engine->RunUntil([&] { return panel->FlightsInAir() == 0; }, 60));
        EXPECT_TRUE(Played("Eating", heard));
        EXPECT_EQ(Played("MaxCareHungry", heard), c.fills);
        // A full pet holds touches for 2 s.
        EXPECT_EQ(manager->IsBlockScreen(), c.fills);
        engine->RunFrames(1);
        EXPECT_EQ(Picture("food_apple"), nullptr);
        // Just past the two-second hold, so this fails if the block lasts noticeably longer.
        engine->RunFor(2.1);
        EXPECT_FALSE(manager->IsBlockScreen());
    }
}

TEST_F(FoodInventoryTest, HidingThePanelMidFlightDropsThePictureAndThePetDoesNotReact) {
    SetCare(CareType::Hungry, 60);
    Stock("food_apple", 1);
    panel->Clicked(Cell("food_apple"));
    // Enough to have the picture on its way but not yet at the pet, which is the moment the panel
    // has to be hidden.
    engine->RunFrames(2);
    ASSERT_NE(Picture("food_apple"), nullptr);
    panel->GetGameObject()->SetActive(false);
    engine->RunFrames(3);
    EXPECT_EQ(Picture("food_apple"), nullptr);
    EXPECT_EQ(panel->FlightsInAir(), 0);
    // Gives a reaction that is merely late the time to show itself.
    engine->RunFor(1.0);
    EXPECT_FALSE(Played("Eating"));
    EXPECT_FALSE(Played("MaxCareHungry"));
    EXPECT_FALSE(manager->IsBlockScreen());
    // The unit and its +45 stay given.
    EXPECT_EQ(Data::StaticData::Food().GetCount("food_apple"), 0);
    // 60 + 45 would be 105; the value stops at 100.
    EXPECT_EQ(Care().GetCareValue(CareType::Hungry), 100);
}

TEST_F(FoodInventoryTest, AboveNinetyThePetRefusesAndTheStockStays) {
    Stock("food_apple", 3);
    // The first value that is refused; 90 is still fed in the test of the flight.
    SetCare(CareType::Hungry, 91);
    panel->Clicked(Cell("food_apple"));
    EXPECT_TRUE(Played("Refusal"));
    EXPECT_EQ(Data::StaticData::Food().GetCount("food_apple"), 3);
    EXPECT_EQ(Care().GetCareValue(CareType::Hungry), 91);
    EXPECT_EQ(panel->FlightsInAir(), 0);
    EXPECT_EQ(Picture("food_apple"), nullptr);
    // There is stock, so the refusal must not lead to the shop as an empty food does.
    EXPECT_EQ(PopupManager::Instance()->FindPopup<PopupShop>(), nullptr);
}

// The shop's grid: the spare slot of an odd list sells nothing even when reached.
TEST_F(FoodInventoryTest, TheShopsSpareSlotSellsNothing) {
    PopupManager::Instance()->ShowShop(static_cast<int>(ShopTab::Food));
    engine->RunFrames(1);
    auto* shop = PopupManager::Instance()->FindPopup<PopupShop>();
    ASSERT_NE(shop, nullptr);
    ShopFoodItemController* grid = shop->foodPage->scrollControlelr.Get();
    // Three entries, two to a row, make two rows with four cells, and the last cell has no entry.
    grid->LoadData({shop->foodPage->Datas.begin(), shop->foodPage->Datas.begin() + 3});
    ASSERT_EQ(grid->Cells().size(), 4u);
    ShopFoodItem* spare = grid->Cells().back();
    EXPECT_FALSE(spare->GetGameObject()->ActiveSelf());
    // Enough money for a purchase to go through, since a sale that failed for lack of coins or
    // gems would prove nothing.
    Data::StaticData::Player().SetCoin(1000);
    Data::StaticData::Player().SetGem(10);
    // A copy of the whole stock, so the sale of any food would show.
    const std::map<std::string, int> before = Data::StaticData::Food().FoodDict;
    // The handler is called directly because the hidden cell cannot be tapped. Having no handler
    // at all is accepted as well.
    if (spare->clicked) spare->clicked(spare);
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), 1000);
    EXPECT_EQ(Data::StaticData::Player().GetGem(), 10);
    EXPECT_EQ(Data::StaticData::Food().FoodDict, before);
}

// The top bar's shop button opens the shop on the tab it was left at; its coin and gem counters open
// it on the money tab.
TEST_F(FoodInventoryTest, TheTopBarsCountersOpenTheShopOnItsMoneyTab) {
    TopView* top = manager->TopViewInstance.Get();
    testing_support::TestInput input(*engine);
    struct Case {
        UIItem* button;
        ShopTab tab;
    };
    for (Case c : {Case{top->Coin.Get(), ShopTab::Money}, Case{top->Gem.Get(), ShopTab::Money},
                   Case{top->Shop.Get(), ShopTab::Food}}) {
        SCOPED_TRACE(c.button->GetGameObject()->Name());
        if (auto* open = PopupManager::Instance()->FindPopup<PopupShop>()) {
            // Leaves the shop on the food tab before the next tap. The gem counter then has to
            // change the tab by itself, and the shop button has to come back to the tab that was
            // left, which is why it expects Food.
            open->SetTab(ShopTab::Food);
            open->Hide();
            // Lets the hiding take effect before the next button is tapped.
            engine->RunFrames(2);
        }
        input.Tap(testing_support::TestInput::CenterOf(c.button->GetGameObject()));
        engine->RunFrames(1);
        auto* shop = PopupManager::Instance()->FindPopup<PopupShop>();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->GetGameObject()->ActiveSelf());
        EXPECT_EQ(shop->CurrentTab(), c.tab);
    }
}

}  // namespace
