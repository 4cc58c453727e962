/*
 * Zips folders with ZipManager and judges the result through Python's zipfile, so the ZIP is read
 * by something other than the code that wrote it. A ZipCase supplies the files to lay out, the
 * password and the entries expected back; the parameterised test writes the files into a temporary
 * directory, zips and deletes the folder, then compares names, bytes, compression and encryption.
 * Two further tests cover the failures: a source folder that does not exist and a target path that
 * cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/mail/ZipManager.h"
#include "support/TestEngine.h"
#include "support/ZipEntries.h"

using engine::mail::ZipManager;
using testing_support::EntryBytes;
using testing_support::ReadZipWithPython;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// The generator is seeded from the argument alone, so equal arguments give equal strings. The
// first case relies on this: it calls RandomBytes(900, 1) once for the file and again for the
// expected entry.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Creates missing parent folders first, so a path such as inner/deep.txt works. The stream is a
// temporary that closes at the end of its statement, so the bytes are written out before the
// function returns.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct ZipCase {
    const char* name;
    std::map<std::string, std::string> files;  // paths inside the folder; a path ending in "/" is a folder
    std::string password;
    std::map<std::string, std::string> entries;  // what zipfile reads back
    // GoogleTest finds this function when it prints a parameter, and shows the short name instead
    // of the contents of the struct.
    friend void PrintTo(const ZipCase& c, std::ostream* os) { *os << c.name; }
};

class ZipManagerTest : public ::testing::TestWithParam<ZipCase> {};

// Every entry comes back byte for byte with its folder's name in front, deflated, and encrypted exactly
// when there is a password; the folder is gone afterwards.
TEST_P(ZipManagerTest, EntriesReadBackByteForByte) {
    const ZipCase& c = GetParam();
    TempDir dir;
    const fs::path folder = dir.Path() / "temp";
    // Created even when the case lists no files, since an empty folder is itself a case and a
    // missing one makes ZipFiles fail.
    fs::create_directories(folder);
    for (const auto& [path, bytes] : c.files) {
        if (path.back() == '/')
            fs::create_directories(folder / path);
        else
            Write(folder / path, bytes);
    }
    const fs::path zip = dir.Path() / "SaveData.zip";
    ASSERT_TRUE(ZipManager::ZipFiles(folder.string(), zip.string(), c.password, true));
    EXPECT_FALSE(fs::exists(folder));

    const auto reading = ReadZipWithPython(zip, c.password);
    EXPECT_EQ(EntryBytes(reading), c.entries);
    for (const auto& e : reading.at("entries")) {
        const std::string name = e.at("name");
        if (name.back() == '/') continue;
        // Holds for the empty file too: empty.sav must be marked as deflated, not stored.
        EXPECT_EQ(e.at("compress_type").get<int>(), 8) << name << " is not deflated";
        // Bit 0 of a ZIP entry's flags marks it as encrypted. Folder entries were skipped above
        // because they carry no content to compress or encrypt.
        EXPECT_EQ((e.at("flag_bits").get<int>() & 1) == 1, !c.password.empty()) << name;
    }
    // EmptyFolderIsOneFolderEntry has the password "pw" but only the entry temp/. Without this
    // guard the check below would demand that the ZIP refuse to open, though it holds no encrypted
    // file.
    const bool anyFile =
        std::any_of(c.entries.begin(), c.entries.end(), [](const auto& e) { return e.first.back() != '/'; });
    if (anyFile) {
        EXPECT_EQ(reading.at("opens_without_password").get<bool>(), c.password.empty());
    }
}

// Kept in one constant so that the file and its expected entry share the same 300000 bytes.
const std::string kBig = RandomBytes(300000, 7);

// The last argument turns each case name into part of the test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Folders, ZipManagerTest,
    ::testing::Values(ZipCase{"ThreeSavesEncrypted",
                              {{"PlayerSaveData.sav", RandomBytes(900, 1)},
                               {"prefs.json", "{\"prefs\":{}}"},
                               {"big.bin", kBig}},
                              "A1b2C3d4E5f6G7h8I9j0",
                              {{"temp/PlayerSaveData.sav", RandomBytes(900, 1)},
                               {"temp/prefs.json", "{\"prefs\":{}}"},
                               {"temp/big.bin", kBig}}},
                      ZipCase{"EmptyFileAndSubfolder",
                              {{"empty.sav", ""}, {"inner/deep.txt", "deep"}},
                              "pw",
                              {{"temp/empty.sav", ""}, {"temp/inner/deep.txt", "deep"}}},
                      ZipCase{"EmptyFolderIsOneFolderEntry", {}, "pw", {{"temp/", ""}}},
                      ZipCase{"EmptySubfolderIsAFolderEntry",
                              {{"a.txt", "a"}, {"hollow/", ""}},
                              "pw",
                              {{"temp/a.txt", "a"}, {"temp/hollow/", ""}}},
                      ZipCase{"NoPasswordNoEncryption", {{"a.txt", "plain"}}, "", {{"temp/a.txt", "plain"}}}),
    [](const ::testing::TestParamInfo<ZipCase>& info) { return std::string(info.param.name); });

TEST(ZipManagerFailures, AMissingFolderGivesFalseAndMakesNothing) {
    TempDir dir;
    const fs::path zip = dir.Path() / "SaveData.zip";
    // The temp folder is deliberately never created here.
    EXPECT_FALSE(ZipManager::ZipFiles((dir.Path() / "temp").string(), zip.string(), "pw", true));
    EXPECT_FALSE(fs::exists(zip));
}

// A ZIP that cannot be written is logged and leaves nothing; the folder is still deleted when asked.
TEST(ZipManagerFailures, AnUnwritableZipIsLoggedAndTheFolderStillGoes) {
    TempDir dir;
    const fs::path folder = dir.Path() / "temp";
    Write(folder / "a.sav", "a");
    // The parent folder does not exist, which is what makes the ZIP unwritable.
    const fs::path zip = dir.Path() / "no-such-folder" / "SaveData.zip";
    engine::ScopedLogCapture logs;
    EXPECT_FALSE(ZipManager::ZipFiles(folder.string(), zip.string(), "pw", true));
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1u);
    EXPECT_FALSE(fs::exists(zip));
    EXPECT_FALSE(fs::exists(folder));

    // The call above deleted the folder, so it is built again before trying the variant that must
    // keep it.
    Write(folder / "a.sav", "a");
    EXPECT_FALSE(ZipManager::ZipFiles(folder.string(), zip.string(), "pw", false));
    EXPECT_TRUE(fs::exists(folder / "a.sav")) << "kept without isDeleteFolder";
}

}  // namespace
