/*
 * Checks how the care intervals are read from the common table, and what happens when one of its
 * values cannot be used. The fixture loads the shipped tables and keeps a pointer to the live
 * common table, so a test can swap a row after loading and then call FromCommonTable. Captured
 * error logs show whether a value was rejected and which key was blamed.
 */
#include <gtest/gtest.h>

#include "core/Logger.h"
#include "core/data/DataTableLoader.h"
#include "core/data/tables/CareIntervals.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class CareIntervalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomLogger::Logger::EnableLogs = true;
        loader = DataTableLoader::Instance();
        loader->StartProcess();
        common = loader->GetTable<DataTableKey::Common>();
    }
    // Sets one common value (or removes the row with nullopt) in the live table.
    void SetCommon(const std::string& key, std::optional<std::string> value) {
        auto& rows = common->dataList;
        // Removing the old row first keeps the key unique, and with nullopt it is the whole job.
        std::erase_if(rows, [&](const Common& row) { return row.key == key; });
        if (value) {
            Common row;
            row.key = key;
            row.value = *value;
            rows.push_back(row);
        }
        // The lookup by key is built from the list, so it is rebuilt after the list changes.
        common->ListDataToDict();
    }

    // Declared before the log capture, so it is built first and destroyed last.
    TestEngine engine;
    ScopedLogCapture log;
    DataTableLoader* loader = nullptr;
    CommonSO* common = nullptr;
};

// Compares with the table's own text instead of fixed numbers, so retuning the shipped values does
// not break the test.
TEST_F(CareIntervalsTest, ShippedValuesAreUsed) {
    const auto intervals = Data::CareIntervals::FromCommonTable();
    EXPECT_FLOAT_EQ(intervals.playDecreaseInterval,
                    std::stof(*loader->TryGetCommonValue("play_decrease_interval")));
    EXPECT_FLOAT_EQ(intervals.sleepIncreaseInterval,
                    std::stof(*loader->TryGetCommonValue("sleep_increase_interval")));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

// One unusable value, where nullopt stands for a missing row, and the words its error must
// contain.
struct BadInterval {
    std::optional<std::string> value;
    const char* expectedFragment;
};
void PrintTo(const BadInterval& c, std::ostream* os) {
    if (c.value)
        *os << '"' << *c.value << '"';
    else
        *os << "(missing)";
}

class CareIntervalFallbackTest : public CareIntervalsTest,
                                 public ::testing::WithParamInterface<BadInterval> {};

// The default of 7 is passed in by the test, so getting 7 back proves that the caller's defaults
// are used. The spaces in " 12.5 " are accepted and cause no second error.
TEST_P(CareIntervalFallbackTest, FallsBackToTheDefaultAndNamesTheKey) {
    SetCommon("hungry_decrease_interval", GetParam().value);
    SetCommon("play_decrease_interval", " 12.5 ");
    Data::CareIntervals defaults;
    defaults.hungryDecreaseInterval = 7.f;
    const auto intervals = Data::CareIntervals::FromCommonTable(defaults);
    EXPECT_FLOAT_EQ(intervals.hungryDecreaseInterval, 7.f);
    EXPECT_FLOAT_EQ(intervals.playDecreaseInterval, 12.5f);  // the others still come from the table
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"hungry_decrease_interval\""));
    EXPECT_TRUE(log.Contains(LogType::Error, GetParam().expectedFragment));
}

// "3 min" must fail as a whole although it starts with a number, and "nan" must fail although
// float parsers accept it.
INSTANTIATE_TEST_SUITE_P(Cases, CareIntervalFallbackTest,
                         ::testing::Values(BadInterval{std::nullopt, "is missing"},
                                           BadInterval{"0", "not a positive number"},
                                           BadInterval{"-30", "not a positive number"},
                                           BadInterval{"3 min", "not a positive number"},
                                           BadInterval{"", "not a positive number"},
                                           BadInterval{"nan", "not a positive number"}));

}  // namespace
