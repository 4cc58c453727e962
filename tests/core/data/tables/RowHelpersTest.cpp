/*
 * Checks the small helpers on table rows that turn raw columns into values the game uses. The
 * tests fill a row by hand and call its helper, so no loader or engine is needed. They cover
 * parsing a price text, copying the stat columns and picking a price by species.
 */
#include <gtest/gtest.h>

#include "core/Logger.h"
#include "core/data/tables/CharactersInfo.h"
#include "core/data/tables/FoodInfo.h"
#include "core/data/tables/LevelUpPriceData.h"
#include "platform/engine/Debug.h"

using namespace engine;
using Data::MoneyType;

namespace {

// A price text and its expected result. An empty result can mean two things, and logsError tells
// them apart: false for a text without exactly two parts, true for two parts of which one cannot
// be read.
struct PriceCase {
    const char* text;
    std::optional<std::pair<MoneyType, int>> expected;
    bool logsError;
};
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class GetNowPriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(GetNowPriceTest, ParsesAmountAndMoneyType) {
    CustomLogger::Logger::EnableLogs = true;
    ScopedLogCapture log;
    CharactersInfo row;
    row.getNowPrice = GetParam().text;
    EXPECT_EQ(row.GetNowPrice(), GetParam().expected);
    EXPECT_EQ(log.Count(LogType::Exception) > 0, GetParam().logsError) << GetParam().text;
}

// "500_gem" splits at "_" into the amount 500 and the type Gem, and "3000_Coin" shows that the
// case of the type does not matter. 99999999999 is above 2147483647, the largest 32-bit int, so it
// logs an error instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Cases, GetNowPriceTest,
                         ::testing::Values(PriceCase{"500_gem", std::make_pair(MoneyType::Gem, 500), false},
                                           PriceCase{"500_coin", std::make_pair(MoneyType::Coin, 500), false},
                                           PriceCase{"3000_Coin", std::make_pair(MoneyType::Coin, 3000),
                                                     false},
                                           PriceCase{"", std::nullopt, false},         // not offered
                                           PriceCase{"500", std::nullopt, false},      // no "_"
                                           PriceCase{"5_0_gem", std::nullopt, false},  // three parts
                                           PriceCase{"x_coin", std::nullopt, true},  // amount does not parse
                                           PriceCase{"500_ruby", std::nullopt, true},  // no such money type
                                           PriceCase{"99999999999_gem", std::nullopt, true}));

// Six different values make a swapped pair of columns fail the test.
TEST(FoodInfoTest, ToStatsCopiesEveryStatColumnByName) {
    FoodInfo food;
    food.key = "food_cake";
    food.statCute = 1;
    food.statSmart = 2;
    food.statTxiste = 3;
    food.statLazy = 4;
    food.statArtistic = 5;
    food.statBluff = 6;
    const Data::Stats stats = food.ToStats();
    EXPECT_EQ(stats.statCute, 1);
    EXPECT_EQ(stats.statSmart, 2);
    EXPECT_EQ(stats.statTxiste, 3);
    EXPECT_EQ(stats.statLazy, 4);
    EXPECT_EQ(stats.statArtistic, 5);
    EXPECT_EQ(stats.statBluff, 6);
    EXPECT_EQ(food.StatColumns().size(), 6u);
}

// The column's text comes back as written, not parsed.
TEST(LevelUpPriceDataTest, GetValueReadsTheSpeciesColumn) {
    LevelUpPriceData row;
    row.Cheese = "500_coin";
    row.Catsiamese = "800_coin";
    row.Reaper = "60_gem";
    EXPECT_EQ(row.GetValue(CharacterType::Cheese), "500_coin");
    EXPECT_EQ(row.GetValue(CharacterType::Catsiamese), "800_coin");
    EXPECT_EQ(row.GetValue(CharacterType::Reaper), "60_gem");
    try {
        // 18 stands for no species here, so the call must throw; if it returns, FAIL reports it.
        row.GetValue(static_cast<CharacterType>(18));
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid Character Type");
    }
}

}  // namespace
