/*
 * Runs the preference store against a real file in a fresh temporary folder and checks what it
 * keeps in memory, what reaches the file and what a later Open reads back. The store is static and
 * shared by the whole process, so the fixture closes it around each test and puts a fake clock
 * under it. Reopen is the usual round trip: Close saves what is pending and forgets the values,
 * then Open loads them from disk. Other tests damage, block or replace the file from outside, then
 * look at the return value, the logged error and the folder.
 */
#include "platform/device/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/store/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A store left open by an earlier test would carry its values into this one.
        PlayerPrefs::Close();
        std::string pattern = (fs::temp_directory_path() / "tibbelot-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
        // folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.json";
        // The name of a damaged file moved aside contains the clock's ticks; a clock that stands
        // still makes it predictable.
        Clock::SetSource(clock_);
    }
    void TearDown() override {
        // The hook goes first: Close can still write pending changes, and a hook left in place
        // would then touch the local counter of a test body that has already ended.
        store::AtomicFile::SetFailingDiskForTests(nullptr);
        PlayerPrefs::Close();
        Clock::ResetSource();
        fs::remove_all(dir_);
    }

    // ASSERT returns only from the function it stands in, so a failure here marks the test as
    // failed but the calling test body goes on.
    void Reopen() {
        ASSERT_TRUE(PlayerPrefs::Close());
        ASSERT_TRUE(PlayerPrefs::Open(file_));
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }
    // Lists the top level only, sorted because directory_iterator promises no order.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path file_;
    std::shared_ptr<FakeClock> clock_ =
        std::make_shared<FakeClock>(DateTime(2024, 3, 10, 6, 59, 0, DateTimeKind::Utc));
};

// No file is opened here, so all of this runs on values in memory.
TEST_F(PlayerPrefsTest, EachKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
    PlayerPrefs::SetInt("count", 7);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Momo");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Momo");

    // A key held under another type gives the default without any conversion: the int 7 is not
    // read as 7.0 or as a text. When the caller passes no default, GetInt falls back to 0.
    EXPECT_EQ(PlayerPrefs::GetFloat("count", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("name"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetString("count", "seven");  // a new type replaces the old value
    EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("count"), "seven");

    PlayerPrefs::DeleteKey("count");
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, SavedValuesComeBackWithTheirTypes) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));  // no file yet
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("-inf", -INFINITY);
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetString("korean", "안녕 🐶");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("digits", "42");
    PlayerPrefs::SetString("lastPlayUpdateTime", "2024-03-10T06:59:00.0000000Z");
    ASSERT_TRUE(PlayerPrefs::Save());

    const auto doc = nlohmann::json::parse(Read(file_));
    // Each value is stored in a small object whose one member names its type, which is what keeps
    // the text "42" apart from the int 42 when the file is read again.
    EXPECT_EQ(doc["prefs"]["digits"], nlohmann::json({{"string", "42"}}));
    EXPECT_EQ(doc["prefs"]["max"], nlohmann::json({{"int", INT_MAX}}));

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("-inf"), -INFINITY);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);  // still a float after the trip
    EXPECT_EQ(PlayerPrefs::GetString("korean"), "안녕 🐶");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("digits"), "42");
    EXPECT_EQ(PlayerPrefs::GetInt("digits", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("lastPlayUpdateTime"), "2024-03-10T06:59:00.0000000Z");
}

TEST_F(PlayerPrefsTest, CloseSavesPendingChangesAndDeletionsPersist) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    Reopen();  // closes without an explicit Save
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // A deletion is a pending change like any other. If Close did not write it, the next Open
    // would bring the old entry back from the file.
    PlayerPrefs::DeleteKey("a");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));

    // Closing forgets the values; without a file nothing is saved.
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Close());
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    PlayerPrefs::SetInt("memory", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheChangesPendingAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"prefs.json"});
    const std::string saved = Read(file_);

    // A folder in the file's place makes the final rename fail.
    fs::remove(file_);
    // The folder has content, so it cannot be swept away as an empty one to make room for the
    // file.
    fs::create_directories(file_ / "blocker");
    PlayerPrefs::SetInt("coins", 11);
    {
        ScopedLogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains(LogType::Error, "cannot save"));
    }
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"prefs.json"});  // only the blocking folder

    fs::remove_all(file_);
    // The old content, with coins at 10, goes back in place, so the 11 read after Reopen must come
    // from the retry. No setter runs in between: the failed save has to have left the change
    // marked as pending.
    WriteFile(saved);
    ASSERT_TRUE(PlayerPrefs::Save());  // the retry writes the pending value
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);
}

// However often a frame saves, the file is written once, with what the frame left, at its end.
TEST_F(PlayerPrefsTest, TheSavesOfAFrameWriteTheFileOnceWithItsLastValues) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    std::atomic<int> writes{0};
    // Returning false lets the write go through, so this hook only counts. It compares paths so
    // that writes to other files are left out, and the counter is atomic so that the hook may run
    // on another thread.
    store::AtomicFile::SetFailingDiskForTests([&](const fs::path& written) {
        if (written == file_) ++writes;
        return false;
    });
    for (int step = 1; step <= 5; ++step) {
        PlayerPrefs::SetInt("step", step);
        PlayerPrefs::Save();
    }
    PlayerPrefs::SetInt("after", 1);  // changed after the last save, before the frame's end
    // EndFrame closes the frame and Flush follows before the count and the file are looked at. The
    // five saves and the later change to "after" must add up to one write.
    store::FileWriter::EndFrame();
    store::FileWriter::Flush();
    EXPECT_EQ(writes, 1);
    auto doc = nlohmann::json::parse(Read(file_));
    EXPECT_EQ(doc["prefs"]["step"], nlohmann::json({{"int", 5}}));
    EXPECT_EQ(doc["prefs"]["after"], nlohmann::json({{"int", 1}}));

    // A frame with nothing changed writes nothing; the next change is written in its frame.
    PlayerPrefs::Save();
    store::FileWriter::EndFrame();
    PlayerPrefs::SetInt("step", 6);
    PlayerPrefs::Save();
    store::FileWriter::EndFrame();
    store::FileWriter::Flush();
    // Two in total: one for the first frame, none for the unchanged frame, and one for the step of
    // 6.
    EXPECT_EQ(writes, 2);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("step"), 6);
}

TEST_F(PlayerPrefsTest, DamagedFilesAreMovedAsideIntactAndPrefsStartEmpty) {
    // Besides broken JSON, these cover well-formed files that break the format: a missing version,
    // an int above INT_MAX (3000000000 against 2147483647), a fraction as an int, a float beyond
    // the float range, two types for one key, an unknown type and a bare value. The last one needs
    // an ordinary literal, since a raw string would not turn the escape into a byte.
    const std::string cases[] = {
        "",
        "{not json",
        "[]",
        R"({"prefs": {}})",
        R"({"version": 1, "prefs": {"a": {"int": "x"}}})",
        R"({"version": 1, "prefs": {"a": {"int": 3000000000}}})",
        R"({"version": 1, "prefs": {"a": {"int": 1.5}}})",
        R"({"version": 1, "prefs": {"a": {"float": 1e300}}})",
        R"({"version": 1, "prefs": {"a": {"int": 1, "string": "x"}}})",
        R"({"version": 1, "prefs": {"a": {"bool": true}}})",
        R"({"version": 1, "prefs": {"a": 1}})",
        std::string("{\"version\": 1, \"prefs\": {\"a\": {\"string\": \"\xff\"}}}"),
    };
    // The fake clock does not move, so this one name fits every pass of the loop.
    const std::string aside = file_.string() + ".damaged-" + std::to_string(clock_->UtcNow().Ticks());
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        WriteFile(bytes);
        ScopedLogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(file_));
        EXPECT_TRUE(log.Contains(LogType::Error, "damaged"));
        EXPECT_FALSE(fs::exists(file_));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(Read(aside), bytes);
        // A file is refused as a whole; no key from a damaged one may slip in.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));

        // The store works on: the next save writes a good file.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Close());
        EXPECT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        ASSERT_TRUE(PlayerPrefs::Close());
        // If this file stayed, the next damaged one would be moved to a name with a suffix and the
        // checks on aside would read old bytes.
        fs::remove(aside);
        fs::remove(file_);
    }
}

TEST_F(PlayerPrefsTest, ASecondDamagedFileAtTheSameTimeDoesNotReplaceTheFirst) {
    const std::string aside = file_.string() + ".damaged-" + std::to_string(clock_->UtcNow().Ticks());
    ScopedLogCapture log;
    WriteFile("first");
    EXPECT_FALSE(PlayerPrefs::Open(file_));
    // Both files are damaged at the same tick and so ask for the same name; the second gets "-1"
    // added instead of replacing the first.
    WriteFile("second");
    EXPECT_FALSE(PlayerPrefs::Open(file_));
    EXPECT_EQ(Read(aside), "first");
    EXPECT_EQ(Read(aside + "-1"), "second");
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsNeverWrittenOver) {
    // Unlike a damaged file, this one is not moved aside: the store lets go of the path and keeps
    // values in memory, so Save has to report false.
    fs::create_directories(file_);  // exists, but cannot be read as a file
    ScopedLogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(file_));
    EXPECT_TRUE(log.Contains(LogType::Error, "memory only"));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(PlayerPrefsTest, TextsThatAreNotUtf8AreRefused) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    ScopedLogCapture log;
    // One bad text is a value and the other a key, and each logs one error, hence the count of
    // two. Neither is stored; a file with such bytes would count as damaged at the next Open.
    PlayerPrefs::SetString("bad", "\xc3\x28");
    PlayerPrefs::SetInt("\xed\xa0\x80", 1);  // an encoded surrogate
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    PlayerPrefs::SetString("good", "ok");
    EXPECT_TRUE(PlayerPrefs::Save());
}

}  // namespace
}  // namespace engine
