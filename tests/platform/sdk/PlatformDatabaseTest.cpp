/*
 * Exercises a store of text values per player, kept in a real SQLite file inside a temporary
 * folder. A device id is first turned into a player number, and that number then scopes the reads
 * and writes. Persistence is checked by opening the same file through another PlatformDatabase,
 * and failures to open must surface as PlatformDatabaseError from the constructor.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/sdk/PlatformDatabase.h"
#include "support/TestEngine.h"

using engine::sdk::PlatformDatabase;
using engine::sdk::PlatformDatabaseError;
using testing_support::TempDir;

namespace {

class PlatformDatabaseTest : public ::testing::Test {
protected:
    TempDir dir;
    // The fixture does not create "nested", so opening the database has to; one test puts a plain
    // file there to make that fail.
    std::filesystem::path File() const { return dir.Path() / "nested" / "platform.sqlite"; }
};

// Keys a careless string-built statement would break on or misread.
const std::vector<std::string>& HostileKeys() {
    // The explicit length 10 counts the NUL byte; without it the string would end at "nul".
    static const std::vector<std::string> keys = {
        "it's",
        "Robert'); DROP TABLE cloud_data;--",
        "\"double\" and `back` quotes",
        "100% _wild*card?",
        "semi;colon; SELECT 1",
        "back\\slash \\' \\\"",
        std::string("nul\0inside", 10),
        "한국어 키 / ключ",
        "",
        "?1 ?2 :name @x $y",
    };
    return keys;
}

TEST_F(PlatformDatabaseTest, KeysAndValuesWithQuotesAndSqlMetacharactersAreStoredVerbatim) {
    PlatformDatabase db(File());
    const std::int64_t player = db.FindOrCreatePlayerForDevice("device-a");
    std::map<std::string, std::string> values;
    // Each string's value is the next one in the list, wrapping at the end, so every string is
    // tried both as a key and as a value. The last, "?1 ?2 :name @x $y", gets "it's".
    for (size_t i = 0; i < HostileKeys().size(); ++i)
        values[HostileKeys()[i]] = HostileKeys()[(i + 1) % HostileKeys().size()];
    db.SetValues(player, values);

    EXPECT_EQ(db.GetAllValues(player), values);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        // One of these values is the empty string, which must come back as a present value and not
        // as nullopt.
        EXPECT_EQ(db.GetValue(player, key), value);
    }
    // A pattern character in a key matches only itself.
    EXPECT_EQ(db.GetValue(player, "%"), std::nullopt);
    // "it" is the start of a stored key, so this rules out prefix matches.
    EXPECT_EQ(db.GetValue(player, "it"), std::nullopt);

    // The tables survived, and a second connection reads the same bytes.
    PlatformDatabase again(File());
    EXPECT_EQ(again.GetAllValues(player), values);
}

TEST_F(PlatformDatabaseTest, DevicesMapToPlayersOnceAndForAll) {
    std::int64_t a, b;
    {
        // The scope closes this connection, so the later lookup of b must come from the file.
        PlatformDatabase db(File());
        a = db.FindOrCreatePlayerForDevice("device-a");
        b = db.FindOrCreatePlayerForDevice("device-b");
        EXPECT_NE(a, b);
        EXPECT_EQ(db.FindOrCreatePlayerForDevice("device-a"), a);
        EXPECT_EQ(db.FindOrCreatePlayerForDevice("device-a' OR '1'='1"),
                  db.FindOrCreatePlayerForDevice("device-a' OR '1'='1"));
        // Were the id pasted into the statement, its OR clause would be true for every row and
        // could return the first player.
        EXPECT_NE(db.FindOrCreatePlayerForDevice("device-a' OR '1'='1"), a);
    }
    PlatformDatabase reopened(File());
    EXPECT_EQ(reopened.FindOrCreatePlayerForDevice("device-b"), b);
}

TEST_F(PlatformDatabaseTest, WritesReplaceAndReadsAreScopedToThePlayer) {
    PlatformDatabase db(File());
    const auto a = db.FindOrCreatePlayerForDevice("a");
    const auto b = db.FindOrCreatePlayerForDevice("b");
    db.SetValues(a, {{"PlayerSaveData", "a1"}, {"OptionSaveData", "a2"}});
    db.SetValues(b, {{"PlayerSaveData", "b1"}});
    // Names one key out of two: the value is replaced, while a's OptionSaveData must stay as it
    // was.
    db.SetValues(a, {{"PlayerSaveData", "a1-new"}});

    EXPECT_EQ(db.GetAllValues(a),
              (std::map<std::string, std::string>{{"OptionSaveData", "a2"}, {"PlayerSaveData", "a1-new"}}));
    EXPECT_EQ(db.GetAllValues(b), (std::map<std::string, std::string>{{"PlayerSaveData", "b1"}}));
    EXPECT_EQ(db.GetValue(b, "OptionSaveData"), std::nullopt);
    EXPECT_EQ(db.GetValueOfAllPlayers("PlayerSaveData"),
              (std::map<std::int64_t, std::string>{{a, "a1-new"}, {b, "b1"}}));
    EXPECT_TRUE(db.GetValueOfAllPlayers("nobody has this").empty());
}

TEST_F(PlatformDatabaseTest, AFileThatIsNotADatabaseIsReportedNotCrashedOn) {
    // Made by hand because fopen does not create missing folders.
    std::filesystem::create_directories(File().parent_path());
    {
        std::FILE* f = std::fopen(File().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not an SQLite database, just some text that is long enough to matter....", f);
        std::fclose(f);
    }
    // The error must come on opening, not at the first read or write.
    EXPECT_THROW(PlatformDatabase db(File()), PlatformDatabaseError);
}

TEST_F(PlatformDatabaseTest, AFolderThatCannotBeCreatedIsReported) {
    // A plain file where the folder should go.
    std::FILE* f = std::fopen((dir.Path() / "nested").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_THROW(PlatformDatabase db(File()), PlatformDatabaseError);
}

}  // namespace
