/*
 * Opens the sign-in, account and conflict dialogs and a rewarded video in turn and saves a picture
 * of each. The fixture sets up a headless 540 by 960 engine with a simple game screen, and Shoot
 * runs frames before it saves. The checks cover only that a picture of some size was written and
 * that the video's time runs down; the look is left to a person.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/SdkDialogs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "support/TestEngine.h"

using namespace engine::sdk;

namespace {

// Draws the platform's sign-in and conflict dialogs and the rewarded video over a game screen into
// screenshots/ of the build folder, for a person to look at.
class SdkScreenshotTest : public ::testing::Test {
protected:
    SdkScreenshotTest() : engine(std::make_unique<engine::HeadlessRenderer>(540, 960)) {
        engine::Canvas::RegisterLayoutPhase();
        // Something of the game below, so the dim shows.
        ui::UiBuilder game("GameCanvas", 10);
        game.Background(engine::Color::FromHex(0xFFF4E6), engine::Color::FromHex(0xFFE2C4));
        game.Label("Game", "The game below", {0, 600}, 64, engine::Color::FromHex(0x5A4636));
    }
    void Shoot(const std::string& name) {
        engine.RunFrames(2);
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/sdk_" + name + ".png";
        // A failure here leaves Shoot alone, before file_size could throw on a missing file; the
        // test continues with the next view.
        ASSERT_TRUE(engine.Get().GetRenderer()->SaveScreenshot(path));
        // An empty picture compresses to very little, so the size is a rough sign that something
        // was drawn.
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
    testing_support::TestEngine engine;
};

TEST_F(SdkScreenshotTest, SignInConflictAndAdvertisement) {
    SdkDialogs::OpenSignIn({ProviderType::Google, ProviderType::GooglePlayGames}, [](auto) {});
    Shoot("sign_in");
    SdkDialogs::OpenAccountPrompt(ProviderType::Google, [](auto) {});
    Shoot("account");

    ConflictPreview preview(42);
    preview.AddInfo("Player Lv", std::int64_t{7});
    preview.AddInfo("Coin", std::string("12,345"));
    preview.AddInfo("Gem", std::string("321"));
    SdkDialogs::OpenConflict(DialogPlayer{17, "Guest 17"}, DialogPlayer{42, "alice"}, preview, [](auto) {});
    Shoot("conflict");

    // Filled by the load callback and held out here, so the ad stays alive until the picture is
    // taken.
    std::shared_ptr<engine::ads::RewardedAd> video;
    engine::ads::RewardedAd::Load("unit", "keyword", [&](auto ad, auto) { video = ad; });
    engine.RunFrames(1);
    ASSERT_TRUE(video);
    video->Show([](auto) {});
    engine.RunFor(2.2);
    Shoot("rewarded_video");
    // With at least 2.2 s played, less than 13 s left fits a video of up to about 15 s.
    EXPECT_LT(engine::ads::RewardedAd::SecondsLeft(), 13.0);
}

}  // namespace
