/*
 * Checks the record of bought and worn costumes per species: the order of worn pairs, when changes
 * reach the disk and what subscribers hear. Tests change the record, then compare its answers or
 * the raw bytes of its file, and often restart to prove that the state came back from disk.
 * Handlers look at the file while they are being called, which is how the tests show that saving
 * comes before telling. Two kinds of empty matter throughout: a species without an entry gives no
 * value, while one with an entry and nothing worn gives an empty list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data/CharCustomizingSaveData.h"
#include "core/data/SaveTestFixture.h"

using CharacterCustomizing::EquipType;
using CharacterCustomizing::Data::CharCustomizingSaveData;
using Data::StaticData;
using save_test::SaveFixture;

namespace {

using Pairs = std::vector<std::pair<EquipType, std::string>>;

class CostumeRecordTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Boot();
        CompleteTutorial();
    }
    // Asks StaticData on each call instead of keeping a reference, so that calls after a restart
    // reach the reloaded record.
    CharCustomizingSaveData& Record() { return StaticData::CharCustomizingData(); }
    // Comparing these bytes before and after a call shows whether it wrote the record.
    std::vector<char> File() { return save_test::ReadBytes(FileOf("CharCustomizingData")); }
};

// One step of a record session: fill a slot (name given) or empty it (name empty).
struct Step {
    EquipType slot;
    std::string name;
};

// Steps to play on one species and the pairs expected afterwards, in order.
struct OrderCase {
    const char* what;
    std::vector<Step> steps;
    Pairs expected;
};

TEST_F(CostumeRecordTest, WornPairsKeepTheirMapOrderAcrossRemovalsAndARestart) {
    // Places emptied by a removal are filled again, the latest one first, before the list grows.
    // In the fourth case Leg, Head and Body take places 0, 1 and 2; removing Leg and then Body
    // frees 0 and then 2. The bow goes to 2 and the socks to 0, which gives socks, cap, bow.
    const std::vector<OrderCase> cases = {
        {"added in order",
         {{EquipType::Leg, "boots"}, {EquipType::Head, "cap"}},
         {{EquipType::Leg, "boots"}, {EquipType::Head, "cap"}}},
        {"a rename keeps the place",
         {{EquipType::Body, "shirt"}, {EquipType::Head, "cap"}, {EquipType::Body, "coat"}},
         {{EquipType::Body, "coat"}, {EquipType::Head, "cap"}}},
        {"a pair after a removal takes the removed place",
         {{EquipType::Leg, "boots"},
          {EquipType::Head, "cap"},
          {EquipType::Body, "shirt"},
          {EquipType::Head, ""},
          {EquipType::Accessory, "bow"}},
         {{EquipType::Leg, "boots"}, {EquipType::Accessory, "bow"}, {EquipType::Body, "shirt"}}},
        {"the most recently removed place first",
         {{EquipType::Leg, "boots"},
          {EquipType::Head, "cap"},
          {EquipType::Body, "shirt"},
          {EquipType::Leg, ""},
          {EquipType::Body, ""},
          {EquipType::Accessory, "bow"},
          {EquipType::Leg, "socks"}},
         {{EquipType::Leg, "socks"}, {EquipType::Head, "cap"}, {EquipType::Accessory, "bow"}}},
        {"an empty slot removed again changes nothing",
         {{EquipType::Head, "cap"}, {EquipType::Leg, ""}},
         {{EquipType::Head, "cap"}}},
    };
    int species = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a species of its own, so the cases cannot disturb each other and all can
        // be checked again after one restart.
        const auto who = static_cast<CharacterType>(species++);
        for (const auto& step : c.steps) {
            if (step.name.empty())
                Record().RemoveEquipData(who, step.slot);
            else
                Record().SetEquipData(who, step.slot, step.name);
        }
        EXPECT_EQ(Record().GetEquippedItem(who), c.expected);
    }
    Restart();
    // Counting from 0 again pairs each case with the species it used above.
    species = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("after a restart: ") + c.what);
        EXPECT_EQ(Record().GetEquippedItem(static_cast<CharacterType>(species++)), c.expected);
    }
}

TEST_F(CostumeRecordTest, PurchasesAndChangesAreSavedBeforeAnySubscriberHearsOfThem) {
    std::vector<std::string> heard;
    // The handlers hold this by reference and compare it with the file at the moment they are
    // called. It therefore has to be taken anew before each change they will hear of, or an
    // earlier save would make the check pass.
    auto before = File();
    auto equipSubs = Record().SubscribeEquipData(
        CharacterType::Onion,
        [&](CharacterType, EquipType, const std::string& name) {
            EXPECT_NE(File(), before) << "told of " << name << " before it was written";
            heard.push_back("on " + name);
        },
        [&](CharacterType, EquipType, const std::string& name) {
            EXPECT_NE(File(), before) << "told of removing " << name << " before it was written";
            heard.push_back("off " + name);
        });
    auto buySub =
        Record().SubscribePurchasedItem(CharacterType::Onion, [&](const std::set<std::string>& owned) {
            EXPECT_NE(File(), before);
            heard.push_back("owns " + std::to_string(owned.size()));
        });
    ASSERT_TRUE(equipSubs && buySub);

    EXPECT_TRUE(Record().AddPurchasedItem(CharacterType::Onion, "cap"));
    before = File();
    EXPECT_FALSE(Record().AddPurchasedItem(CharacterType::Onion, "cap"));  // owned: no save, no word
    EXPECT_EQ(File(), before);
    Record().SetEquipData(CharacterType::Onion, EquipType::Head, "cap");
    // Taken again because the repeat below is also announced, and the handler then expects bytes
    // that differ from these.
    before = File();
    Record().SetEquipData(CharacterType::Onion, EquipType::Head, "cap");  // the same again: a replacement
    before = File();
    Record().RemoveEquipData(CharacterType::Onion, EquipType::Head);
    before = File();
    Record().RemoveEquipData(CharacterType::Onion, EquipType::Head);  // already empty
    EXPECT_EQ(File(), before);
    Record().SetEquipData(CharacterType::Cheese, EquipType::Head, "crown");  // another species: not heard

    // One purchase, two fillings of the slot and one removal. The repeated purchase, the removal
    // from an empty slot and the other species' crown add nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"owns 1", "on cap", "on cap", "off cap"}));
    EXPECT_TRUE(Record().HasItem(CharacterType::Onion, "cap"));
    EXPECT_FALSE(Record().HasItem(CharacterType::Cheese, "cap"));  // ownership is per species
    EXPECT_FALSE(Record().HasItem(CharacterType::Onion, "Cap"));   // names compare exactly
}

TEST_F(CostumeRecordTest, AFailingSubscriberSkipsNeitherTheSaveNorTheOthers) {
    int later = 0;
    // Subscribed ahead of the counting handlers, so an exception that stopped the round would keep
    // them from being called. It must not leave the record's methods either, as that would end the
    // test.
    auto first = Record().SubscribeEquipData(
        CharacterType::Bee,
        [](CharacterType, EquipType, const std::string&) { throw std::runtime_error("boom"); },
        [](CharacterType, EquipType, const std::string&) { throw std::runtime_error("boom"); });
    auto second = Record().SubscribeEquipData(
        CharacterType::Bee, [&](CharacterType, EquipType, const std::string&) { ++later; },
        [&](CharacterType, EquipType, const std::string&) { ++later; });
    auto buyFirst = Record().SubscribePurchasedItem(
        CharacterType::Bee, [](const std::set<std::string>&) { throw std::logic_error("x"); });
    auto buySecond =
        Record().SubscribePurchasedItem(CharacterType::Bee, [&](const std::set<std::string>&) { ++later; });

    EXPECT_TRUE(Record().AddPurchasedItem(CharacterType::Bee, "wings"));
    Record().SetEquipData(CharacterType::Bee, EquipType::Accessory, "wings");
    Record().RemoveEquipData(CharacterType::Bee, EquipType::Accessory);
    Record().SetEquipData(CharacterType::Bee, EquipType::Head, "antenna");
    // One purchase, two fillings and one removal, each counted once by the handler that does not
    // throw.
    EXPECT_EQ(later, 4);

    Restart();
    // The wings were taken off but are still owned: removing an item from its slot leaves the
    // purchase alone.
    EXPECT_TRUE(Record().HasItem(CharacterType::Bee, "wings"));
    EXPECT_EQ(Record().GetEquippedItem(CharacterType::Bee), (Pairs{{EquipType::Head, "antenna"}}));
}

TEST_F(CostumeRecordTest, ANewGameWearsNothingUntilASubscriberMakesAnEntryThatTheNextSaveKeeps) {
    // No entry exists yet, so there is no value at all.
    EXPECT_EQ(Record().GetEquippedItem(CharacterType::Reaper), std::nullopt);
    // An empty name does not count as a match for an empty slot.
    EXPECT_FALSE(Record().ExistEquipItem(CharacterType::Reaper, EquipType::Head, ""));
    // With no handler to call, subscribing is refused and returns no value.
    EXPECT_EQ(Record().SubscribeEquipData(CharacterType::Reaper, nullptr, nullptr), std::nullopt);
    EXPECT_EQ(Record().SubscribePurchasedItem(CharacterType::Reaper, nullptr), std::nullopt);
    {
        // One of the two handlers is enough to subscribe, and doing so creates the entry for the
        // species.
        auto subs = Record().SubscribeEquipData(
            CharacterType::Reaper, [](CharacterType, EquipType, const std::string&) {}, nullptr);
        ASSERT_TRUE(subs);
        EXPECT_EQ(subs->size(), 3u);
    }
    // The subscriptions ended with the block above, but the entry they made stays, with nothing
    // worn.
    EXPECT_EQ(Record().GetEquippedItem(CharacterType::Reaper), Pairs{});
    Record().SetEquipData(CharacterType::Cheese, EquipType::Body, "scarf");  // saves the whole record
    Restart();
    // Still an empty list and not a missing value, so the entry itself was written along with the
    // other species' change.
    EXPECT_EQ(Record().GetEquippedItem(CharacterType::Reaper), Pairs{});
}

}  // namespace
