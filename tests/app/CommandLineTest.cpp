#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "app/CommandLine.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

TEST(CommandLineTest, ParsesEveryOption) {
    auto r = app::ParseCommandLine({"--data-dir", "D", "--settings", "s.json", "--headless", "--frames", "12",
                                    "--screenshot", "t.png", "--window", "300x400"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(*r.options->dataDir, "D");
    EXPECT_EQ(*r.options->settingsFile, "s.json");
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(*r.options->frames, 12);
    EXPECT_EQ(*r.options->screenshot, "t.png");
    EXPECT_EQ(r.options->windowWidth, 300);
    EXPECT_EQ(r.options->windowHeight, 400);
}

TEST(CommandLineTest, RejectsBadInputWithAMessage) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--window", "540"},
             {"--window", "0x960"}, {"--data-dir"}, {"--screenshot", ""}}) {
        auto r = app::ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        ASSERT_TRUE(r.error) << args[0];
        EXPECT_FALSE(r.error->message.empty());
    }
}

struct RunResult {
    int code;
    std::string err;
};

// Runs the real program, headless, and collects its exit code and stderr.
RunResult RunProgram(const std::string& args) {
    TempDir errDir;
    std::string errFile = errDir.Str() + "/err.txt";
    // A platform database of its own, so runs never share state with the player's or each other.
    std::string cmd = "TIBBELOT_PLATFORM_DB=" + errDir.Str() + "/platform.sqlite SDL_AUDIODRIVER=dummy " +
                      std::string(TIBBELOT_BINARY) + " " + args + " 2>" + errFile + " >/dev/null";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), {});
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(ProgramTest, HeadlessRunBootsThroughTitleIntoIngame) {
    TempDir data;
    auto r = RunProgram("--headless --frames 600 --data-dir " + data.Str());
    EXPECT_EQ(r.code, 0) << r.err;
    auto title = r.err.find("scene: Title");
    auto ingame = r.err.find("scene: Ingame");
    ASSERT_NE(title, std::string::npos) << r.err;
    ASSERT_NE(ingame, std::string::npos) << r.err;
    EXPECT_LT(title, ingame);
}

TEST(ProgramTest, BadInputExitsWithCodeTwoAndSaysWhy) {
    TempDir dir;
    std::ofstream(dir.Str() + "/bad.json") << "{\n  \"dev\": {\n    oops\n}\n";
    std::ofstream(dir.Str() + "/file") << "x";
    struct Case {
        std::string args;
        std::string says;
    };
    const std::string ok = " --headless --frames 1 --data-dir " + dir.Str() + "/d";
    for (const auto& c : {Case{"--nope" + ok, "usage:"}, Case{"--settings " + dir.Str() + "/missing.json" + ok, "missing.json"},
                          Case{"--settings " + dir.Str() + "/bad.json" + ok, "bad.json:3"},
                          Case{"--headless --frames 1 --data-dir " + dir.Str() + "/file/sub", "data folder"}}) {
        auto r = RunProgram(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

}  // namespace
