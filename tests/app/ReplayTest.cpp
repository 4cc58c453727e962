/*
 * Tests replay files in two ways: by parsing them in this process, and by running the real program
 * on them. The parser tests check the wording of errors and the frame in which taps, drags, keys
 * and text reach Input; the program tests check the exit code, the log on stderr and what is left
 * on disk. ParseError and ReadShot turn their outcome into plain values, so that ordinary
 * expectations can report it.
 */
#include "app/Replay.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "platform/engine/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "support/TestEngine.h"

using app::Replay;
using app::ReplayError;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

namespace fs = std::filesystem;

// Gives the message of the ReplayError, or an empty text when the file is accepted; an empty text
// holds none of the expected words, so a wrongly accepted file fails its case. The window is
// 540x960, so x = 539 is the last column inside and the case with x = 540 sits just past the edge.
std::string ParseError(const std::string& text) {
    try {
        Replay::Parse(text, "r.json", 540, 960);
    } catch (const ReplayError& e) {
        return e.message;
    }
    return "";
}

TEST(ReplayTest, AFileNotOfTheFormIsAnErrorNamingTheStep) {
    struct Case {
        std::string text;
        std::string says;
    };
    // Some limits are tested at their edges. A drag at frame 2147483637 over 10 frames lifts one
    // frame after its last move, 2147483637 + 10 + 1 = 2147483648, one past the largest 32-bit
    // int. The number 1e999 is well-formed JSON but too large for a double, hence a wording other
    // than that for broken syntax.
    const std::vector<Case> cases = {
        {"{\"frame\": 1}", "must hold a list of steps"},
        {"[1]", "step 1: must be an object"},
        {"[\n{\"frame\": 1,}]", "r.json:2: not valid JSON"},
        {R"([{"frame": 1e999, "key": "Escape"}])", "not usable JSON"},
        {R"([{"tap": [1, 2]}])", "step 1: needs \"frame\""},
        {R"([{"frame": -1, "tap": [1, 2]}])", "needs \"frame\", a whole number from 0"},
        {R"([{"frame": 1.5, "tap": [1, 2]}])", "needs \"frame\""},
        {R"([{"frame": 60, "tap": [1, 2]}, {"frame": 30, "tap": [1, 2]}])",
         "step 2 (frame 30): the frame goes backwards (the step before is at frame 60)"},
        {R"([{"frame": 1}])", "step 1 (frame 1): has no action"},
        {R"([{"frame": 1, "tapp": [1, 2]}])", "unknown member \"tapp\""},
        {R"([{"frame": 1, "tap": [1]}])", "tap must be a point [x, y]"},
        {R"([{"frame": 1, "tap": [540, 2]}])", "outside the 540x960 window"},
        {R"([{"frame": 1, "drag": [[1, 2]]}])", "drag must be a list of two or more points"},
        {R"([{"frame": 1, "drag": [[1, 2], [3, 4]], "frames": 0}])",
         "\"frames\" must be a whole number from 1"},
        {R"([{"frame": 1, "tap": [1, 2], "frames": 3}])", "\"frames\" belongs to a drag"},
        {R"([{"frame": 1, "key": "Esc"}])", "unknown key \"Esc\"; the keys are Escape, Return"},
        {R"([{"frame": 1, "key": 27}])", "key must be a key name"},
        {R"([{"frame": 1, "type": ""}])", "type must be the text to type"},
        {R"([{"frame": 1, "screenshot": ""}])", "screenshot must be the name of a PNG file"},
        {R"([{"frame": 1, "screenshot": "no/such/folder/x.png"}])",
         "the folder no/such/folder of the screenshot"},
        {R"([{"frame": 2147483647, "tap": [1, 2]}])", "the frame 2147483647 is past the last frame"},
        {R"([{"frame": 9223372036854775807, "key": "Escape"}])", "is past the last frame"},
        {R"([{"frame": 2147483637, "drag": [[1, 2], [3, 4]], "frames": 10}])",
         "the drag lifts at frame 2147483648, past the last frame"},
        {std::string(100, '[') + std::string(100, ']'), "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const std::string error = ParseError(c.text);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
        // rfind giving 0 means that the message opens with the file's name.
        EXPECT_EQ(error.rfind("replay file r.json", 0), 0u) << error;
    }
}

TEST(ReplayTest, AnErrorQuotesAShortExcerptOfTheValueWithNestedValuesElided) {
    const std::string longName(500, 'x');
    struct Case {
        std::string text;
        std::string says;
    };
    // The last text has 61 levels of brackets, below the limit of 64, so it gets as far as the
    // step check instead of the nesting error.
    const std::vector<Case> cases = {
        {R"([[[1, 2], {"a": [3]}, 4]])", "not [[...], {...}, 4]"},
        {R"([{"frame": 1, "drag": [[1, 2], [[3]]]}])",
         "a drag point must be a point [x, y] in window pixels, not [[...]]"},
        {R"([{"frame": 1, "key": ")" + longName + R"("}])", "unknown key \"xxx"},
        {R"([{"frame": 1, ")" + longName + R"(": 1}])", "unknown member \"xxx"},
        {"[" + std::string(60, '[') + std::string(60, ']') + "]", "not [[...]]"},
    };
    for (const Case& c : cases) {
        const std::string error = ParseError(c.text);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
        // A run of 81 x must not appear, so at most 80 of the 500 are quoted in one piece.
        EXPECT_EQ(error.find(std::string(81, 'x')), std::string::npos) << error;
        EXPECT_LT(error.size(), 300u) << error;
    }
}

TEST(ReplayTest, StepsReachTheInputQueueAtTheirFrames) {
    TestEngine engine;
    const Replay replay = Replay::Parse(R"([
        {"frame": 2, "tap": [10, 20], "key": "Escape"},
        {"frame": 2, "drag": [[100, 0], [100, 40], [140, 40]], "frames": 4},
        {"frame": 9, "key": "F12", "type": "mong"}])",
                                        "r.json", 540, 960);
    EXPECT_EQ(replay.LastFrame(), 9);
    // Identity, but y flipped as the window's events are.
    auto toScreen = [](glm::vec2 p) { return glm::vec2(p.x, 960.f - p.y); };
    struct Seen {
        std::vector<std::pair<TouchPhase, glm::vec2>> touches;
        bool escape = false, f12 = false;
        std::string typed;
    };
    std::vector<Seen> frames;
    for (long f = 0; f < 11; ++f) {
        // The replay has to queue its input before the frame runs, since that frame is the one
        // meant to see it.
        replay.BeforeFrame(f, toScreen);
        engine.RunFrames(1);
        Seen s;
        for (const auto& t : Input::touches()) s.touches.emplace_back(t.phase, t.position);
        s.escape = Input::GetKeyDown(KeyCode::Escape);
        s.f12 = Input::GetKeyDown(KeyCode::F12);
        s.typed = Input::inputString();
        frames.push_back(s);
    }
    EXPECT_TRUE(frames[0].touches.empty());
    EXPECT_TRUE(frames[1].touches.empty());
    // Steps of the same frame keep the order of the file: the tap is touch 0 and the drag touch 1.
    // The flip turns y = 20 into 940 and y = 0 into 960.
    ASSERT_EQ(frames[2].touches.size(), 2u);
    EXPECT_EQ(frames[2].touches[0], std::pair(TouchPhase::Began, glm::vec2(10, 940)));
    EXPECT_EQ(frames[2].touches[1], std::pair(TouchPhase::Began, glm::vec2(100, 960)));
    EXPECT_TRUE(frames[2].escape);
    // The tap lifts in the next frame; the drag walks its path, a corner at half way, and lifts after.
    ASSERT_EQ(frames[3].touches.size(), 2u);
    EXPECT_EQ(frames[3].touches[0].first, TouchPhase::Ended);
    EXPECT_EQ(frames[3].touches[1], std::pair(TouchPhase::Moved, glm::vec2(100, 940)));
    // The path is 40 down and 40 across, 80 pixels over 4 frames, so 20 a frame: y = 20, then 40
    // at the corner, then x = 120 and 140, with the lift in frame 7.
    EXPECT_EQ(frames[4].touches.back().second, glm::vec2(100, 920));
    EXPECT_EQ(frames[5].touches.back().second, glm::vec2(120, 920));
    EXPECT_EQ(frames[6].touches.back(), std::pair(TouchPhase::Moved, glm::vec2(140, 920)));
    EXPECT_EQ(frames[7].touches.back().first, TouchPhase::Ended);
    EXPECT_TRUE(frames[8].touches.empty());
    EXPECT_FALSE(frames[8].f12);
    EXPECT_TRUE(frames[9].f12);
    EXPECT_EQ(frames[8].typed, "");
    EXPECT_EQ(frames[9].typed, "mong") << "typed as the keyboard would, in its frame";
}

// The share of pixels of a PNG that differ from its first pixel, and its size.
struct Shot {
    int w = 0, h = 0;
    double varied = 0;
};
// A PNG that cannot be read gives a Shot of zeros, which the size checks then refuse.
Shot ReadShot(const std::string& png) {
    Shot shot;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return shot;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    shot.w = s->w;
    shot.h = s->h;
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    long differ = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) differ += px[y * s->pitch / 4 + x] != px[0];
    shot.varied = static_cast<double>(differ) / (s->w * s->h);
    SDL_FreeSurface(s);
    return shot;
}

TEST(ReplayProgramTest, AHeadlessReplayTapsTheTitleAndTakesTwoScreenshotsThenEnds) {
    TempDir dir;
    // The folder of a screenshot must exist when the replay is read, as a missing one is an error.
    fs::create_directories(dir.Path() / "shots");
    std::ofstream(dir.Path() / "replay.json") << R"([
  {"frame": 20, "screenshot": "shots/title.png"},
  {"frame": 30, "tap": [270, 480]},
  {"frame": 40, "drag": [[100, 800], [400, 800]], "frames": 12, "key": "Escape"},
  {"frame": 400, "screenshot": "later.png"}
])";
    // The program runs inside dir, so the relative names in the arguments and in the replay end up
    // there. No --frames is given: the run has to end by itself after the last step, or this call
    // would not return.
    auto r = RunProgram("--headless --replay replay.json --data-dir data", RunSetup{"", dir.Str()});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* line : {"replay: frame 20: screenshot shots/title.png", "replay: frame 30: tap 270,480",
                             "replay: frame 40: drag 100,800 to 400,800 over 12 frames",
                             "replay: frame 40: key Escape", "replay: frame 400: screenshot later.png"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
    // A log without the scene line fails here too, as find then gives npos, the largest value.
    EXPECT_LT(r.err.find("scene: Title"), r.err.find("replay: frame 30: tap"));
    for (const char* png : {"shots/title.png", "later.png"}) {
        const Shot shot = ReadShot((dir.Path() / png).string());
        EXPECT_EQ(shot.w, 540) << png;
        EXPECT_EQ(shot.h, 960) << png;
        EXPECT_GT(shot.varied, 0.01) << png << " shows nothing but one colour";
    }
}

TEST(ReplayProgramTest, ABadReplayStopsTheGameBeforeTheRun) {
    TempDir dir;
    struct Case {
        std::string text;  // empty: no file at all
        std::string args;
        std::string says;
    };
    // Frames count from 0, so --frames 5 runs 0 to 4 and a step at 5 is too late. The last case
    // holds the largest signed 64-bit number, to which the drag's 5 frames cannot be added without
    // overflow.
    for (const Case& c :
         {Case{"", "", "replay file replay.json cannot be read"},
          Case{R"([{"frame": 5, "key": "Esc"}])", "", "unknown key \"Esc\""},
          Case{R"([{"frame": 5, "tap": [1, 1]}, {"frame": 4, "tap": [1, 1]}])", "", "goes backwards"},
          Case{R"([{"frame": 5, "screenshot": "gone/x.png"}])", "", "gone of the screenshot"},
          Case{R"([{"frame": 5, "tap": [1, 1]}])", "--frames 5", "after the run ends (--frames 5"},
          Case{"[" + std::string(100000, '[') + std::string(100000, ']') + "]", "", "nested deeper than"},
          Case{R"([{"frame": 9223372036854775807, "drag": [[1, 1], [2, 2]], "frames": 5}])", "",
               "past the last frame"}}) {
        // Each case starts without the file of the one before.
        fs::remove(dir.Path() / "replay.json");
        if (!c.text.empty()) std::ofstream(dir.Path() / "replay.json") << c.text;
        auto r =
            RunProgram("--headless --replay replay.json --data-dir data " + c.args, RunSetup{"", dir.Str()});
        // The nested case is over 200000 characters long, so messages show only its start.
        const std::string shown = c.text.substr(0, 120);
        EXPECT_EQ(r.code, 2) << shown << "\n" << r.err;
        EXPECT_NE(r.err.find("tibbelot: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << shown << "\n" << r.err;
        EXPECT_EQ(r.err.find("scene:"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir.Path() / "data")) << "the game started";
    }
}

}  // namespace
