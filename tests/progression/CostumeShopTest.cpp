/*
 * Covers the costume shop from the order of a tab to the dress on the model. The first tests sort
 * hand-made items and read variants of a base item, without an engine. Those on CostumeShopTest
 * use the records of a new game: a purchase takes the money and enters the item in the costume
 * record, a tap changes what is worn, and a dressed model follows that record by itself. The last
 * test walks through the catalogue of every species.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ToastLog.h"
#include "core/Services.h"
#include "core/data/CharCustomizingSaveData.h"
#include "core/data/CharacterCollection.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "pet/PetModels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "progression/costumes/CharCustomizingObject.h"
#include "progression/costumes/CostumeDresser.h"
#include "progression/costumes/CostumeOrder.h"
#include "progression/costumes/CostumeShop.h"
#include "support/TestEngine.h"

using CharacterCustomizing::CharCustomizingDataLoader;
using CharacterCustomizing::CharCustomizingObject;
using CharacterCustomizing::CostumeDresser;
using CharacterCustomizing::CostumePrefab;
using CharacterCustomizing::CostumeShop;
using CharacterCustomizing::EquipType;
using CharacterCustomizing::ItemPtr;
using CharacterCustomizing::OrderByName;
using CharacterCustomizing::OrderForTab;
using CharacterCustomizing::Data::CharCustomizingItemData;
using CharacterCustomizing::Data::CharCustomizingOverrideItemData;
using CharacterCustomizing::Data::CharCustomizingSaveData;
using Data::MoneyType;
using Data::StaticData;

namespace {

// Sprite and icon are costume_cap whatever the name, as the tests using this look at name,
// currency, price, slot and prefab identity. The slot is Head unless given, so an item named
// costume_socks can still be a head item here. Each call makes a prefab of its own.
ItemPtr Item(const char* name, MoneyType money, int price, EquipType slot = EquipType::Head) {
    auto prefab = std::make_shared<CostumePrefab>();
    prefab->sprite = "costume_cap";
    return std::make_shared<CharCustomizingItemData>(slot, name, money, price, "costume_cap", prefab);
}

std::vector<std::string> Names(const std::vector<ItemPtr>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->ItemName());
    return names;
}

TEST(CostumeOrderTest, TheTabSortsOwnedThenCurrencyThenPriceThenName) {
    // The items are chosen to tie. The names a and A have the same currency and price and differ
    // only in case, so a can lead only because it stands earlier in the catalogue; z costs the
    // same 100 coins and follows by name. For 5 gems, b comes before B2 because it is the shorter
    // beginning of the same folded name.
    const std::vector<ItemPtr> catalogue = {Item("b", MoneyType::Gem, 5),     Item("z", MoneyType::Coin, 100),
                                            Item("a", MoneyType::Coin, 100),  Item("c", MoneyType::Coin, 500),
                                            Item("free", MoneyType::None, 0), Item("B2", MoneyType::Gem, 5),
                                            Item("A", MoneyType::Coin, 100)};
    struct Case {
        const char* what;
        std::set<std::string> owned;
        std::vector<std::string> expected;
    };
    // Owning outweighs the other keys: with c and a owned, a (100 coins) leads c (500 coins), and
    // the free item follows only after both. Within the owned group and within the rest, the order
    // is free, then coins, then gems.
    const Case cases[] = {
        {"nothing owned: the free item, then coins by price and name, then gems",
         {},
         {"free", "a", "A", "z", "c", "b", "B2"}},
        {"c owned comes first", {"c"}, {"c", "free", "a", "A", "z", "b", "B2"}},
        {"after buying a, the cheaper a leads the owned ones",
         {"c", "a"},
         {"a", "c", "free", "A", "z", "b", "B2"}},
        {"owned items sort among themselves by the same keys",
         {"b", "free", "z"},
         {"free", "z", "b", "a", "A", "c", "B2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(OrderForTab(catalogue, c.owned)), c.expected);
    }
}

TEST(CostumeOrderTest, NamesCompareWithoutCaseAndTiesKeepCatalogueOrder) {
    struct Case {
        std::vector<const char*> catalogue;
        std::vector<std::string> expected;
    };
    // Cap, cap and CAP fold to the same text, so keeping their given order needs a stable sort. A
    // name that begins another comes first, as cap before cap_a. Without the folding, Zed would
    // come before _x, since Z is 90 and the underscore 95 in ASCII.
    const Case cases[] = {
        {{"costume_tophat", "costume_cap", "costume_Crown"},
         {"costume_cap", "costume_Crown", "costume_tophat"}},
        {{"Cap", "cap", "CAP"}, {"Cap", "cap", "CAP"}},
        {{"cap_b", "cap", "cap_a"}, {"cap", "cap_a", "cap_b"}},
        {{"Zed", "apple", "_x"}, {"_x", "apple", "Zed"}},  // folded to lower case, '_' sorts before letters
    };
    for (const auto& c : cases) {
        std::vector<ItemPtr> items;
        // Currency, price and slot are the same for all, so nothing but the name can decide the
        // order.
        for (const char* name : c.catalogue) items.push_back(Item(name, MoneyType::Coin, 1));
        EXPECT_EQ(Names(OrderByName(items)), c.expected);
    }
}

TEST(CostumeItemTest, AVariantReadsItsOverridesAndOtherwiseItsBase) {
    auto base = Item("costume_cap", MoneyType::Coin, 150, EquipType::Head);
    // With nothing overridden the getters pass on the values of the base, and the prefab is the
    // very same object, not a copy.
    CharCustomizingOverrideItemData plain(base);
    EXPECT_EQ(plain.ItemName(), "costume_cap");
    EXPECT_EQ(plain.Price(), 150);
    EXPECT_EQ(plain.GetMoneyType(), MoneyType::Coin);
    EXPECT_EQ(plain.GetEquipType(), EquipType::Head);
    EXPECT_EQ(plain.Prefab(), base->Prefab());

    // Price 0 and a name of one space look like nothing, yet must replace the base's 150 and
    // costume_cap. An override that is not set therefore has to be told from 0 in some other way.
    CharCustomizingOverrideItemData variant(base);
    variant.overridenPrice = 0;  // a real price of nothing
    variant.overridenItemName = " ";
    // Currency and slot overrides are held as numbers, hence the casts; the getters give the
    // enumerators back.
    variant.overridenMoneyType = static_cast<int>(MoneyType::Gem);
    variant.overridenEquipType = static_cast<int>(EquipType::Accessory);
    auto other = std::make_shared<CostumePrefab>();
    variant.SetOverridenPrefab(other);
    EXPECT_EQ(variant.Price(), 0);
    EXPECT_EQ(variant.ItemName(), " ");
    EXPECT_EQ(variant.GetMoneyType(), MoneyType::Gem);
    EXPECT_EQ(variant.GetEquipType(), EquipType::Accessory);
    EXPECT_EQ(variant.Prefab(), other);
}

// A new game's records (saves blocked) with Cheese unlocked and a running engine.
class CostumeShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>();
        // The log stands in for the toast service, so a test can compare the messages a purchase
        // shows.
        core::Services::Register<ui::IToastService>(&toasts);
        // Purchases and taps below are made for Cheese, and a species that is not unlocked gets
        // Locked as its answer.
        StaticData::CharacterCollection().UnlockCharacter(CharacterType::Cheese, false);
    }
    void TearDown() override {
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        StaticData::RecreateAllForTests();
    }
    // Gives the live record, not a copy, so what a test sets through it is what the shop and the
    // dressed models read.
    CharCustomizingSaveData& Record() { return StaticData::CharCustomizingData(); }

    progression_test::ToastLog toasts;
    std::unique_ptr<testing_support::TestEngine> engine;
};

TEST_F(CostumeShopTest, APurchasePaysOnceAndOnlyWhenItCanDeliver) {
    struct Case {
        const char* what;
        ItemPtr item;
        int coins, gems;
        CostumeShop::Result result;
        int coinsAfter, gemsAfter;
        bool owned;
        const char* toast;  // with the localised name of the item for a success
    };
    // A price must be covered in full and in its own currency: 99 coins do not buy a cap for 100
    // whatever the gems, and 500 coins do not help with 29 gems against 30. With MoneyType::None
    // the price is ignored, so 40 takes nothing from 10 coins and 10 gems. A price of -50 would
    // turn 10 coins into 10 + 50 = 60, so it is refused before any money moves.
    const Case cases[] = {
        {"enough coins", Item("costume_cap", MoneyType::Coin, 100), 150, 0, CostumeShop::Result::Bought, 50,
         0, true, "purchase_success_item"},
        {"one coin short", Item("costume_cap", MoneyType::Coin, 100), 99, 9,
         CostumeShop::Result::NotEnoughMoney, 99, 9, false, "not_enough_coin"},
        {"too few gems", Item("costume_crown", MoneyType::Gem, 30), 500, 29,
         CostumeShop::Result::NotEnoughMoney, 500, 29, false, "not_enough_gem"},
        {"a free item", Item("costume_ribbon", MoneyType::None, 0), 0, 0, CostumeShop::Result::Bought, 0, 0,
         true, "purchase_success_item"},
        {"a free item's price takes nothing", Item("costume_socks", MoneyType::None, 40), 10, 10,
         CostumeShop::Result::Bought, 10, 10, true, "purchase_success_item"},
        {"a negative price would add money", Item("costume_coat", MoneyType::Coin, -50), 10, 0,
         CostumeShop::Result::BadPrice, 10, 0, false, ""},
        {"a negative gem price too", Item("costume_coat", MoneyType::Gem, -5), 0, 1,
         CostumeShop::Result::BadPrice, 0, 1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Record, money and messages are set afresh for each case, so nothing bought or shown in
        // one can decide the next.
        StaticData::CharCustomizingData() = CharCustomizingSaveData{};
        StaticData::Player().coin.SetValue(c.coins);
        StaticData::Player().gem.SetValue(c.gems);
        toasts.shown.clear();
        EXPECT_EQ(CostumeShop::Purchase(CharacterType::Cheese, c.item), c.result);
        EXPECT_EQ(StaticData::Player().GetCoin(), c.coinsAfter);
        EXPECT_EQ(StaticData::Player().GetGem(), c.gemsAfter);
        EXPECT_EQ(Record().HasItem(CharacterType::Cheese, c.item->ItemName()), c.owned);
        // A bought item is worn at once; nothing else is.
        EXPECT_EQ(Record().ExistEquipItem(CharacterType::Cheese, EquipType::Head, c.item->ItemName()) ||
                      Record().ExistEquipItem(CharacterType::Cheese, EquipType::Body, c.item->ItemName()),
                  c.owned);
        std::vector<std::string> toast;
        if (std::string(c.toast) == "purchase_success_item")
            toast = {std::string(c.toast) + ":" + Localization::Extend::ToLocalize(c.item->ItemName())};
        else if (*c.toast)
            toast = {c.toast};
        // The whole list is compared, so an extra or repeated message fails as well as a missing
        // one.
        EXPECT_EQ(toasts.shown, toast);
    }
}

TEST_F(CostumeShopTest, BuyingTwiceChargesOnceAndTapsWearReplaceAndTakeOff) {
    StaticData::Player().coin.SetValue(500);
    auto cap = Item("costume_cap", MoneyType::Coin, 100, EquipType::Head);
    auto hat = Item("costume_tophat", MoneyType::Coin, 100, EquipType::Head);
    auto shirt = Item("costume_tshirt", MoneyType::Coin, 100, EquipType::Body);
    for (const auto& item : {cap, hat, shirt})
        EXPECT_EQ(CostumeShop::Purchase(CharacterType::Cheese, item), CostumeShop::Result::Bought);
    // Three purchases leave 500 - 3 * 100 = 200 coins. Buying the cap again must find it owned and
    // leave the 200 as they are.
    EXPECT_EQ(CostumeShop::Purchase(CharacterType::Cheese, cap), CostumeShop::Result::AlreadyOwned);
    EXPECT_EQ(StaticData::Player().GetCoin(), 200);

    using Pairs = std::vector<std::pair<EquipType, std::string>>;
    struct Tap {
        ItemPtr item;
        CostumeShop::Result result;
        Pairs worn;
    };
    // The taps build on each other. Buying put each item on at once, so they begin with the hat
    // and the shirt worn; the first tap swaps the cap in for the hat, as Head holds one item, and
    // a tap on a worn item takes it off.
    const Tap taps[] = {
        {cap,
         CostumeShop::Result::Worn,
         {{EquipType::Head, "costume_cap"}, {EquipType::Body, "costume_tshirt"}}},
        {cap, CostumeShop::Result::TakenOff, {{EquipType::Body, "costume_tshirt"}}},
        // The hat takes the place the cap left.
        {hat,
         CostumeShop::Result::Worn,
         {{EquipType::Head, "costume_tophat"}, {EquipType::Body, "costume_tshirt"}}},
        {shirt, CostumeShop::Result::TakenOff, {{EquipType::Head, "costume_tophat"}}},
    };
    for (const auto& tap : taps) {
        EXPECT_EQ(CostumeShop::OnTapItem(CharacterType::Cheese, tap.item), tap.result);
        // The pairs are compared in order. Head stands before Body even when the hat was put on
        // after the shirt, so the list goes by slot and not by time.
        EXPECT_EQ(Record().GetEquippedItem(CharacterType::Cheese), tap.worn);
    }
    // A locked species changes nothing.
    EXPECT_EQ(CostumeShop::OnTapItem(CharacterType::Reaper, cap), CostumeShop::Result::Locked);
    // The nullopt is not the same as an empty list: the refused tap must not leave even an empty
    // entry for the species.
    EXPECT_EQ(Record().GetEquippedItem(CharacterType::Reaper), std::nullopt);
}

TEST_F(CostumeShopTest, ADressedModelFollowsTheRecordAndAPreviewEndsWithTheSavedDress) {
    const auto* catalogue = CharCustomizingDataLoader::Instance()->GetAvailableItems(CharacterType::Onion);
    ASSERT_NE(catalogue, nullptr);
    Record().SetEquipData(CharacterType::Onion, EquipType::Body, "costume_scarf");
    Record().SetEquipData(CharacterType::Onion, EquipType::Leg, "no_longer_sold");  // skipped at load

    engine::GameObject* model = pet::PetModels::Build(CharacterType::Onion, nullptr);
    // Dress puts on what the record already holds and returns the component. The unknown leg item
    // is left out without stopping the scarf.
    CharCustomizingObject* dress = CostumeDresser::Dress(model, CharacterType::Onion);
    ASSERT_NE(dress, nullptr);
    using Shown = std::map<EquipType, std::string>;
    EXPECT_EQ(dress->Shown(), (Shown{{EquipType::Body, "costume_scarf"}}));
    ASSERT_NE(model->FindDeep("costume_scarf"), nullptr);

    // Only the record is written here, and the dress changes without being called. A slot holds
    // one piece, so the coat must also remove the scarf's object from the model, not just its
    // entry in Shown.
    Record().SetEquipData(CharacterType::Onion, EquipType::Head, "costume_crown");
    Record().SetEquipData(CharacterType::Onion, EquipType::Body, "costume_coat");  // replaces the scarf
    EXPECT_EQ(dress->Shown(), (Shown{{EquipType::Head, "costume_crown"}, {EquipType::Body, "costume_coat"}}));
    EXPECT_EQ(model->FindDeep("costume_scarf"), nullptr);
    Record().SetEquipData(CharacterType::Cheese, EquipType::Leg, "costume_boots");  // another species
    EXPECT_FALSE(dress->Shown().contains(EquipType::Leg));

    ItemPtr boots = CharCustomizingDataLoader::Instance()->GetItemData(CharacterType::Onion, "costume_boots");
    dress->Equip(EquipType::Leg, boots);  // a preview, never saved
    dress->UnEquip(EquipType::Head);
    EXPECT_FALSE(Record().ExistEquipItem(CharacterType::Onion, EquipType::Leg, "costume_boots"));
    // The preview put boots on and took the crown off, so going back has to work both ways: drop
    // what was never saved and bring back what was.
    dress->ShowSaved();
    EXPECT_EQ(dress->Shown(), (Shown{{EquipType::Head, "costume_crown"}, {EquipType::Body, "costume_coat"}}));

    Record().RemoveEquipData(CharacterType::Onion, EquipType::Head);
    EXPECT_EQ(dress->Shown(), (Shown{{EquipType::Body, "costume_coat"}}));
    // The model must be gone before the record changes again, hence the immediate form. A dress
    // that still listened after this would be called on a destroyed object by the next line.
    engine::DestroyImmediate(model);
    Record().SetEquipData(CharacterType::Onion, EquipType::Head, "costume_cap");  // nobody left to tell
}

TEST_F(CostumeShopTest, EverySpeciesHasEightCostumesOverFourSlotsWithIconsAndNames) {
    auto* loader = CharCustomizingDataLoader::Instance();
    // Goes through the species by number up to the count, so a newly added species needs a full
    // catalogue before this passes.
    for (int i = 0; i < kCharacterTypeCount; ++i) {
        const auto species = static_cast<CharacterType>(i);
        SCOPED_TRACE(std::string(CharacterTypeName(species)));
        const auto* items = loader->GetAvailableItems(species);
        ASSERT_NE(items, nullptr);
        EXPECT_GE(items->size(), 8u);
        // A set holds each slot once, so its size is the number of different slots, however many
        // items share one. Eight costumes all for the head would pass the count above and fail
        // here.
        std::set<EquipType> slots;
        for (const auto& item : *items) {
            slots.insert(item->GetEquipType());
            EXPECT_GE(item->Price(), 0) << item->ItemName();
            EXPECT_NE(engine::SpriteRegistry::Get(item->Icon()), nullptr) << item->ItemName();
            // A localised name equal to its key counts as no name, so a new costume needs a text
            // of its own as well as an icon.
            EXPECT_NE(Localization::Extend::ToLocalize(item->ItemName()), item->ItemName());
        }
        EXPECT_EQ(slots.size(), 4u);
    }
}

}  // namespace
