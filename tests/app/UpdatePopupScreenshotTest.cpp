/*
 * Runs the whole program headless against a local game server that answers the version request
 * with 99.0.0, once for each of three languages. The server starts first, because the settings
 * file is made from it and the program reads that file. Exit code, received requests, error output
 * and screenshot then show together that the game asked for the version and stayed on the title
 * under a white panel.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRunner.h"
#include "platform/net/GameServer.h"
#include "support/TestEngine.h"

using engine::net::GameServer;
using engine::net::GameServerScript;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Pixels of the popup's white panel in the middle band of a 540x960 screenshot.
int WhitePanelPixels(const std::string& png) {
    // An image that can't be loaded counts as 0 white pixels, which fails the caller's threshold.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int white = 0;
    for (int y = 330; y < 630 && y < s->h; ++y) {
        // The pitch is in bytes, so the row offset is added to a byte pointer before the cast to
        // 32-bit pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // The mask drops alpha, so 0xFFFFFFFF is compared as 0xFFFFFF.
        for (int x = 0; x < s->w; ++x) white += (row[x] & 0xFFFFFF) >= 0xF8F8F8 ? 1 : 0;
    }
    SDL_FreeSurface(s);
    return white;
}

// The real program against a game server that knows a newer version: the title stops at the update
// popup. Screenshots go to screenshots/ of the build folder, in English, Japanese and Arabic, for a
// person to look at.
class UpdatePopupScreenshotTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(UpdatePopupScreenshotTest, TheTitleStopsAtTheUpdatePopup) {
    TempDir dir;
    GameServer server(GameServerScript::FromJson(
        nlohmann::json{{GameServerScript::kVersionPath, {{"body", R"({"androidVersion":"99.0.0"})"}}}},
        "1.0.0"));
    // Port 0 lets the system choose a free port.
    server.Start("127.0.0.1", 0);
    const std::string settings = testing_support::ServerSettingsFile(dir.Str(), server);
    fs::create_directories("screenshots");
    const std::string png =
        (fs::current_path() / "screenshots" / (std::string("update_popup_") + GetParam().second + ".png"))
            .string();
    // A picture left by an earlier run would otherwise pass the exists check below.
    fs::remove(png);

    auto r =
        RunProgram("--headless --frames 240 --language " + std::string(GetParam().first) + " --settings " +
                   settings + " --screenshot " + png + " --data-dir " + dir.Str() + "/d");
    ASSERT_EQ(r.code, 0) << r.err;
    bool askedVersion = false;
    for (const auto& request : server.Requests())
        askedVersion |= request.path == GameServerScript::kVersionPath;
    EXPECT_TRUE(askedVersion);
    EXPECT_EQ(r.err.find("scene: Ingame"), std::string::npos) << "the game went on past the title\n" << r.err;
    ASSERT_TRUE(fs::exists(png));
    // The band holds 300 rows of 540 pixels, 162000 in all, so the panel must fill about a quarter
    // of it.
    EXPECT_GT(WhitePanelPixels(png), 40000) << "no popup panel in the middle of the title";
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdatePopupScreenshotTest,
                         ::testing::Values(std::make_pair("English", "en"), std::make_pair("Japanese", "ja"),
                                           std::make_pair("Arabic", "ar")),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
