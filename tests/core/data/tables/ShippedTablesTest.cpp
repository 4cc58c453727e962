/*
 * Checks the shipped game data as one consistent set, read through the same DataTableLoader
 * singleton that serves it at run time. The fixture runs the loader's boot step before each test,
 * so the test bodies start from loaded tables. They walk rows in table order through Rows, and
 * follow references between tables by key through GetDataAsDict. A lookup that later lines depend
 * on is guarded by an ASSERT, which ends the test, while independent facts use EXPECT so that one
 * run can report several bad rows. SCOPED_TRACE names the row or key being checked in the failure
 * text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/Logger.h"
#include "core/data/DataTableLoader.h"
#include "core/data/tables/PriceText.h"
#include "core/data/tables/RequiredTableKeys.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// The tables that ship in assets/data: each loads, has what the game reads by key, and hangs
// together with the others (a food sold must be a food, a reward must parse, ...).
class ShippedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomLogger::Logger::EnableLogs = true;
        // Instance comes before StartProcess, and a failed ASSERT here makes gtest skip the test
        // body, so no test runs with a null loader.
        loader = DataTableLoader::Instance();
        ASSERT_NE(loader, nullptr);
        loader->StartProcess();
    }

    template <class T>
    const std::vector<T>& Rows() {
        // A missing table throws instead of asserting, because gtest's ASSERT macros need a
        // function that returns void and this one returns a reference. gtest reports the exception
        // as a failure of the running test.
        const auto* rows = loader->GetData<T>();
        if (!rows) throw std::runtime_error("no table for " + std::string(T::TypeName));
        return *rows;
    }
    std::string CommonValue(const std::string& key) {
        // The placeholder is deliberately not a number: std::stoi and std::stof throw on it, so a
        // missing key fails the numeric checks instead of passing as some default value.
        return loader->TryGetCommonValue(key).value_or("<missing>");
    }
    int CommonInt(const std::string& key) { return std::stoi(CommonValue(key)); }

    TestEngine engine;
    ScopedLogCapture log;
    DataTableLoader* loader = nullptr;
};

// Splits a comma-separated list into ints. For "3,5" the first pass finds the comma at 1, takes
// "3" and sets start to 2; the second finds no comma, takes "5" and stops. An empty text or a
// trailing comma leaves an empty piece, on which std::stoi throws, so a malformed list fails the
// test.
std::vector<int> IntList(const std::string& text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        // Without a further comma the count is npos minus start, still far larger than the text,
        // and substr cuts it to what remains.
        values.push_back(std::stoi(text.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

TEST_F(ShippedTablesTest, EveryTableLoadsAndTheBootStepIsDone) {
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only with at least one error in the list.
    EXPECT_TRUE(loader->LoadErrors().empty()) << loader->LoadErrors().front();
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    auto op = loader->GetAsyncOperation();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_FALSE(loader->IsDownloaded());

    // The common table by key right after the step started: every shipped row.
    const auto* common = loader->GetDataAsDict<Common>();
    ASSERT_NE(common, nullptr);
    // Comparing sizes catches duplicate keys: two rows with the same key would share one
    // dictionary entry and leave the dictionary smaller than the row list.
    EXPECT_EQ(common->size(), Rows<Common>().size());
    for (const Common& row : Rows<Common>()) EXPECT_EQ(common->at(row.key).value, row.value);
}

TEST_F(ShippedTablesTest, EveryRequiredKeyHasARow) {
    EXPECT_TRUE(loader->GetTable<DataTableKey::Common>()->ContainsKey(std::string("auto_ad_interval")));
    for (DataTableKey key : kAllDataTableKeys) {
        SCOPED_TRACE(std::string(DataTableKeyName(key)));
        SpreadSheetDataSOBase* table = nullptr;
        // GetTable takes the key as a template argument, so the loop variable cannot be passed to
        // it and each key needs its own case. A table that gains required keys must be added here
        // too, or its keys go unchecked.
        switch (key) {
            case DataTableKey::Common:
                table = loader->GetTable<DataTableKey::Common>();
                break;
            case DataTableKey::Mission:
                table = loader->GetTable<DataTableKey::Mission>();
                break;
            case DataTableKey::Characters:
                table = loader->GetTable<DataTableKey::Characters>();
                break;
            case DataTableKey::FoodInfo:
                table = loader->GetTable<DataTableKey::FoodInfo>();
                break;
            case DataTableKey::PlayerLevel:
                table = loader->GetTable<DataTableKey::PlayerLevel>();
                break;
            case DataTableKey::LevelUpExp:
                table = loader->GetTable<DataTableKey::LevelUpExp>();
                break;
            default:
                // This continues the for loop, not the switch, so tables without a case skip the
                // null check and the key check below.
                continue;
        }
        ASSERT_NE(table, nullptr);
        for (const TableKey& required : Data::RequiredTableKeys(key))
            EXPECT_TRUE(table->ContainsKey(required)) << TableKeyText(required);
    }
}

TEST_F(ShippedTablesTest, CommonValuesParseAsTheirReadersExpect) {
    // These intervals are read as floats, so a fraction such as 0.5 passes. The keys in the next
    // list go through std::stoi, which would cut 0.5 to 0 and fail the check.
    for (const char* key : {"play_decrease_interval", "hungry_decrease_interval", "sleepy_decrease_interval",
                            "clearness_decrease_interval", "sleep_increase_interval"})
        EXPECT_GT(std::stof(CommonValue(key)), 0.f) << key;
    for (const char* key :
         {"coin_per_poop", "daily_reward_coin", "daily_reward_gem", "evolution_need_gem", "minigame_interval",
          "avoid_poops_play_interval", "reward_pack_interval", "auto_ad_interval", "character_level_max"})
        EXPECT_GT(CommonInt(key), 0) << key;
    EXPECT_LT(std::stof(CommonValue("stat_min")), std::stof(CommonValue("stat_max")));

    // Weighted lists: as many weights as amounts, and some weight to draw.
    for (const char* prefix :
         {"giftbox_get_coin", "giftbox_get_gem", "reward_pack_coin", "reward_pack_gem"}) {
        SCOPED_TRACE(prefix);
        const auto amounts = IntList(CommonValue(std::string(prefix) + "_amount"));
        const auto weights = IntList(CommonValue(std::string(prefix) + "_weight"));
        EXPECT_EQ(amounts.size(), weights.size());
        int total = 0;
        for (int w : weights) total += w;
        // Weights of "0,0" would match two amounts in number but add up to 0, leaving nothing to
        // draw from.
        EXPECT_GT(total, 0);
    }
    const auto reward = Data::ParsePriceText(CommonValue("first_tutorial_reward"));
    ASSERT_TRUE(reward.has_value());
    EXPECT_NE(reward->first, Data::MoneyType::None);
    EXPECT_GT(reward->second, 0);
}

TEST_F(ShippedTablesTest, EighteenSpeciesWithScalesCombinationsAndPrices) {
    const auto& species = Rows<CharactersInfo>();
    ASSERT_EQ(species.size(), static_cast<std::size_t>(kCharacterTypeCount));
    const auto* combinations = loader->GetDataAsDict<StatCombination>();
    const std::set<std::string> statNames{"statArtistic", "statBluff", "statCute",
                                          "statLazy",     "statSmart", "statTxiste"};
    std::set<std::set<std::string>> distinctCombinations;
    for (std::size_t i = 0; i < species.size(); ++i) {
        const CharactersInfo& row = species[i];
        SCOPED_TRACE(row.name);
        // Keys count from 0 without gaps, so a row's index, its key and its CharacterType value
        // are the same number. Reordering the rows or the enum alone breaks this.
        EXPECT_EQ(row.key, static_cast<int>(i)) << "rows follow CharacterType order";
        EXPECT_EQ(row.name, CharacterTypeName(static_cast<CharacterType>(row.key)));
        EXPECT_GT(row.minScale, 0.f);
        EXPECT_LT(row.minScale, row.maxScale);
        // Must hold before the at() below, which would otherwise throw and end the test without
        // this check's message.
        ASSERT_TRUE(combinations->contains(row.combination));
        const StatCombination& combo = combinations->at(row.combination);
        for (const auto& stat : {combo.stat1, combo.stat2, combo.stat3})
            EXPECT_TRUE(statNames.contains(stat)) << stat;
        // The inner set ignores order, so the same three stats listed differently in two
        // combinations count as one mix, and the size comparison after the loop then fails.
        distinctCombinations.insert({combo.stat1, combo.stat2, combo.stat3});
        // The price is examined only for species that can be bought at once; for the others the
        // column may hold anything.
        if (row.enableGetNow) {
            const auto price = row.GetNowPrice();
            ASSERT_TRUE(price.has_value()) << row.getNowPrice;
            EXPECT_NE(price->first, Data::MoneyType::None);
            EXPECT_GT(price->second, 0);
        }
    }
    // Every species can win an evolution with its own mix of stats.
    EXPECT_EQ(distinctCombinations.size(), species.size());
    for (const StatData& stat : Rows<StatData>()) EXPECT_TRUE(statNames.contains(stat.key)) << stat.key;
}

TEST_F(ShippedTablesTest, FoodsAreSoldForCoinsAndGemsAndCarryStats) {
    const auto* foods = loader->GetDataAsDict<FoodInfo>();
    ASSERT_TRUE(foods->contains("food_apple"));
    std::set<std::string> coinFoods, gemFoods;
    for (const ShopData& row : Rows<ShopData>()) {
        EXPECT_TRUE(row.priceType == "coin" || row.priceType == "gem" || row.priceType == "ad") << row.key;
        // The price type rule above covers every shop row; the rules from here on concern food
        // only.
        if (row.shopType != "food") continue;
        // A gem offer carries the food's key plus a "_gem" suffix: "food_apple_gem" is cut at
        // position 10 to "food_apple", which must be a FoodInfo key. An item without the suffix is
        // the coin offer and is used as it stands.
        const bool gem = row.itemID.find("_gem") != std::string::npos;
        const std::string food = gem ? row.itemID.substr(0, row.itemID.find("_gem")) : row.itemID;
        EXPECT_TRUE(foods->contains(food)) << row.itemID;
        EXPECT_GT(row.price, 0) << row.key;
        EXPECT_EQ(row.priceType, gem ? "gem" : "coin") << row.key;
        (gem ? gemFoods : coinFoods).insert(food);
    }
    // The kitchen carousel needs at least four coin foods; every food is also offered for gems.
    EXPECT_GE(coinFoods.size(), 4u);
    EXPECT_EQ(coinFoods, gemFoods);
    // Each sold food was checked to exist in the food table, so equal counts mean that no food is
    // left out of the shop.
    EXPECT_EQ(coinFoods.size(), foods->size());
    for (const FoodInfo& food : Rows<FoodInfo>()) {
        float total = 0;
        for (const auto& [name, value] : food.StatColumns()) total += value;
        EXPECT_GT(total, 0.f) << food.key;
    }
}

TEST_F(ShippedTablesTest, PlayerLevelsAreContiguousWithRewardTexts) {
    const auto& levels = Rows<PlayerLevelInfo>();
    // The reward text grammar: type[subtype]*count entries separated by "/".
    const std::regex entry(R"(\s*(\w+)(\[(\w+)\])?\*(\d+)\s*(?:/|$))");
    const auto* foods = loader->GetDataAsDict<FoodInfo>();
    const auto* evolveExp = loader->GetDataAsDict<LevelUpExpData>();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const PlayerLevelInfo& row = levels[i];
        SCOPED_TRACE("level " + std::to_string(row.key));
        // Player levels count from 1, so index 0 holds level 1. A gap, a duplicate or a swapped
        // row shows up as a mismatch.
        EXPECT_EQ(row.key, static_cast<int>(i) + 1);
        EXPECT_GT(row.needExp, 0);
        // The first row has no predecessor to compare with; from the second on, needExp must rise
        // strictly, so equal neighbours fail too.
        if (i > 0) {
            EXPECT_GT(row.needExp, levels[i - 1].needExp);
        }
        ASSERT_TRUE(evolveExp->contains(row.key)) << "every player level has an evolution need";
        EXPECT_GT(evolveExp->at(row.key).Exp, 0);
        // Level 1 is the starting level and is never reached by levelling up, so its reward
        // columns are not checked.
        if (row.key == 1) continue;
        ASSERT_TRUE(row.availableRewards) << "every level reached by levelling up has rewards";
        // The whole text is made of well-formed entries the reward factory knows.
        std::string rebuilt;
        // The iterator searches for matches and silently skips text that fits no entry. For
        // "money[coin]*100/food[food_apple]*2" it yields "money[coin]*100/" and then
        // "food[food_apple]*2".
        for (std::sregex_iterator it(row.rewards.begin(), row.rewards.end(), entry), end; it != end; ++it) {
            const std::smatch& m = *it;
            rebuilt += m.str(0);
            // Group 3 is the name inside the brackets. It is an empty string when the brackets are
            // absent, so "money*5" fails the currency check below.
            const std::string type = m.str(1), sub = m.str(3);
            if (type == "money") {
                EXPECT_TRUE(sub == "coin" || sub == "gem") << sub;
            } else if (type == "food") {
                EXPECT_TRUE(foods->contains(sub)) << sub;
            } else {
                ADD_FAILURE() << "unknown reward type " << type;
            }
        }
        // Joining the matches must give back the whole text. Anything the search skipped is
        // missing from rebuilt, so stray characters between entries fail here.
        EXPECT_EQ(rebuilt, row.rewards);
    }
}

TEST_F(ShippedTablesTest, LevelUpPricesCoverEveryCharacterLevel) {
    // The limit comes from the Common table, so raising character_level_max also requires new
    // price rows. A limit of 3 checks levels 2 and 3, each for every species.
    const int maxLevel = CommonInt("character_level_max");
    const auto* prices = loader->GetDataAsDict<LevelUpPriceData>();
    // Level 1 comes with the unlock; every later level is bought.
    for (int level = 2; level <= maxLevel; ++level) {
        ASSERT_TRUE(prices->contains(level)) << level;
        for (int t = 0; t < kCharacterTypeCount; ++t) {
            const auto type = static_cast<CharacterType>(t);
            const auto price = Data::ParsePriceText(prices->at(level).GetValue(type));
            ASSERT_TRUE(price.has_value()) << CharacterTypeName(type) << " level " << level;
            EXPECT_NE(price->first, Data::MoneyType::None);
            EXPECT_GT(price->second, 0);
        }
    }
}

TEST_F(ShippedTablesTest, MissionsAndAWeekOfAttendance) {
    const auto& missions = Rows<Mission>();
    EXPECT_EQ(missions.size(), 7u);
    for (const Mission& m : missions) {
        SCOPED_TRACE(m.key);
        EXPECT_GT(m.goalCount, 0);
        EXPECT_TRUE(m.rewardType == "coin" || m.rewardType == "gem");
        EXPECT_GT(m.rewardAmount, 0);
        EXPECT_FALSE(m.descString.empty());
    }
    // "DailyMissionAll" counts the others, so its goal must be reachable.
    const auto* byId = loader->GetDataAsDict<Mission>();
    // With seven missions the goal can be at most 6, since the mission does not count itself.
    EXPECT_LE(byId->at("DailyMissionAll").goalCount, static_cast<int>(missions.size()) - 1);

    const auto* foods = loader->GetDataAsDict<FoodInfo>();
    std::set<int> days;
    for (const AttendanceCheck& row : Rows<AttendanceCheck>()) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.week, 1);
        days.insert(row.day);
        EXPECT_GT(row.rewardAmount, 0);
        // For "cook" the subtype must be a key of the food table; the other rewards are plain
        // currencies and their subtype is not checked.
        if (row.rewardType == "cook") {
            EXPECT_TRUE(foods->contains(row.rewardSubtype));
        } else {
            EXPECT_TRUE(row.rewardType == "coin" || row.rewardType == "gem") << row.rewardType;
        }
    }
    // The set must match exactly: a missing day or a day 8 fails. A repeated day collapses into
    // one entry and is not noticed here.
    EXPECT_EQ(days, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
