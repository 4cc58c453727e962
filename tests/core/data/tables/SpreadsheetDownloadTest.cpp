/*
 * Drives the table download with a fake reader that holds every request until the test answers it.
 * StartProcess queues one request per table, and AnswerAll then works through the queue, including
 * retries that the loader adds from inside an error callback. Tests script failures and rows per
 * tab, then compare request counts, progress, logs and the rows the loader ends up with. The
 * counts rest on twelve tables and on four requests at most for each.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "core/Logger.h"
#include "core/boot/DevFeature.h"
#include "core/boot/GameManager.h"
#include "core/data/DataTableLoader.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A spreadsheet that answers when the test says so. Each tab can be scripted to fail a number
// of times before it answers with rows.
class FakeSpreadsheetReader : public Data::ISpreadsheetReader {
public:
    struct Pending {
        std::string tableName;
        Callbacks callbacks;
    };

    void GetTable(const std::string& /*id*/, const std::string& tableName, Callbacks callbacks) override {
        ++requests[tableName];
        pending.push_back({tableName, std::move(callbacks)});
    }
    void GetAllTables(const std::string&, Callbacks callbacks) override {
        pending.push_back({"*", std::move(callbacks)});
    }
    void CreateTable(const std::string&, const std::string&, const std::vector<std::string>&) override {}
    void AddRows(const std::string&, const std::string&, const std::string&) override {}

    // Answers every waiting request, possibly creating new ones (retries), until none is left.
    void AnswerAll() {
        while (!pending.empty()) {
            // The request is moved out and removed before its callbacks run, because a callback
            // may push a retry onto this same queue.
            Pending p = std::move(pending.front());
            pending.pop_front();
            // operator[] creates a missing entry as 0, so a tab without scripted failures is
            // answered at once. Each failure uses up one count, and the retry waits at the back of
            // the queue.
            if (int& fails = failuresLeft[p.tableName]; fails > 0) {
                --fails;
                p.callbacks.onError("503 from the sheet");
                continue;
            }
            p.callbacks.onProgress(1.f);
            p.callbacks.onReply({false, p.tableName, rows.at(p.tableName), "OK"});
        }
    }

    std::deque<Pending> pending;
    std::map<std::string, int> requests;
    std::map<std::string, int> failuresLeft;
    std::map<std::string, std::string> rows;
};

class SpreadsheetDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomLogger::Logger::EnableLogs = true;
        auto* gm = GameManager::Instance();
        gm->devFeature = gm->GetGameObject()->AddComponent<DevFeature>(Config{true, 60, 1});
        loader = DataTableLoader::Instance();
        ASSERT_TRUE(loader->LoadErrors().empty());
        // The sheet holds the shipped rows, except one change to tell them apart.
        for (DataTableKey key : kAllDataTableKeys)
            reader->rows[std::string(DataTableKeyName(key))] = ShippedRows(key);
        // Written after the loop so that it replaces the shipped rows. The value 77 is how tests
        // recognise downloaded data.
        reader->rows["Common"] =
            R"([{"key": "coin_per_poop", "value": "77"}, {"key": "stat_min", "value": "0"}])";
        // The two-row sheet above leaves out keys the shipped table must have, such as
        // auto_ad_interval, so the requirement is lifted for this table.
        loader->GetTable<DataTableKey::Common>()->requiredKeys.clear();
        loader->SetSpreadsheetReader(reader);
    }
    void TearDown() override { CustomLogger::Logger::EnableLogs = true; }

    std::string ShippedRows(DataTableKey key) {
        switch (key) {
// The key is a template argument of GetTable, so the macro writes one case per table instead of
// passing the key at run time.
#define ROWS(member)           \
    case DataTableKey::member: \
        return loader->GetTable<DataTableKey::member>()->Datas().dump();
            ROWS(Shop)
            ROWS(CharacterCareInfo)
            ROWS(Characters)
            ROWS(Stat) ROWS(StatCombination) ROWS(FoodInfo) ROWS(Common) ROWS(PlayerLevel) ROWS(Mission)
                ROWS(AttendanceCheck) ROWS(LevelUpPrice) ROWS(LevelUpExp)
#undef ROWS
        }
        return "[]";
    }
    std::vector<std::string> Warnings() {
        std::vector<std::string> lines;
        for (const auto& e : log.Entries())
            if (e.type == LogType::Warning) lines.push_back(e.message);
        return lines;
    }

    TestEngine engine;
    ScopedLogCapture log;
    std::shared_ptr<FakeSpreadsheetReader> reader = std::make_shared<FakeSpreadsheetReader>();
    DataTableLoader* loader = nullptr;
};

TEST_F(SpreadsheetDownloadTest, EveryTableDownloadsBeforeTheStepIsDone) {
    loader->StartProcess();
    auto op = loader->GetAsyncOperation();
    EXPECT_EQ(reader->pending.size(), kAllDataTableKeys.size()) << "all tables are asked for at once";
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);

    // Half the answers: progress follows the count of finished tables.
    for (int i = 0; i < 6; ++i) {
        auto p = std::move(reader->pending.front());
        reader->pending.pop_front();
        p.callbacks.onReply({false, p.tableName, reader->rows.at(p.tableName), "OK"});
    }
    // Six of the twelve tables are finished, and 6 / 12 is 0.5.
    EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
    EXPECT_FALSE(op->IsDone());

    reader->AnswerAll();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(loader->IsDownloaded());
    EXPECT_EQ(loader->TryGetCommonValue("coin_per_poop"), "77");
    EXPECT_EQ(loader->GetData<Common>()->size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Log, "Common OK"));

    // Once downloaded the step is done at once and does not ask again.
    loader->StartProcess();
    EXPECT_TRUE(reader->pending.empty());
    EXPECT_TRUE(loader->GetAsyncOperation()->IsDone());
}

TEST_F(SpreadsheetDownloadTest, AnswersForAnotherTabAreIgnored) {
    loader->StartProcess();
    auto& first = reader->pending.front();
    ASSERT_EQ(first.tableName, "Shop");
    // The Shop request receives a reply labelled Mission. It is not taken off the queue, so
    // AnswerAll can use the same callbacks again for the proper answer.
    first.callbacks.onReply({false, "Mission", reader->rows.at("Mission"), "OK"});
    EXPECT_FLOAT_EQ(loader->GetDownloadProgress(), 0.f);
    reader->AnswerAll();  // the Shop request is still waiting and now gets its own answer
    EXPECT_TRUE(loader->IsDownloaded());
    EXPECT_EQ(reader->requests["Shop"], 1);
}

TEST_F(SpreadsheetDownloadTest, AFailedTableIsRetriedUpToThreeTimes) {
    // Three failures use up all the retries and the fourth request succeeds. The number in each
    // warning is the count of retries left after that one: 2, 1, 0.
    reader->failuresLeft["Mission"] = 3;
    loader->StartProcess();
    reader->AnswerAll();
    EXPECT_EQ(reader->requests["Mission"], 4);
    EXPECT_TRUE(loader->IsDownloaded()) << "the fourth request succeeded";
    // Comparing the whole list also shows that no other table logged a warning.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Retrying to download table: Mission 2",
                                                    "Retrying to download table: Mission 1",
                                                    "Retrying to download table: Mission 0"}));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(SpreadsheetDownloadTest, ATableThatKeepsFailingHoldsTheStepWithAnError) {
    // One failure more than the retries can absorb: the first request and its three retries all
    // fail.
    reader->failuresLeft["FoodInfo"] = 4;
    loader->StartProcess();
    auto op = loader->GetAsyncOperation();
    reader->AnswerAll();
    EXPECT_EQ(reader->requests["FoodInfo"], 4) << "a table is asked for at most four times";
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(loader->IsDownloaded());
    // The other eleven tables finished, so progress stops at 11 / 12 and the step stays open.
    EXPECT_FLOAT_EQ(loader->GetDownloadProgress(), 11.f / 12.f);
    EXPECT_TRUE(log.Contains(LogType::Error, "503 from the sheet"));
    EXPECT_FALSE(loader->GetTable<DataTableKey::FoodInfo>()->IsDownloading());
    // The shipped food rows are still there.
    EXPECT_TRUE(loader->GetDataAsDict<FoodInfo>()->contains("food_apple"));
}

TEST_F(SpreadsheetDownloadTest, UnusableRowsCountAsAFailedDownload) {
    // The reply itself arrives as a success with valid JSON; only reading the row fails, for want
    // of the Exp column. Every retry gets the same rows, so all four requests are spent.
    reader->rows["LevelUpExp"] = R"([{"Level": 1}])";
    loader->StartProcess();
    reader->AnswerAll();
    EXPECT_EQ(reader->requests["LevelUpExp"], 4);
    EXPECT_FALSE(loader->IsDownloaded());
    EXPECT_TRUE(log.Contains(LogType::Error, "Data table LevelUpExp"));
    EXPECT_TRUE(log.Contains(LogType::Error, "misses the column \"Exp\""));
}

TEST_F(SpreadsheetDownloadTest, WithoutAReaderTheShippedTablesAreUsed) {
    loader->SetSpreadsheetReader(nullptr);
    loader->StartProcess();
    EXPECT_TRUE(loader->GetAsyncOperation()->IsDone());
    EXPECT_TRUE(log.Contains(LogType::Warning, "no reader"));
    // Any value but 77 shows that the fake sheet's rows never reached the table.
    EXPECT_NE(loader->TryGetCommonValue("coin_per_poop"), "77");
}

}  // namespace
