/*
 * Follows a reward text such as "money[coin]*100/food[food_apple]*2" from parsing to the player's
 * balance. ItemParser turns the texts into keys with counts, RewardFactory makes a reward from a
 * key and a count, and RewardsService joins both and grants the result. The first two stages are
 * tested alone, the service against fresh game records. Bad input is handled differently by stage:
 * the factory throws, while the service logs a warning and carries on with the remaining entries.
 * The records are process-wide, so the fixture recreates them before and after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Services.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/Debug.h"
#include "progression/rewards/AbstractReward.h"
#include "progression/rewards/ItemParser.h"
#include "progression/rewards/RewardFactory.h"
#include "progression/rewards/RewardsService.h"
#include "support/TestEngine.h"
#include "support/UISoundLog.h"

namespace {

using Counts = std::vector<std::pair<std::string, int>>;

// "type[subtype]" per key, in the parser's order.
Counts Parse(const std::vector<std::string>& texts) {
    // A list of pairs makes the comparison cover the order of the keys as well as their counts.
    Counts out;
    for (const auto& [key, count] : ItemParser::ParseItems(texts))
        out.emplace_back(key.Type + "[" + key.SubType + "]", count);
    return out;
}

TEST(ItemParserTest, ReadsTheEntriesOfTheTextsAndPassesOverTheRest) {
    struct Case {
        std::vector<std::string> texts;
        Counts expected;
    };
    // An entry must reach the end of its slash-separated piece, white space aside, but other text
    // may stand before it. That is why the comma-joined pair yields only the gem, "xx
    // money[coin]*100" is read and "*10x" is not. A space before the star also spoils an entry.
    // Equal keys are summed across all texts and keep the place of their first appearance: gem 2 +
    // 3 = 5 comes before the fish. A count of zero is kept.
    const Case cases[] = {
        {{""}, {}},
        {{"no entries here"}, {}},
        {{"money[coin]*100/money[gem]*5/money[coin]*50"}, {{"money[coin]", 150}, {"money[gem]", 5}}},
        {{" money[coin]*100 / food[food_apple]*2 "}, {{"money[coin]", 100}, {"food[food_apple]", 2}}},
        {{"money[coin] *100/money[gem]*5"}, {{"money[gem]", 5}}},
        {{"money[coin]*100,money[gem]*5"}, {{"money[gem]", 5}}},
        {{"money[coin]*10x/money[gem]*1"}, {{"money[gem]", 1}}},
        {{"money[coin]*10/"}, {{"money[coin]", 10}}},
        {{"xx money[coin]*100"}, {{"money[coin]", 100}}},
        {{"money[coin]*7\n"}, {{"money[coin]", 7}}},
        {{"money*5"}, {{"money[]", 5}}},
        {{"money[coin]*0"}, {{"money[coin]", 0}}},
        {{"money[gem]*2", "food[food_fish]*1/money[gem]*3"}, {{"money[gem]", 5}, {"food[food_fish]", 1}}},
        // Past the 32-bit range: that entry is skipped, the rest read.
        {{"money[coin]*2147483648/money[gem]*1"}, {{"money[gem]", 1}}},
        {{"money[coin]*2147483647"}, {{"money[coin]", INT_MAX}}},
        // A sum past the range stops at its largest value.
        {{"money[coin]*2147483000/money[coin]*1000"}, {{"money[coin]", INT_MAX}}},
    };
    for (const auto& c : cases) {
        // Lives for one case, so messages about skipped entries are captured here.
        engine::ScopedLogCapture quiet;
        EXPECT_EQ(Parse(c.texts), c.expected) << "\"" << c.texts.front() << "\"";
    }
}

TEST(RewardFactoryTest, MakesTheKindTheKeyNamesAndRefusesTheOthers) {
    struct Case {
        ItemParser::ItemType key;
        std::string kindKey;  // the reward's Key, or the error's message
        bool throws;
    };
    // Type names are matched with their case, so "Money" is refused. Money and collectibles check
    // the sub-type, while food takes whatever it is given, even an empty one; an unknown food is
    // only dropped later, by the service.
    const Case cases[] = {
        {{"money", "coin"}, "coin", false},
        {{"money", "gem"}, "gem", false},
        {{"food", "food_apple"}, "food_apple", false},
        {{"food", ""}, "", false},
        {{"collectibles", "item"}, "item", false},
        {{"money", ""}, "Invalid money sub-type.", true},
        {{"collectibles", "box"}, "Invalid collectible item sub-type.", true},
        {{"Money", "coin"}, "Invalid reward type : Money", true},
    };
    for (const auto& c : cases) {
        if (c.throws) {
            try {
                RewardFactory::CreateReward(c.key, 1);
                // Reached only if CreateReward returned, since the expected exception jumps past
                // it.
                ADD_FAILURE() << c.key.Type << "[" << c.key.SubType << "] made a reward";
            } catch (const std::invalid_argument& e) {
                // The message is compared in full because the service's warnings are expected to
                // contain the same wording.
                EXPECT_EQ(std::string(e.what()), c.kindKey);
            }
        } else {
            auto reward = RewardFactory::CreateReward(c.key, 3);
            ASSERT_NE(reward, nullptr);
            EXPECT_EQ(reward->Key(), c.kindKey);
            EXPECT_EQ(reward->Quantity(), 3);
        }
    }
}

// A new game's records on a headless engine, with the real rewards service.
class RewardGrantTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        // This switch is process-wide, so TearDown has to turn it back off for the tests that
        // follow.
        SaveNLoadManager::IsBlockLocalSave = true;
        core::Services::Register<core::IRewards>(&service);
        Data::StaticData::Food().OnLoaded();
    }
    void TearDown() override {
        // Unregistered while the member still exists, so the registry never keeps a pointer to a
        // destroyed service.
        core::Services::Unregister<core::IRewards>(&service);
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // Looks the record up on each call, because RecreateAllForTests can replace it in the middle
    // of a test.
    Data::PlayerData& Player() { return Data::StaticData::Player(); }

    testing_support::TestEngine engine;
    progression::RewardsService service;
};

TEST_F(RewardGrantTest, BadEntriesAreSkippedWithALogAndNeverThrow) {
    struct Case {
        std::string text;
        std::vector<std::string> keys;
        std::string logged;
    };
    // The bad entry stands first in each text but one, so the expected keys show that reading goes
    // on after it. A wrong kind, an unknown food and a count too large for 32 bits all end alike:
    // no item and one matching warning.
    const Case cases[] = {
        {"money[coin]*100/Money[coin]*5/money[gem]*2", {"coin", "gem"}, "Invalid reward type : Money"},
        {"money*5/money[gem]*2", {"gem"}, "Invalid money sub-type."},
        {"collectibles[box]*1/collectibles[item]*1", {"item"}, "Invalid collectible item sub-type."},
        {"food[food_unheard_of]*2/food[food_apple]*1", {"food_apple"}, "food_unheard_of"},
        {"money[coin]*99999999999/money[gem]*1", {"gem"}, "out of range"},
    };
    for (const auto& c : cases) {
        engine::ScopedLogCapture log;
        std::vector<Data::LevelRewardItem> items;
        // The assignment sits inside the assertion so that the items can be examined afterwards.
        ASSERT_NO_THROW(items = service.CreateLevelRewards(c.text)) << c.text;
        std::vector<std::string> keys;
        for (const auto& item : items) keys.push_back(item.reward->Key());
        EXPECT_EQ(keys, c.keys) << c.text;
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.logged)) << c.text;
    }
}

TEST_F(RewardGrantTest, GrantingAddsQuantityTimesTheMultiplierWithTheKindsSound) {
    struct Case {
        std::string text;
        int multiplier;
        int coins, gems, apples;
        std::vector<std::string> sounds;
    };
    // A new record holds 2000 coins and 60 gems, so 100 coins doubled give 2000 + 200 = 2200, and
    // two apples doubled give 4. Food, collectibles and a zero amount make no sound, and the
    // collectible item leaves all three counts alone. 2000000000 gems doubled would pass the
    // 32-bit range, so the balance ends at INT_MAX.
    const Case cases[] = {
        {"money[coin]*100", 2, 2200, 60, 0, {"sound Coin"}},
        {"money[gem]*5", 1, 2000, 65, 0, {"sound Gem"}},
        {"food[food_apple]*2", 2, 2000, 60, 4, {}},
        {"money[coin]*0", 2, 2000, 60, 0, {}},
        {"collectibles[item]*3", 2, 2000, 60, 0, {}},
        // The product stops at the largest balance the record can hold.
        {"money[gem]*2000000000", 2, 2000, INT_MAX, 0, {"sound Gem"}},
    };
    for (const auto& c : cases) {
        // Each case starts from fresh records, otherwise the coins of one would add to the next.
        // Recreating them also drops what SetUp loaded, so the food data is loaded again.
        Data::StaticData::RecreateAllForTests();
        Data::StaticData::Player().Init();
        Data::StaticData::Food().OnLoaded();
        // Created after the records are set up, so it hears only the sounds of the grants.
        testing_support::UISoundLog sounds;
        for (const auto& item : service.CreateLevelRewards(c.text)) service.Grant(item, c.multiplier);
        EXPECT_EQ(Player().GetCoin(), c.coins) << c.text;
        EXPECT_EQ(Player().GetGem(), c.gems) << c.text;
        EXPECT_EQ(Data::StaticData::Food().GetCount("food_apple"), c.apples) << c.text;
        EXPECT_EQ(sounds.Sounds(), c.sounds) << c.text;
    }
}

}  // namespace
