/*
 * Tests SaveFileStore on real files in a temporary folder that each test gets for itself. A save
 * puts a named entry into a JSON document, which is compressed with gzip, sealed with the
 * password's key and written to a file; a load goes the other way. Many tests step around the
 * store and plant or read raw bytes, to show that damaged, foreign or unreadable files are
 * reported and left untouched. Others cover back-ups, moving files aside, file name checks,
 * nesting depth and the check file that tells a wrong password from damage.
 */
#include "platform/store/SaveFileStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "platform/store/Gzip.h"
#include "platform/store/JsonDepth.h"
#include "platform/store/SaveCipher.h"

namespace engine::store {
namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr std::string_view Password = "Pw4Tests9Store1";
constexpr std::string_view File = "PlayerSaveData.sav";

fs::path MakeTempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string of our own. It
    // also creates the folder, under a name nothing else uses, which lets tests run side by side.
    std::string pattern = (fs::temp_directory_path() / "tibbelot-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

class StoreTest : public ::testing::Test {
protected:
    ~StoreTest() override {
        // With an error_code, remove_all reports failure without throwing a filesystem error. An
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A file that is missing or cannot be opened gives empty Bytes, the same as an empty file.
    // Tests that care about the difference ask FileExists or look at the listing.
    Bytes ReadBytes(std::string_view name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Writes past the store, so a test can plant content the store itself would refuse. Truncating
    // matters when the new bytes are fewer than the old: no tail of the earlier file may remain.
    void WriteBytes(std::string_view name, const Bytes& bytes) const {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Lists only the top level, where a subfolder counts as one name. The set makes the comparison
    // independent of the order in which the file system returns entries.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Must stay above s. Members are initialised in the order they are declared, and the store is
    // built from this path.
    const fs::path folder = MakeTempFolder();
    SaveFileStore s{folder, Password};
};

// "<file>.damaged-yyyyMMddTHHmmssZ-<n>"; a character pattern where 'd' is a digit and '+' one or more digits.
bool IsMovedAsideName(const std::string& name) {
    const std::string prefix = std::string(File) + ".damaged-";
    const std::string shape = "ddddddddTddddddZ-+";
    // rfind with position 0 looks only at the start of the name, so this asks whether the name
    // begins with the prefix.
    if (name.rfind(prefix, 0) != 0) return false;
    std::size_t at = prefix.size();
    // For "20240131T235959Z-12" the eight d's take the date, T matches itself, six d's take the
    // time, Z and - match themselves, and + takes "12".
    for (const char want : shape) {
        // Captures at by reference, so each call looks at the current position. The bounds check
        // comes first, because the name may end before the pattern does.
        auto digit = [&] { return at < name.size() && name[at] >= '0' && name[at] <= '9'; };
        if (want == '+') {
            if (!digit()) return false;
            while (digit()) ++at;
        } else if (want == 'd') {
            if (!digit()) return false;
            ++at;
        } else if (at >= name.size() || name[at++] != want) {
            // The condition above has already moved at past a literal that matched, so only a
            // mismatch or the end of the name gets here.
            return false;
        }
    }
    // The whole name must be used up; "Z-1x" fails because the x is left over.
    return at == name.size();
}

ordered_json Record(int coin) {
    return ordered_json{{"__type", "Data.PlayerData"}, {"coin", coin}, {"name", "Tibbel"}};
}

TEST_F(StoreTest, RoundTripsValuesExactly) {
    const std::vector<std::pair<std::string, ordered_json>> cases = {
        {"record in member order",
         ordered_json::parse(R"({"__type":"Data.PlayerData","zeta":1,"alpha":[1,2,{"y":0,"x":1}]})")},
        {"korean text", "테스트 저장 데이터"},
        {"large integers and doubles",
         ordered_json::parse(R"({"ticks":638400000000000000,"min":-9223372036854775808,"d":0.1})")},
        {"null", nullptr},
        {"empty object", ordered_json::object()},
        {"big document", ordered_json(std::vector<std::string>(2000, "a fairly repetitive line of text"))},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(s.Save("Entry", value, File));
        const LoadResult loaded = s.Load("Entry", File);
        ASSERT_EQ(loaded.status, LoadStatus::Ok) << loaded.reason;
        // Compared as text because equality of JSON values is looser: 1 equals 1.0 there, but the
        // two dump differently. Member order counts as well.
        EXPECT_EQ(loaded.value.dump(), value.dump());
        // For the null case this shows that an entry holding null still exists and is not mistaken
        // for a missing one.
        EXPECT_TRUE(s.KeyExists("Entry", File));
    }
}

TEST_F(StoreTest, ReportsMissingFilesAndKeysAndKeepsOtherEntriesInPlace) {
    // Without a file the answer is NoFile. NoKey further down is kept for a file that opens but
    // lacks the entry.
    EXPECT_EQ(s.Load("PlayerSaveData", File).status, LoadStatus::NoFile);
    EXPECT_FALSE(s.FileExists(File));
    EXPECT_FALSE(s.KeyExists("PlayerSaveData", File));

    ASSERT_TRUE(s.Save("b", Record(1), File));
    ASSERT_TRUE(s.Save("a", Record(2), File));
    ASSERT_TRUE(s.Save("b", Record(3), File));  // replaced where it stood
    EXPECT_TRUE(s.FileExists(File));
    EXPECT_EQ(s.Load("missing", File).status, LoadStatus::NoKey);
    // Entry b was written first and then replaced, so it must still stand before a. Sorting the
    // entries, or removing and appending on a replace, would fail here.
    EXPECT_EQ(s.ReadRawDocument(File).value, ordered_json({{"b", Record(3)}, {"a", Record(2)}}).dump());

    ASSERT_TRUE(s.DeleteKey("b", File));
    EXPECT_EQ(s.Load("b", File).status, LoadStatus::NoKey);
    EXPECT_EQ(s.Load("a", File).value, Record(2));
    EXPECT_TRUE(s.DeleteKey("b", File));           // already gone
    EXPECT_TRUE(s.DeleteKey("a", "Nothing.sav"));  // no file: nothing to do, nothing created
    EXPECT_FALSE(s.FileExists("Nothing.sav"));

    EXPECT_TRUE(s.DeleteFile(File));
    EXPECT_FALSE(s.FileExists(File));
    // Deleting a file that is already gone counts as success, as it does for an entry.
    EXPECT_TRUE(s.DeleteFile(File));
}

TEST_F(StoreTest, FileBytesRevealNeitherTheDocumentNorItsCompression) {
    ASSERT_TRUE(s.Save("PlayerSaveData", ordered_json{{"nickname", "UniqueMarkerText"}, {"coin", 77}}, File));
    const Bytes bytes = ReadBytes(File);
    const std::string text = ToText(bytes);
    for (const std::string fragment : {"UniqueMarkerText", "PlayerSaveData", "nickname"})
        EXPECT_EQ(text.find(fragment), std::string::npos) << fragment;
    // The document holds each of these pairs several times; random bytes hold one now and then.
    for (const std::string pair : {"{\"", "\":"}) {
        int seen = 0;
        // The search goes on one character after the last hit, so overlapping hits would be
        // counted too.
        for (auto at = text.find(pair); at != std::string::npos; at = text.find(pair, at + 1)) ++seen;
        EXPECT_LT(seen, 2) << pair;
    }
    ASSERT_GE(bytes.size(), 2u);
    // The document is compressed before it is sealed. The gzip magic at the start of the file
    // would mean that the compressed data lies there unencrypted.
    EXPECT_FALSE(bytes[0] == 0x1f && bytes[1] == 0x8b);
    EXPECT_EQ(text.substr(0, 4), "TBSV");
}

TEST_F(StoreTest, SavingTheSameContentTwiceWritesDifferentBytes) {
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(5), File));
    const Bytes first = ReadBytes(File);
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(5), File));
    const Bytes second = ReadBytes(File);
    // Equal sizes rule out that the two files differ only because one is longer. What remains is
    // the fresh nonce of each save and the bytes that depend on it.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    EXPECT_EQ(s.Load("PlayerSaveData", File).value, Record(5));
}

TEST_F(StoreTest, DamagedFilesAreReportedAndLeftExactlyAsFound) {
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(10), File));
    const Bytes good = ReadBytes(File);
    // The same password as the store's, so content sealed here passes authentication and reaches
    // the gzip and JSON checks behind it.
    const auto key = SaveKey::ForPassword(Password);
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + static_cast<long>(n)); };
    // Flips bit 4 in a copy. At offset 4 this turns version 1 into 17, and at offset 0 it turns T
    // into D.
    auto flip = [&](std::size_t at) {
        Bytes b = good;
        b[at] ^= 0x10;
        return b;
    };
    auto sealed = [&](std::string_view plain, bool gzip) {
        return SaveCipher::Seal(*key, gzip ? Gzip::Compress(AsBytes(plain))
                                           : Bytes(AsBytes(plain).begin(), AsBytes(plain).end()));
    };
    // A fixed seed keeps the garbage the same in each run, so the expected reason cannot change by
    // luck.
    std::mt19937 rng(42);
    Bytes garbage(300);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());

    // A complete and valid file made under another password. It lives in a subfolder so that the
    // second store's check file does not mix with the one of the store under test; the subfolder
    // shows up in the listing at the end.
    SaveFileStore otherPassword(folder / "other", "Another1Passwd2");
    ASSERT_TRUE(otherPassword.Save("PlayerSaveData", Record(10), File));
    const Bytes foreign = Bytes(ReadBytes("other/" + std::string(File)));

    struct Case {
        std::string name;
        Bytes bytes;
        std::string reason;  // a word the reason must contain
    };
    // The reasons follow the path of a load: size, magic and version first, then authentication,
    // then unpacking, then JSON and its top-level type. A cut to exactly the overhead leaves room
    // for nonce and tag, so it passes the size check and fails authentication.
    const std::vector<Case> cases = {
        {"empty file", {}, "empty"},
        {"cut inside the magic", cut(3), "truncated"},
        {"cut after the header", cut(5), "truncated"},
        {"cut inside the nonce", cut(16), "truncated"},
        {"cut to nonce and tag size", cut(SaveCipher::Overhead), "authentication"},
        {"cut in half", cut(good.size() / 2), "authentication"},
        {"last byte missing", cut(good.size() - 1), "authentication"},
        {"bit flip in the magic", flip(0), "magic"},
        {"bit flip in the version", flip(4), "version"},
        {"bit flip in the nonce", flip(8), "authentication"},
        {"bit flip in the ciphertext", flip(good.size() / 2), "authentication"},
        {"bit flip in the tag", flip(good.size() - 1), "authentication"},
        {"wrong password", foreign, "wrong password"},
        {"sealed text that is not JSON", sealed("not json at all", true), "invalid JSON"},
        {"sealed JSON that is not an object", sealed("[1,2,3]", true), "not an object"},
        {"sealed JSON without gzip", sealed("{\"a\":1}", false), "gzip"},
        {"sealed empty plaintext", sealed("", false), "gzip"},
        {"random garbage", garbage, "magic"},
        {"a plain JSON file",
         Bytes(AsBytes("{\"PlayerSaveData\":{}}").begin(), AsBytes("{\"PlayerSaveData\":{}}").end()),
         "magic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(File, c.bytes);

        // Reads come first, then the attempts to write, and the bytes are compared last. A change
        // made by one of these calls would show up in that comparison.
        const LoadResult loaded = s.Load("PlayerSaveData", File);
        EXPECT_EQ(loaded.status, LoadStatus::Damaged);
        EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << loaded.reason;
        EXPECT_TRUE(loaded.value.is_null());
        EXPECT_EQ(s.ReadRawDocument(File).status, LoadStatus::Damaged);
        EXPECT_TRUE(s.ReadRawDocument(File).value.empty());
        EXPECT_FALSE(s.KeyExists("PlayerSaveData", File));
        EXPECT_TRUE(s.FileExists(File));

        // A save changes one entry and has to keep the others. With an unreadable document it
        // cannot know them, so it must refuse instead of starting a new document over the old
        // bytes.
        const WriteResult saved = s.Save("PlayerSaveData", Record(11), File);
        EXPECT_EQ(saved.status, WriteStatus::Damaged);
        EXPECT_NE(saved.reason.find(c.reason), std::string::npos) << saved.reason;
        EXPECT_EQ(s.DeleteKey("PlayerSaveData", File).status, WriteStatus::Damaged);

        EXPECT_EQ(ReadBytes(File), c.bytes);
    }
    // No temporary file or back-up may be left behind by the refused writes.
    EXPECT_EQ(Listing(), (std::set<std::string>{std::string(File), "other",
                                                std::string(SaveFileStore::KeyCheckFileName)}));
}

TEST_F(StoreTest, AFolderInPlaceOfTheFileIsUnreadableNotDamaged) {
    fs::create_directory(folder / File);
    // Damaged is a judgement about content that was read. Here there was no content to read, so
    // the status must be a different one.
    EXPECT_EQ(s.Load("PlayerSaveData", File).status, LoadStatus::Unreadable);
    EXPECT_EQ(s.Save("PlayerSaveData", Record(1), File).status, WriteStatus::Unreadable);
    EXPECT_TRUE(fs::is_directory(folder / File));
}

TEST_F(StoreTest, RefusesValuesThatAreNotValidUtf8) {
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(1), File));
    const Bytes before = ReadBytes(File);
    // The byte 0xff never occurs in valid UTF-8. The text cannot be written as JSON, and the save
    // must find this out before it touches the existing file, so even the entry already there
    // keeps its exact bytes.
    const WriteResult saved = s.Save("Other", ordered_json{{"name", std::string("bad \xff byte")}}, File);
    EXPECT_EQ(saved.status, WriteStatus::InvalidDocument);
    EXPECT_EQ(ReadBytes(File), before);
}

TEST_F(StoreTest, BackupAndRestore) {
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(1), File));
    ASSERT_TRUE(s.CreateBackup(File));
    // The back-up is a copy of the sealed bytes. Sealing the document again would give a new nonce
    // and therefore different bytes.
    EXPECT_EQ(ReadBytes("PlayerSaveData.sav.bak"), ReadBytes(File));
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(2), File));

    // The cloud load deletes the files and may restore them later: the back-up must outlive the file.
    ASSERT_TRUE(s.DeleteFile(File));
    ASSERT_TRUE(s.RestoreBackup(File));
    // Record(2) was saved after the back-up was made, so getting Record(1) shows that the back-up
    // was not refreshed by later saves.
    EXPECT_EQ(s.Load("PlayerSaveData", File).value, Record(1));
    EXPECT_TRUE(s.RestoreBackup(File));  // the back-up stays for another restore

    // A restore without a back-up fails and must not leave an empty file behind.
    EXPECT_FALSE(s.RestoreBackup("NeverBackedUp.sav"));
    EXPECT_FALSE(s.FileExists("NeverBackedUp.sav"));

    // Backing up a missing file drops the old back-up, so a later restore cannot bring back stale data.
    ASSERT_TRUE(s.DeleteFile(File));
    EXPECT_EQ(s.CreateBackup(File).status, WriteStatus::NoFile);
    EXPECT_FALSE(s.RestoreBackup(File));
    EXPECT_FALSE(s.FileExists(File));

    // A damaged file is backed up byte for byte, not judged.
    const Bytes damaged{'T', 'B', 'S', 'V', 1, 2, 3};
    // Planted directly, since the store would not write such a file. The back-up has to work
    // without opening the seal.
    WriteBytes(File, damaged);
    ASSERT_TRUE(s.CreateBackup(File));
    EXPECT_EQ(ReadBytes("PlayerSaveData.sav.bak"), damaged);
}

TEST_F(StoreTest, RawDocumentsRoundTripAsTextAndInvalidOnesAreRefused) {
    // The unusual spaces are deliberate: they survive only if the text is stored as given and not
    // parsed and written out again.
    const std::string document =
        "{ \"PlayerSaveData\" : "
        "{\"__type\":\"ISavable\",\"value\":{\"__type\":\"Data.PlayerData\",\"z\":1,\"a\":2}} }";
    ASSERT_TRUE(s.WriteRawDocument(File, document));
    const RawDocumentResult raw = s.ReadRawDocument(File);
    ASSERT_EQ(raw.status, LoadStatus::Ok) << raw.reason;
    EXPECT_EQ(raw.value, document);
    // z comes before a in the text, and the parsed value has to keep that order.
    EXPECT_EQ(s.Load("PlayerSaveData", File).value["value"].dump(),
              R"({"__type":"Data.PlayerData","z":1,"a":2})");

    const Bytes before = ReadBytes(File);
    const std::vector<std::string> invalid = {
        "",
        "   ",
        "null",
        "42",
        "\"text\"",
        "[1,2]",
        "{",
        "{\"a\":1} trailing",
        "{\"a\":1}{}",
        "{\"a\":\"\xff\"}",
        "{'a':1}",
    };
    // Each text is tried on an existing file and on a new name. The first must keep its bytes, and
    // the second must not come into being.
    for (const auto& text : invalid) {
        SCOPED_TRACE(text);
        EXPECT_EQ(s.WriteRawDocument(File, text).status, WriteStatus::InvalidDocument);
        EXPECT_EQ(s.WriteRawDocument("Fresh.sav", text).status, WriteStatus::InvalidDocument);
    }
    EXPECT_EQ(ReadBytes(File), before);
    EXPECT_FALSE(s.FileExists("Fresh.sav"));
}

TEST_F(StoreTest, NamesThatCouldLeaveTheFolderAreRejectedEverywhere) {
    // Both kinds of slash are refused, and so are two dots inside a longer name such as "x..sav".
    // The last name is built with a length to keep its zero byte; a system call would stop reading
    // there and see just "a".
    const std::vector<std::string> names = {
        "",
        ".",
        "..",
        "../x.sav",
        "a/b.sav",
        "/etc/passwd",
        "a\\b.sav",
        "..\\x.sav",
        "x..sav",
        "dir/",
        std::string("a\0b", 3),
    };
    // Wrapping each operation in a function of the name lets the loops below try every name on
    // every operation, 11 times 11 calls.
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> operations = {
        {"Save", [&](const std::string& n) { s.Save("k", 1, n); }},
        {"Load", [&](const std::string& n) { s.Load("k", n); }},
        {"KeyExists", [&](const std::string& n) { s.KeyExists("k", n); }},
        {"FileExists", [&](const std::string& n) { s.FileExists(n); }},
        {"DeleteKey", [&](const std::string& n) { s.DeleteKey("k", n); }},
        {"DeleteFile", [&](const std::string& n) { s.DeleteFile(n); }},
        {"CreateBackup", [&](const std::string& n) { s.CreateBackup(n); }},
        {"RestoreBackup", [&](const std::string& n) { s.RestoreBackup(n); }},
        {"ReadRawDocument", [&](const std::string& n) { s.ReadRawDocument(n); }},
        {"WriteRawDocument", [&](const std::string& n) { s.WriteRawDocument(n, "{}"); }},
        {"MoveAside", [&](const std::string& n) { s.MoveAside(n); }},
    };
    for (const auto& name : names)
        for (const auto& [operation, call] : operations) {
            SCOPED_TRACE(operation + " \"" + name + "\"");
            // A bad name is a mistake of the caller and throws, unlike trouble with a file, which
            // comes back as a status.
            EXPECT_THROW(call(name), std::invalid_argument);
        }
    // Not even the check file may appear, so the name has to be checked before a save writes
    // something.
    EXPECT_TRUE(Listing().empty());
}

TEST_F(StoreTest, MoveAsideKeepsTheBytesUnderADatedName) {
    // With no file to move there is no path to return, and this is not an error.
    EXPECT_FALSE(s.MoveAside(File).has_value());

    const Bytes first{'T', 'B', 'S', 'V', 1, 9, 9, 9};
    const Bytes second{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    WriteBytes(File, first);
    const auto firstPath = s.MoveAside(File);
    // The second file is normally moved within the same second as the first. The time stamp alone
    // would then be the same, and the number at the end has to keep the names apart.
    WriteBytes(File, second);
    const auto secondPath = s.MoveAside(File);
    ASSERT_TRUE(firstPath && secondPath);
    EXPECT_NE(*firstPath, *secondPath);

    for (const auto& p : {*firstPath, *secondPath}) {
        EXPECT_EQ(p.parent_path(), folder);
        EXPECT_TRUE(IsMovedAsideName(p.filename().string())) << p;
    }
    EXPECT_EQ(ReadBytes(firstPath->filename().string()), first);
    EXPECT_EQ(ReadBytes(secondPath->filename().string()), second);
    EXPECT_FALSE(s.FileExists(File));

    // With the damaged file set apart, saving starts a fresh file.
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(3), File));
    EXPECT_EQ(s.Load("PlayerSaveData", File).value, Record(3));
}

TEST_F(StoreTest, OpeningAFolderClearsTemporariesOfInterruptedWritesOnly) {
    ASSERT_TRUE(s.Save("PlayerSaveData", Record(1), File));
    // The shape of a temporary name: a dot, the file's name, ".tmp-" and six characters.
    WriteBytes(".PlayerSaveData.sav.tmp-a1B2c3", {1, 2, 3});
    WriteBytes("notes.tmp-a1B2c3", {4});  // not one of ours: no leading dot
    // Creating the store does the clean-up; no load or save is needed for it.
    SaveFileStore reopened(folder, Password);
    EXPECT_EQ(Listing(), (std::set<std::string>{std::string(File), "notes.tmp-a1B2c3",
                                                std::string(SaveFileStore::KeyCheckFileName)}));
    EXPECT_EQ(reopened.Load("PlayerSaveData", File).value, Record(1));
}

TEST_F(StoreTest, CreatesTheFolderOnTheFirstWrite) {
    // Two levels are missing here. Creating the store and loading from it must cope with that, and
    // the first save has to create both.
    SaveFileStore nested(folder / "a" / "b", Password);
    EXPECT_EQ(nested.Load("k", File).status, LoadStatus::NoFile);
    ASSERT_TRUE(nested.Save("k", 1, File));
    EXPECT_EQ(nested.Load("k", File).value, 1);
}

TEST(SaveFileStoreSetup, AnEmptyPasswordIsAConfigurationError) {
    EXPECT_THROW(SaveFileStore(fs::temp_directory_path(), ""), std::invalid_argument);
}

}  // namespace
}  // namespace engine::store

namespace engine::store {
namespace {

// Builds file content in the store's order, compressing first and sealing second, but without its
// checks on the document. This allows valid seals around text the store would refuse to write.
Bytes SealText(std::string_view password, std::string_view text) {
    return SaveCipher::Seal(*SaveKey::ForPassword(password), Gzip::Compress(AsBytes(text)));
}

// The object is the first level, so only depth - 1 arrays go inside: Nested(3) gives {"k":[[]]}.
// The depth must be at least 1, because the unsigned subtraction would wrap at 0 to a length no
// string can have.
std::string Nested(std::size_t depth) {
    return "{\"k\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(JsonDepth, CountsOnlyBracketsOutsideStrings) {
    // The limit itself is still allowed; one level more is too deep.
    EXPECT_FALSE(JsonNestsDeeperThan(Nested(MaxJsonDepth)));
    EXPECT_TRUE(JsonNestsDeeperThan(Nested(MaxJsonDepth + 1)));
    EXPECT_FALSE(JsonNestsDeeperThan("{\"a\":\"" + std::string(1000, '[') + "\"}"));
    // The string starts with an escaped quote. Taking that quote for the end of the string would
    // make the 1000 braces count as nesting.
    EXPECT_FALSE(JsonNestsDeeperThan("{\"a\":\"\\\"" + std::string(1000, '{') + "\"}"));
    EXPECT_TRUE(JsonNestsDeeperThan(std::string(100000, '[')));  // not valid JSON, still far too deep
    // Closing brackets without opening ones must not push the depth below zero, where an unsigned
    // counter would wrap to a huge value.
    EXPECT_FALSE(JsonNestsDeeperThan(std::string(100000, ']')));
}

// A tiny file nested tens of thousands of levels deep would exhaust the stack when written again:
// it is damaged, left as it is, and nothing is written over it.
TEST_F(StoreTest, ADocumentNestedTooDeepIsDamagedAndNeverWrittenBack) {
    const std::string deep = "{\"PlayerSaveData\":" + std::string(60000, '[') + std::string(60000, ']') + "}";
    // Sealed by hand, since WriteRawDocument refuses this document, as checked below. The seal and
    // the gzip data are valid, so only the depth can be the reason for the refusal.
    const Bytes sealed = SealText(Password, deep);
    WriteBytes(File, sealed);
    auto loaded = s.Load("PlayerSaveData", File);
    EXPECT_EQ(loaded.status, LoadStatus::Damaged);
    EXPECT_NE(loaded.reason.find("nested"), std::string::npos) << loaded.reason;
    EXPECT_EQ(s.Save("PlayerSaveData", ordered_json::object(), File).status, WriteStatus::Damaged);
    EXPECT_EQ(ReadBytes(File), sealed);
    EXPECT_EQ(s.WriteRawDocument(File, deep).status, WriteStatus::InvalidDocument);
    // Nesting the records do need still loads.
    WriteBytes(File, SealText(Password, Nested(MaxJsonDepth)));
    EXPECT_EQ(s.Load("k", File).status, LoadStatus::Ok);
}

// A FIFO (or a device) in place of a file must not hang the open: it is unreadable, left as it is.
TEST_F(StoreTest, AFifoInPlaceOfTheFileIsUnreadableWithoutBlocking) {
    // Nobody opens the other end of the FIFO. An ordinary blocking open for reading would wait for
    // a writer forever, and the test would hang instead of failing.
    ASSERT_EQ(::mkfifo((folder / File).c_str(), 0600), 0);
    EXPECT_EQ(s.Load("PlayerSaveData", File).status, LoadStatus::Unreadable);
    EXPECT_FALSE(s.Save("PlayerSaveData", ordered_json::object(), File));
    EXPECT_EQ(s.ReadRawDocument(File).status, LoadStatus::Unreadable);
    EXPECT_EQ(s.CreateBackup(File).status, WriteStatus::Unreadable);
    // A file that cannot be read says nothing about the password, so it must not lead to a
    // WrongKey verdict.
    EXPECT_EQ(s.CheckKey({std::string(File)}), SaveFileStore::KeyVerdict::Opens);
    EXPECT_FALSE(s.MoveAside(File));
    struct stat info {};
    // lstat looks at the entry itself without opening it. The type check shows that the failed
    // save did not put a regular file in its place.
    ASSERT_EQ(::lstat((folder / File).c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Another password is told apart from damage: by the check file once a save was made, and before
// that by the files themselves (all of them fail only their authentication).
TEST_F(StoreTest, AWrongPasswordIsToldApartFromDamage) {
    constexpr std::string_view Other = "Another9Passwd1";
    const std::vector<std::string> names = {"A.sav", "B.sav", "C.sav"};
    struct Case {
        const char* name;
        bool checkFile;                          // the folder was saved with the check file
        std::vector<int> damaged;                // files whose bytes are then altered
        std::vector<int> missing;                // files that are not there
        SaveFileStore::KeyVerdict right, wrong;  // the verdict under the right and the other password
    };
    using V = SaveFileStore::KeyVerdict;
    // With the check file the verdict holds even if every save file is damaged. Without it, the
    // two intact files among three still open under the right password. A folder without save
    // files gives Opens for both passwords, because there is nothing the other password would fail
    // to open.
    const std::vector<Case> cases = {
        {"sound folder", true, {}, {}, V::Opens, V::WrongKey},
        {"sound folder saved before the check existed", false, {}, {}, V::Opens, V::WrongKey},
        {"one damaged file", true, {1}, {}, V::Opens, V::WrongKey},
        {"one damaged file, no check", false, {1}, {}, V::Opens, V::WrongKey},
        {"a single file and it is damaged", true, {0}, {1, 2}, V::Opens, V::WrongKey},
        {"every file damaged", true, {0, 1, 2}, {}, V::Opens, V::WrongKey},
        {"no save file at all", true, {}, {0, 1, 2}, V::Opens, V::Opens},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own folder, since a check file or altered save from one case would
        // change the verdict of the next.
        const fs::path where = MakeTempFolder();
        {
            SaveFileStore writer(where, Password);
            for (const auto& name : names) ASSERT_TRUE(writer.Save("k", ordered_json{{"v", name}}, name));
            if (!c.checkFile) fs::remove(where / SaveFileStore::KeyCheckFileName);
        }
        for (int i : c.damaged) {
            std::fstream f(where / names[static_cast<std::size_t>(i)],
                           std::ios::in | std::ios::out | std::ios::binary);
            // Offset 30 lies behind the 5 header bytes and the 12 nonce bytes, within the
            // encrypted data, which is at least 18 bytes long because it is a gzip stream. The
            // file therefore still looks like a save and fails only its authentication.
            f.seekg(30);
            const char was = static_cast<char>(f.get());
            // Reading has moved the position on to 31, so it is set back to hit the same byte. A
            // file stream also needs a seek between reading and writing.
            f.seekp(30);
            f.put(static_cast<char>(was ^ 0x01));
        }
        for (int i : c.missing) fs::remove(where / names[static_cast<std::size_t>(i)]);
        // The other password goes first on purpose. If its check changed the folder, for example
        // by taking over the check file, the right password would fail on the next line.
        EXPECT_EQ(SaveFileStore(where, Other).CheckKey(names), c.wrong);
        EXPECT_EQ(SaveFileStore(where, Password).CheckKey(names), c.right);
        fs::remove_all(where);
    }
}

TEST_F(StoreTest, TheCheckFileIsMadeByTheFirstSaveAndNeverHoldsTheDocument) {
    // The fixture has already created the store, so this shows that opening a folder does not
    // write the check file.
    EXPECT_FALSE(fs::exists(folder / SaveFileStore::KeyCheckFileName));
    ASSERT_TRUE(s.Save("k", ordered_json{{"secret", "value"}}, File));
    const Bytes check = ReadBytes(SaveFileStore::KeyCheckFileName);
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(ToText(check).find("secret"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((folder / SaveFileStore::KeyCheckFileName).c_str(), &info), 0);
    // Only the owner may read and write the file. The mask removes the file type bits, which
    // st_mode holds as well.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Another password opening a folder with no saves starts afresh and takes the check over.
    fs::remove(folder / File);
    SaveFileStore other(folder, "Another9Passwd1");
    EXPECT_EQ(other.CheckKey({std::string(File)}), SaveFileStore::KeyVerdict::Opens);
    // The verdict alone changes nothing on disk that this test relies on; it is the save that
    // replaces the check file with one for the new password.
    ASSERT_TRUE(other.Save("k", ordered_json::object(), File));
    EXPECT_NE(ReadBytes(SaveFileStore::KeyCheckFileName), check);
    // The roles are now swapped: the password that made the folder no longer fits its check file
    // or its only save.
    EXPECT_EQ(SaveFileStore(folder, Password).CheckKey({std::string(File)}),
              SaveFileStore::KeyVerdict::WrongKey);
}

}  // namespace
}  // namespace engine::store
