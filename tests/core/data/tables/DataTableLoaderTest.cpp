/*
 * Checks loading of the data tables from JSON, the typed lookups on them, and the errors for
 * broken or missing files. Each test works on a temporary copy of the shipped data: it may
 * overwrite or remove one table file, then runs StartProcess and looks at LoadErrors, the log and
 * the boot operation. File changes must come before StartProcess, because that is when the files
 * are read. A load error keeps the boot operation from finishing. The last test follows the loaded
 * values into the game records.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Logger.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/data/Stats.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// A copy of the shipped assets in a temporary folder, so a test can break one table.
class DataTableLoaderTest : public ::testing::Test {
protected:
    // Stops short of StartProcess, so that a test can still change a file before the load.
    void SetUp() override {
        CustomLogger::Logger::EnableLogs = true;
        // Kept before SetRoot replaces it, since TearDown needs the old root.
        shippedRoot = Resources::Root();
        std::filesystem::copy(shippedRoot / "data", assets.Path() / "data",
                              std::filesystem::copy_options::recursive);
        Resources::SetRoot(assets.Path());
        loader = DataTableLoader::Instance();
    }
    // The root is process-wide, so it goes back before the temporary folder is deleted along with
    // the fixture's members; later tests would otherwise look in a folder that is gone.
    void TearDown() override { Resources::SetRoot(shippedRoot); }
    void WriteTable(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the loader opens the file.
        std::ofstream(assets.Path() / "data" / (name + ".json"), std::ios::trunc) << text;
    }

    std::filesystem::path shippedRoot;
    TempDir assets;
    TestEngine engine;
    ScopedLogCapture log;
    DataTableLoader* loader = nullptr;
};

// A row type that satisfies the row contract but belongs to no table.
struct StrayRow : IKey {
    using KeyType = int;
    int key = 0;
    TableKey Key() const override { return key; }
    int KeyValue() const { return key; }
};

// Without a filter the caller gets a pointer to the loader's own list, the same one on both calls.
// With a filter it gets a separate list in an optional.
TEST_F(DataTableLoaderTest, GetDataReturnsTheLiveListOrAFilteredCopy) {
    loader->StartProcess();
    const auto* first = loader->GetData<FoodInfo>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loader->GetData<FoodInfo>(), first);
    EXPECT_FALSE(first->empty());

    auto coinFoods = loader->GetData<ShopData>(
        [](const ShopData& row) { return row.shopType == "food" && row.priceType == "coin"; });
    ASSERT_TRUE(coinFoods.has_value());
    EXPECT_FALSE(coinFoods->empty());
    for (const ShopData& row : *coinFoods) EXPECT_EQ(row.priceType, "coin");
    // Being smaller than the full list shows that the filter left rows out.
    EXPECT_LT(coinFoods->size(), loader->GetData<ShopData>()->size());

    auto none = loader->GetData<ShopData>([](const ShopData&) { return false; });
    // No matching row gives an empty list; nullopt is kept for a type that has no table.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    const auto* species = loader->GetDataAsDict<CharactersInfo>();
    ASSERT_NE(species, nullptr);
    // The dictionary is keyed by the row's whole number, hence the cast from the enum.
    EXPECT_EQ(species->at(static_cast<int>(CharacterType::Reaper)).name, "Reaper");
    EXPECT_EQ(loader->GetDataAsDict<Mission>()->at("DailyClearPoop").type, "ClearPoop");
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

// The four lookups fail in the way their return type allows, with a null pointer or nullopt, and
// log one error each.
TEST_F(DataTableLoaderTest, TypesWithoutATableLogInvalidType) {
    EXPECT_EQ(loader->GetData<int>(), nullptr);
    EXPECT_EQ(loader->GetData<StrayRow>(), nullptr);
    EXPECT_FALSE(loader->GetData<StrayRow>([](const StrayRow&) { return true; }).has_value());
    EXPECT_EQ(loader->GetDataAsDict<StrayRow>(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 4u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Invalid type"));

    // A table whose asset was taken away answers none, naming the table.
    loader->SetTable<DataTableKey::Mission>(nullptr);
    EXPECT_EQ(loader->GetData<Mission>(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Mission"));
}

// One broken file: the table name without ".json", the text to write in its place, and the pieces
// that must all appear in the error.
struct BrokenTableCase {
    const char* table;
    const char* text;
    std::vector<std::string> expectedFragments;
};
void PrintTo(const BrokenTableCase& c, std::ostream* os) {
    *os << c.table << ": " << (c.expectedFragments.empty() ? "" : c.expectedFragments.front());
}

class DataTableLoaderFailureTest : public DataTableLoaderTest,
                                   public ::testing::WithParamInterface<BrokenTableCase> {};

// One bad table must give exactly one error, which names the table and is also logged. The boot
// operation stays at progress 0 even after three frames, so the game does not start on incomplete
// data.
TEST_P(DataTableLoaderFailureTest, NamesTheTableAndTheProblemAndHoldsTheBootStep) {
    const BrokenTableCase& c = GetParam();
    WriteTable(c.table, c.text);
    loader->StartProcess();
    auto op = loader->GetAsyncOperation();
    engine.RunFrames(3);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);

    // Asserted rather than expected because front() below needs an element.
    ASSERT_EQ(loader->LoadErrors().size(), 1u);
    const std::string& error = loader->LoadErrors().front();
    EXPECT_NE(error.find(std::string("Data table ") + c.table), std::string::npos) << error;
    for (const auto& fragment : c.expectedFragments)
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogType::Error, error));
    // The other tables still answer.
    EXPECT_NE(loader->GetData<FoodInfo>(), nullptr);
}

// The cases fail at different points: JSON syntax, the "rows" array, a column, a key or a required
// row. Row numbers count from 1, so the second "statCute" is reported as row 2, and the doubled
// comma on the second line of the FoodInfo text gives "FoodInfo.json:2:". Test names come from the
// table name and must be unique, so a second case for the same table needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataTableLoaderFailureTest,
    ::testing::Values(BrokenTableCase{"Common",
                                      R"({"rows": [
  {"key": "coin_per_poop", "value": "10"}
]})",
                                      {"misses the required key", "\"avoid_poops_play_interval\""}},
                      BrokenTableCase{"Mission",
                                      R"({"rows": [
  {"key": "DailyCarePlay", "category": "daily"}
]})",
                                      {"row 1", "DailyCarePlay", "misses the column \"type\""}},
                      BrokenTableCase{"FoodInfo",
                                      "{\"rows\": [\n  {\"key\": \"food_apple\", \"statCute\": 1,,}\n]}",
                                      {"FoodInfo.json:2:", "invalid JSON"}},
                      BrokenTableCase{"Characters",
                                      R"({"rows": [
  {"key": "zero", "name": "Cheese", "minScale": 1, "maxScale": 1, "combination": 1, "getNowPrice": "", "enableGetNow": false}
]})",
                                      {"column \"key\"", "expected a whole number"}},
                      BrokenTableCase{"Shop", R"({"tableName": "Shop"})", {"no \"rows\" array"}},
                      BrokenTableCase{"Stat",
                                      R"({"rows": [
  {"key": "statCute", "start": 1},
  {"key": "statCute", "start": 2}
]})",
                                      {"row 2", "repeats the key"}},
                      BrokenTableCase{"LevelUpExp", R"({"rows": []})", {"has no rows"}}),
    [](const auto& info) { return std::string(info.param.table); });

// A file that is not there is handled like a broken one: one error with the table and its path,
// and the boot step does not finish.
TEST_F(DataTableLoaderTest, AMissingFileIsNamed) {
    std::filesystem::remove(assets.Path() / "data" / "AttendanceCheck.json");
    loader->StartProcess();
    ASSERT_EQ(loader->LoadErrors().size(), 1u);
    EXPECT_NE(loader->LoadErrors()[0].find("Data table AttendanceCheck"), std::string::npos);
    EXPECT_NE(loader->LoadErrors()[0].find("data/AttendanceCheck.json"), std::string::npos);
    EXPECT_FALSE(loader->GetAsyncOperation()->IsDone());
}

TEST_F(DataTableLoaderTest, SpreadsheetTextCellsAreRead) {
    // Spreadsheet exports write every cell as text.
    WriteTable("LevelUpExp", R"({"rows": [
  {"Level": "1", "Exp": "120"},
  {"Level": 2, "Exp": "+150"}
]})");
    // The first row carries the text cells under test: "3" must become 3 and "TRUE" must become
    // true. The other rows use plain numbers and booleans.
    WriteTable("Mission", R"({"rows": [
  {"key": "DailyCarePlay", "category": "", "type": "CarePlay", "descString": "d", "desc": "", "goalCount": "3", "rewardType": "coin", "rewardAmount": 10, "isAd": "TRUE"},
  {"key": "DailyCareHungry", "category": "", "type": "", "descString": "", "desc": "", "goalCount": 1, "rewardType": "coin", "rewardAmount": 1, "isAd": false},
  {"key": "DailyCareSleepy", "category": "", "type": "", "descString": "", "desc": "", "goalCount": 1, "rewardType": "coin", "rewardAmount": 1, "isAd": false},
  {"key": "DailyCareClearness", "category": "", "type": "", "descString": "", "desc": "", "goalCount": 1, "rewardType": "coin", "rewardAmount": 1, "isAd": false},
  {"key": "DailyClearPoop", "category": "", "type": "", "descString": "", "desc": "", "goalCount": 1, "rewardType": "coin", "rewardAmount": 1, "isAd": false},
  {"key": "DailyPlayMinigames", "category": "", "type": "", "descString": "", "desc": "", "goalCount": 1, "rewardType": "coin", "rewardAmount": 1, "isAd": false},
  {"key": "DailyMissionAll", "category": "", "type": "", "descString": "", "desc": "", "goalCount": 1, "rewardType": "gem", "rewardAmount": 1, "isAd": false}
]})");
    loader->StartProcess();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(loader->LoadErrors().empty()) << loader->LoadErrors().front();
    // Found by Level, not by position; "+150" is read as 150, and its row has a plain number in
    // Level where the first row has text.
    EXPECT_EQ(loader->GetDataAsDict<LevelUpExpData>()->at(2).Exp, 150);
    const Mission& play = loader->GetDataAsDict<Mission>()->at("DailyCarePlay");
    EXPECT_EQ(play.goalCount, 3);
    EXPECT_TRUE(play.isAd);
}

// The records read the loader's tables directly: what the loader holds is what they get.
TEST_F(DataTableLoaderTest, RecordsReadTheLoadersTables) {
    WriteTable(
        "Stat",
        R"({"tableName": "Stat", "rows": [{"key": "statCute", "start": 7}, {"key": "statLazy", "start": 2}]})");
    loader->StartProcess();
    EXPECT_EQ(loader->TryGetCommonValue("no_such_key"), std::nullopt);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << "a missing common key is reported by its reader, not here";
    // The table written above has no row for statSmart, so that stat starts at 0.
    const Data::Stats start = Data::Stats::CreateStartStat();
    EXPECT_FLOAT_EQ(start.statCute, 7.f);
    EXPECT_FLOAT_EQ(start.statLazy, 2.f);
    EXPECT_FLOAT_EQ(start.statSmart, 0.f);
    // Recreates the records now that the tables are loaded, so no state from earlier tests takes
    // part.
    Data::StaticData::RecreateAllForTests();
    // The experience needed depends on the player's level, so level 2 must pick the row with Level
    // 2.
    Data::StaticData::Player().level.SetValue(2);
    EXPECT_EQ(Data::StaticData::Character().GetEvolutionNeedExp(),
              loader->GetDataAsDict<LevelUpExpData>()->at(2).Exp);
    // Drops the changed level so that later tests do not see it.
    Data::StaticData::RecreateAllForTests();
}

}  // namespace
