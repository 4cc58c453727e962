/*
 * Checks the command line at two levels. The CommandLineTest cases call the parser directly and
 * look at the options or the error it returns. The ProgramTest cases start the real program
 * headless through RunProgram and judge it by its exit code, its error output and its screenshots.
 * Each of those runs writes to a temporary folder, so it starts without earlier data.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "ProgramRunner.h"
#include "app/CommandLine.h"
#include "support/TestEngine.h"

using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

TEST(CommandLineTest, ParsesEveryOption) {
    auto r = app::ParseCommandLine({"--data-dir", "D", "--settings", "s.json", "--headless", "--frames", "12",
                                    "--screenshot", "t.png", "--window", "300x400"});
    // An assert, not an expect: the lines below dereference the options and must not run without
    // them.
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
    // Covers an unknown option, options missing their value, a zero frame count, a number with
    // trailing letters, a window size with one part or a zero width, and an empty file name.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                               {"--frames"},
                                                                               {"--frames", "0"},
                                                                               {"--frames", "12x"},
                                                                               {"--window", "540"},
                                                                               {"--window", "0x960"},
                                                                               {"--data-dir"},
                                                                               {"--screenshot", ""}}) {
        auto r = app::ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        ASSERT_TRUE(r.error) << args[0];
        EXPECT_FALSE(r.error->message.empty());
    }
}

TEST(CommandLineTest, LanguageTakesTheMemberNames) {
    using L = Localization::Languages;
    for (auto [name, language] : std::vector<std::pair<std::string, L>>{{"English", L::English},
                                                                        {"Korean", L::Korean},
                                                                        {"Chinese_CN", L::Chinese_CN},
                                                                        {"Chinese_TW", L::Chinese_TW},
                                                                        {"Filipino", L::Filipino},
                                                                        {"Arabic", L::Arabic}}) {
        auto r = app::ParseCommandLine({"--language", name});
        ASSERT_TRUE(r.options) << name;
        EXPECT_EQ(r.options->language, language) << name;
    }
    // Without the option the language stays unset, so the caller can tell no choice from a chosen
    // one.
    EXPECT_FALSE(app::ParseCommandLine({}).options->language);
    // Names must match exactly, including case; a partial name and a bare number are refused too.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--language"}, {"--language", "arabic"}, {"--language", "Chinese"}, {"--language", "11"}}) {
        auto r = app::ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args.back();
        ASSERT_TRUE(r.error);
        EXPECT_NE(r.error->message.find("--language"), std::string::npos);
    }
}

TEST(ProgramTest, HeadlessRunBootsThroughTitleIntoIngame) {
    TempDir data;
    auto r = RunProgram("--headless --frames 600 --data-dir " + data.Str());
    EXPECT_EQ(r.code, 0) << r.err;
    auto title = r.err.find("scene: Title");
    auto ingame = r.err.find("scene: Ingame");
    // Both finds must succeed before the positions are compared, since npos is the largest value
    // and would make the order meaningless.
    ASSERT_NE(title, std::string::npos) << r.err;
    ASSERT_NE(ingame, std::string::npos) << r.err;
    EXPECT_LT(title, ingame);
}

// The dark ink of the title's name, row by row over the band it sits in (540x960 screenshot).
std::vector<int> TitleInk(const std::string& png) {
    std::vector<int> rows;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    // No rows means no ink, so an unreadable screenshot fails the caller's total check.
    if (!loaded) return rows;
    // The fixed format puts red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, whatever
    // the PNG was stored as.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    for (int y = 180; y < 360 && y < s->h; ++y) {
        int dark = 0;
        // The pitch is in bytes and may include padding, so the row is found on a byte pointer
        // before the cast to pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            // All three channels must be dark: (100, 90, 80) counts, while (100, 120, 80) does
            // not, as its green is over the limit of 112.
            if (((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x70 && (p & 0xFF) < 0x60) ++dark;
        }
        rows.push_back(dark);
    }
    SDL_FreeSurface(s);
    return rows;
}

TEST(ProgramTest, LanguageOptionShowsTheTitleInThatLanguage) {
    TempDir dir;
    std::map<std::string, std::vector<int>> ink;
    for (std::string language : {"English", "Japanese", "Korean", "Arabic"}) {
        const std::string png = dir.Str() + "/" + language + ".png";
        // Each language has its own data folder, so nothing saved by one run reaches the next.
        auto r = RunProgram("--headless --frames 12 --language " + language + " --screenshot " + png +
                            " --data-dir " + dir.Str() + "/" + language);
        ASSERT_EQ(r.code, 0) << r.err;
        // Catches a message about something not installed, which would otherwise show up only as
        // odd ink.
        EXPECT_EQ(r.err.find("not found; install"), std::string::npos) << r.err;
        ink[language] = TitleInk(png);
        int total = 0;
        for (int n : ink[language]) total += n;
        // Guards the comparison below: a blank title would also differ from the English one.
        EXPECT_GT(total, 500) << language << ": the title's name did not render";
    }
    for (std::string language : {"Japanese", "Korean", "Arabic"})
        EXPECT_NE(ink[language], ink["English"]) << language << " shows the English title";
}

TEST(ProgramTest, BadInputExitsWithCodeTwoAndSaysWhy) {
    TempDir dir;
    // The stray word is on the third line of this file, which is why the case below expects
    // "bad.json:3".
    std::ofstream(dir.Str() + "/bad.json") << "{\n  \"dev\": {\n    oops\n}\n";
    // A plain file, so the data folder "file/sub" cannot be created beneath it.
    std::ofstream(dir.Str() + "/file") << "x";
    struct Case {
        std::string args;
        std::string says;
    };
    // Valid options that follow the bad one, so the bad one alone can cause the failure.
    const std::string ok = " --headless --frames 1 --data-dir " + dir.Str() + "/d";
    for (const auto& c :
         {Case{"--nope" + ok, "usage:"},
          Case{"--settings " + dir.Str() + "/missing.json" + ok, "missing.json"},
          Case{"--settings " + dir.Str() + "/bad.json" + ok, "bad.json:3"},
          Case{"--headless --frames 1 --data-dir " + dir.Str() + "/file/sub", "data folder"}}) {
        auto r = RunProgram(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

}  // namespace
