/*
 * Opens the shop popup over the loaded data tables and checks above all that money and food change
 * together. The fixture loads the tables and the food data before it shows the popup, whose cells
 * are built from them. The tests find a cell by its food id, hand it to the page's BuyFoodItem and
 * compare the toast, the player's money and the stock; one of them also makes chosen writes fail
 * and reads back what was stored. The rest cover the grid's rows, the header's counters and the
 * money tab.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Localize.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/DiskSaves.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/PopupManager.h"
#include "ui/Toast.h"
#include "ui/UITextureLoader.h"
#include "ui/shop/PopupShop.h"
#include "ui/shop/ShopFoodTabPage.h"
#include "ui/shop/ShopMoneyButton.h"

using namespace engine;

namespace {

// The shop popup with its food tab over the shipped tables.
class ShopFoodTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(std::make_unique<HeadlessRenderer>(540, 960));
        // The toasts and names below are compared with English literals, so the language is
        // forced. It is static and has to be cleared again in TearDown.
        Localization::Localize::SetRunLanguage(Localization::Languages::English);
        SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        Data::StaticData::Food().OnLoaded();
        popups = PopupManager::Instance();
        popups->ShowShop(static_cast<int>(ShopTab::Food));
        engine->RunFrames(1);
        shop = popups->FindPopup<PopupShop>();
    }
    void TearDown() override {
        Localization::Localize::SetRunLanguage(std::nullopt);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // The coin and the gem offer of one food have separate ids, such as food_apple and
    // food_apple_gem, so an id leads to a single offer. The result is null when no cell carries
    // the id.
    ShopFoodItem* Cell(const std::string& id) {
        for (ShopFoodItem* c : shop->foodPage->scrollControlelr->Cells())
            if (c->foodID == id) return c;
        return nullptr;
    }
    // No toast reads as an empty string, which is how the tests express that nothing was
    // announced.
    std::string ToastText() {
        Toast* toast = popups->CurrentToast();
        return toast ? toast->Message : "";
    }

    std::unique_ptr<testing_support::TestEngine> engine;
    PopupManager* popups = nullptr;
    PopupShop* shop = nullptr;
};

TEST_F(ShopFoodTest, TheShopOpensOnItsFoodTabWithEveryFoodOfferedForCoinsAndForGems) {
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentTab(), ShopTab::Food);
    EXPECT_TRUE(shop->tabPages[ShopTab::Food]->ActiveSelf());
    EXPECT_FALSE(shop->tabPages[ShopTab::Money]->ActiveSelf());
    ShopFoodItem* coin = Cell("food_apple");
    ShopFoodItem* gem = Cell("food_apple_gem");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(coin->priceType, "coin");
    EXPECT_EQ(gem->priceType, "gem");
    EXPECT_EQ(coin->priceText->GetText(), "50");
    EXPECT_EQ(coin->ShownName(), "Apple");
}

TEST_F(ShopFoodTest, ABuyTakesTheExactPriceOrRefusesWithTheShortMoney) {
    auto& player = Data::StaticData::Player();
    auto& stock = Data::StaticData::Food();
    struct Case {
        const char* cell;
        int coins, gems;
        bool buys;
        const char* toast;
    };
    // The cases sit on the edge of the price. Apple costs 50 coins, so 49 is refused and 50 is
    // just enough; the gem offer costs 1, so 0 is refused and 1 buys. Neighbouring cases expect
    // different toasts, so one left over from the case before cannot pass for the new one.
    for (Case c : {Case{"food_apple", 49, 0, false, "Not enough coins!"},
                   Case{"food_apple", 50, 0, true, "You bought Apple!"},
                   Case{"food_apple_gem", 0, 0, false, "Not enough gems!"},
                   Case{"food_apple_gem", 0, 1, true, "You bought Apple!"}}) {
        SCOPED_TRACE(testing::Message() << c.cell << " " << c.coins << "/" << c.gems);
        player.SetCoin(c.coins);
        player.SetGem(c.gems);
        // Taken anew for each case, because apples bought in earlier cases stay in the stock.
        const int before = stock.GetCount("food_apple");
        shop->foodPage->BuyFoodItem(Cell(c.cell));
        EXPECT_EQ(ToastText(), c.toast);
        // Both offers add the same food.
        EXPECT_EQ(stock.GetCount("food_apple"), before + (c.buys ? 1 : 0));
        // A buying case starts with exactly the price in one currency and none in the other, so
        // both must end at 0. A refused one keeps what it had.
        EXPECT_EQ(player.GetCoin(), c.buys ? 0 : c.coins);
        EXPECT_EQ(player.GetGem(), c.buys ? 0 : c.gems);
    }
}

// A purchase writes the food before it takes the money: when the food's write fails the coins stay,
// on the disk and on show; when the money's write fails the food is on the disk all the same.
TEST_F(ShopFoodTest, AFailedWriteNeverTakesTheMoneyWithoutTheFood) {
    testing_support::DiskSaves disk;
    auto& player = Data::StaticData::Player();
    auto& stock = Data::StaticData::Food();
    player.OnLoaded();  // coins save on every change
    struct Case {
        const char* failing;
        int coinsAfter;  // on show
        int storedFood;  // apples in the food file
        const char* toast;
    };
    // The case that expects no toast comes first, since a toast from a successful purchase might
    // still be up. With the food's write failing, 100 coins remain on show and no apple is stored;
    // with the money's write failing, 50 are on show and one apple is stored.
    for (const Case& c :
         {Case{"FoodSaveData", 100, 0, ""}, Case{"PlayerSaveData", 50, 1, "You bought Apple!"}}) {
        SCOPED_TRACE(c.failing);
        disk.Heal();
        stock.FoodDict.clear();
        stock.FoodKeys.clear();
        // Emptying the containers directly saves nothing, so the empty stock is written out here.
        // The coins need no such call, as setting them saves them.
        SaveNLoadManager::SaveDataToLocal(std::string(Data::FoodData::SaveId));
        player.SetCoin(100);
        // Comes after the starting state is stored, so that only the purchase meets the failing
        // write.
        disk.Fail({c.failing});
        shop->foodPage->BuyFoodItem(Cell("food_apple"));
        disk.Heal();
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(player.GetCoin(), c.coinsAfter);
        auto storedPlayer = disk.Stored<Data::PlayerData>();
        auto storedFood = disk.Stored<Data::FoodData>();
        ASSERT_TRUE(storedPlayer && storedFood);
        EXPECT_EQ(storedPlayer->GetCoin(), 100) << "the coins' write failed or never came";
        // An apple missing from the stored food counts as zero, which is what the first case
        // expects.
        EXPECT_EQ(storedFood->FoodDict.count("food_apple") ? storedFood->FoodDict.at("food_apple") : 0,
                  c.storedFood);
    }
}

TEST_F(ShopFoodTest, AFoodTheStockRefusesCostsNothingAndIsNotAnnounced) {
    auto& player = Data::StaticData::Player();
    player.SetCoin(100);
    ShopFoodItem* cell = Cell("food_apple");
    // The cell keeps its price of 50 and the player has 100 coins, so the refusal can only come
    // from the unknown food and not from a lack of money.
    cell->foodID = "food_nowhere";
    shop->foodPage->BuyFoodItem(cell);
    EXPECT_EQ(player.GetCoin(), 100);
    EXPECT_EQ(ToastText(), "");
}

TEST_F(ShopFoodTest, AnOddNumberOfEntriesNeedsARowMoreAndTheSpareSlotStaysEmpty) {
    ShopFoodItemController* grid = shop->foodPage->scrollControlelr.Get();
    std::vector<ShopData> five(shop->foodPage->Datas.begin(), shop->foodPage->Datas.begin() + 5);
    grid->LoadData(five);
    // The number of cells here means rows of two: five entries need three rows, which makes six
    // slots, and the sixth has nothing to show.
    EXPECT_EQ(grid->GetNumberOfCells(), 3);
    ASSERT_EQ(grid->Cells().size(), 6u);
    EXPECT_FALSE(grid->Cells().back()->GetGameObject()->ActiveSelf());
    // A price of another kind makes the cell inert.
    grid->Cells().front()->SetPrice("ad", 0);
    const int coins = Data::StaticData::Player().GetCoin();
    shop->foodPage->BuyFoodItem(grid->Cells().front());
    EXPECT_EQ(ToastText(), "");
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), coins);
}

// The header's counters count to the player's new money while the shop is open, and each of them
// brings the money tab when tapped.
TEST_F(ShopFoodTest, TheHeaderCountsToTheNewMoneyAndItsCountersBringTheMoneyTab) {
    auto& player = Data::StaticData::Player();
    player.SetCoin(2000);
    player.SetGem(5);
    // The counters take about a second to reach a new amount, so this lets them settle on the
    // starting values before the purchases.
    engine->RunFor(1.1);
    Text* coins = shop->coinUIItem->GetText("value");
    Text* gems = shop->gemUIItem->GetText("value");
    ASSERT_EQ(coins->GetText(), "2,000");
    ASSERT_EQ(gems->GetText(), "5");
    shop->foodPage->BuyFoodItem(Cell("food_apple"));
    shop->foodPage->BuyFoodItem(Cell("food_apple_gem"));
    engine->RunFor(0.5);
    // Half-way through the count.
    EXPECT_NE(coins->GetText(), "2,000");
    // Half a second in, the coins should be strictly between 2,000 and 1,950. The gems are not
    // checked here, since there is no whole number between 5 and 4.
    EXPECT_NE(coins->GetText(), "1,950");
    engine->RunFor(0.6);
    EXPECT_EQ(coins->GetText(), "1,950");
    EXPECT_EQ(gems->GetText(), "4");

    // This fixture has no input helper of its own. As a local it is gone before TearDown destroys
    // the engine it refers to.
    testing_support::TestInput input(*engine);
    for (UIItem* counter : {shop->coinUIItem.Get(), shop->gemUIItem.Get()}) {
        SCOPED_TRACE(counter->GetGameObject()->Name());
        // Back to the food tab on each pass; otherwise the second counter would find the money tab
        // already open and prove nothing.
        shop->SetTab(ShopTab::Food);
        input.Tap(testing_support::TestInput::CenterOf(counter->GetGameObject()));
        EXPECT_EQ(shop->CurrentTab(), ShopTab::Money);
        EXPECT_TRUE(shop->tabPages[ShopTab::Money]->ActiveSelf());
    }
}

}  // namespace

namespace {

TEST_F(ShopFoodTest, TheMoneyPageShowsThePriceOfEachMoneyOffer) {
    UITextureLoader::Instance()->StartProcess();
    // The icons are compared by name below, so the test waits, up to a limit, until the textures
    // have been loaded.
    ASSERT_TRUE(engine->RunUntil([] { return UITextureLoader::Instance()->isLoaded; }, 2000));
    shop->SetTab(ShopTab::Money);
    struct Case {
        std::string key, price, icon;
    };
    const Case cases[] = {{"shop_coin_ad", "0", "icon_ad"},
                          {"shop_gem_ad", "0", "icon_ad"},
                          {"shop_coin_small", "10", "icon_gem"},
                          {"shop_coin_large", "50", "icon_gem"}};
    // The table is matched to the tiles by position, so the counts must agree before the loop
    // indexes both. Adding or reordering an offer means changing the table as well.
    ASSERT_EQ(shop->moneyButtons.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ShopMoneyButton* tile = shop->moneyButtons[i].Get();
        // Called once the textures are in, so that the tile can pick up its price icon.
        tile->SetUI();
        EXPECT_EQ(tile->key, cases[i].key);
        // Stops the test when the tile's key has no shop entry, before its price and icon are
        // compared.
        ASSERT_NE(tile->shopData(), nullptr) << cases[i].key;
        EXPECT_EQ(tile->priceText->GetText(), cases[i].price) << cases[i].key;
        ASSERT_NE(tile->priceIcon->GetSprite(), nullptr) << cases[i].key;
        EXPECT_EQ(tile->priceIcon->GetSprite()->Name(), cases[i].icon) << cases[i].key;
        EXPECT_TRUE(tile->GetGameObject()->ActiveInHierarchy());
    }
}

}  // namespace
