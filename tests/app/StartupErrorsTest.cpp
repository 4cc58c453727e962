/*
 * Starts the real program under conditions it must refuse or survive, and reads its exit code, its
 * stderr and what it left on disk. Refusals go through ExpectStartupError, which wants code 2 and
 * a single line; a test that needs more of the message runs the program once more, since the
 * helper does not return it. The survival cases, such as a leftover probe or a damaged save, want
 * code 0.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ProgramRunner.h"
#include "support/TestEngine.h"

using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Each start-up error: exit code 2, one line that says what is wrong, and no scene ever loads.
void ExpectStartupError(const std::string& args, const std::string& says, const RunSetup& setup = {}) {
    auto r = RunProgram(args, setup);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.err;
    EXPECT_NE(r.err.find("tibbelot: "), std::string::npos) << args << "\n" << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << args << "\n" << r.err;
    EXPECT_EQ(r.err.find("scene:"), std::string::npos) << args << "\n" << r.err;
    // One line in all means that no log line may appear beside the error either.
    EXPECT_EQ(Lines(r.err), 1) << args << "\n" << r.err;
}

TEST(StartupErrorsTest, ASettingOfTheWrongTypeOrUnusableJsonNamesTheFileAndTheSetting) {
    TempDir dir;
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case& c :
         {Case{R"({"save": 5})", "the setting /save must be an object"},
          Case{R"({"save": {"password": 5}})", "the setting /save/password must be a text"},
          Case{R"({"dev": {"VSyncCount": "1"}})", "the setting /dev/VSyncCount must be a whole number"},
          Case{R"({"x": 1e999})", "not usable JSON"}}) {
        const std::string file = dir.Str() + "/settings.json";
        std::ofstream(file, std::ios::trunc) << c.text;
        ExpectStartupError("--headless --frames 1 --settings " + file + " --data-dir " + dir.Str() + "/d",
                           c.says);
        auto r = RunProgram("--headless --frames 1 --settings " + file + " --data-dir " + dir.Str() + "/d");
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    }
}

TEST(StartupErrorsTest, AScreenshotIntoAMissingFolderIsRefusedBeforeTheRun) {
    TempDir dir;
    ExpectStartupError("--headless --frames 1 --screenshot " + dir.Str() + "/nowhere/shot.png --data-dir " +
                           dir.Str() + "/d",
                       "the folder " + dir.Str() + "/nowhere of the screenshot");
    EXPECT_FALSE(fs::exists(dir.Path() / "d")) << "checked before the data folder is made";
}

TEST(StartupErrorsTest, ASecondGameOnTheSameDataFolderIsRefusedWhileTheFirstHoldsIt) {
    TempDir dir;
    const std::string data = dir.Str() + "/d";
    fs::create_directories(data);
    // This test process plays the first game: it holds the data folder's lock as a running game does.
    const int fd = ::open((data + "/.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // flock belongs to the open file, not to the process: a program that opens .lock anew meets
    // this lock, even as a child of the test. LOCK_NB makes a taken lock fail at once instead of
    // hanging the test.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ExpectStartupError("--headless --frames 1 --data-dir " + data, "data folder " + data + " is in use");
    EXPECT_TRUE(fs::is_empty(data) || fs::directory_iterator(data)->path().filename() == ".lock")
        << "the refused game wrote nothing";
    ::close(fd);
    // Closing the descriptor dropped the lock, so the same folder must now be accepted.
    auto r = RunProgram("--headless --frames 1 --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.err;
}

// RunProgram puts the setup in front of the binary's path, so sh gets the path as $0 and the
// arguments as $@, and exec starts the program under the limit. Ignoring XFSZ carries over exec;
// otherwise the signal would kill the program at a write, and it could not report the error.
TEST(StartupErrorsTest, ADataFolderThatTakesNoBytesIsRefusedAndKeepsNoProbe) {
    TempDir dir;
    const std::string data = dir.Str() + "/d";
    fs::create_directories(data);
    // A file size limit of 0 fails writes as a full disk does, after the file was created.
    ExpectStartupError("--headless --frames 1 --data-dir " + data,
                       "data folder " + data + " cannot be written",
                       RunSetup{"sh -c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\"'", ""});
    EXPECT_FALSE(fs::exists(data + "/.write-test"));
}

TEST(StartupErrorsTest, TheWriteProbeNeverWritesThroughWhatSitsAtItsName) {
    TempDir dir;
    const std::string data = dir.Str() + "/d";
    const std::string kept = dir.Str() + "/kept.txt";
    const std::string absent = dir.Str() + "/absent.txt";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
    };
    // Writing through the first link would change kept, and writing through the second would
    // create absent, so both are checked after the run. The last two cases are plain leftover
    // files, one of them read-only.
    for (const Case& c : {
             Case{"a link to a file", [&](const fs::path& p) { fs::create_symlink(kept, p); }},
             Case{"a link to nowhere", [&](const fs::path& p) { fs::create_symlink(absent, p); }},
             Case{"a probe a killed game left", [](const fs::path& p) { std::ofstream(p) << "ok"; }},
             Case{"a left probe that takes no writes",
                  [](const fs::path& p) {
                      std::ofstream(p) << "ok";
                      fs::permissions(p, fs::perms::owner_read);
                  }},
         }) {
        // The paths are put back before each case, so that one case cannot spoil the next.
        fs::remove_all(data);
        fs::remove(absent);
        fs::create_directories(data);
        std::ofstream(kept, std::ios::trunc) << "the player's own file";
        c.plant(fs::path(data) / ".write-test");
        auto r = RunProgram("--headless --frames 1 --data-dir " + data);
        EXPECT_EQ(r.code, 0) << c.what << "\n" << r.err;
        // symlink_status looks at the link itself; a plain exists() follows it and would miss a
        // link to nowhere that was left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(data) / ".write-test"))) << c.what;
        std::ifstream in(kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file") << c.what;
        EXPECT_FALSE(fs::exists(absent)) << c.what;
    }
}

// Empty display variables, and a runtime folder without a Wayland socket, leave no screen to open.
// env -u removes SDL_VIDEODRIVER, as a driver named there, such as dummy, could give a window
// without a display.
TEST(StartupErrorsTest, AWindowWithoutADisplaySaysSoAndSuggestsHeadless) {
    TempDir dir;
    ExpectStartupError(
        "--frames 1 --data-dir " + dir.Str() + "/d", "no display found",
        RunSetup{"DISPLAY= WAYLAND_DISPLAY= XDG_RUNTIME_DIR=" + dir.Str() + " env -u SDL_VIDEODRIVER", ""});
    auto r = RunProgram(
        "--frames 1 --data-dir " + dir.Str() + "/d",
        RunSetup{"DISPLAY= WAYLAND_DISPLAY= XDG_RUNTIME_DIR=" + dir.Str() + " env -u SDL_VIDEODRIVER", ""});
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(StartupErrorsTest, ADamagedSaveFileSetAsideIsReportedWithTheGamesLogsOff) {
    TempDir dir;
    const std::string data = dir.Str() + "/d";
    fs::create_directories(data);
    std::ofstream(data + "/PlayerSaveData.sav") << "not a save file";
    // The run must get as far as loading saves, or nothing would be reported.
    auto r = RunProgram("--headless --frames 300 --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("PlayerSaveData"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("PlayerSaveData.sav.damaged-"), std::string::npos) << r.err;
}

}  // namespace
