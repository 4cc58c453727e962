#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRunner.h"
#include "ReplayPictures.h"
#include "ReplayRecords.h"
#include "support/TestEngine.h"

using testing_support::IsAPicture;
using testing_support::RunProgram;
using testing_support::RunSetup;
using testing_support::SavedRecord;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassword = "settings-replay-test";

// The shipped settings replay, played by the real program from a new game: both volumes moved, the
// language switched to Japanese, the shipped coupon redeemed and then tried again, a bug report tried
// with a consent box unticked, and everything closed. The saved records tell what stuck.
TEST(SettingsReplayTest, VolumesLanguageAndOneCouponAreSavedAndNoReportGoesOut) {
    const fs::path replay = testing_support::ShippedReplay("settings.json");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path shots = testing_support::ReplayScreenshots();
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    auto r = RunProgram("--headless --data-dir " + data.string() + " --replay " + replay.string(),
                        RunSetup{std::string("TIBBELOT_SAVE_PASSWORD=") + kPassword +
                                     " TIBBELOT_PLATFORM_DB=" + (dir.Path() / "platform.sqlite").string(),
                                 shots.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // A send that reached the sender would have logged that the mail is not configured.
    EXPECT_EQ(r.err.find("[Error]"), std::string::npos) << r.err;
    for (const char* png : {"settings_replay_01_settings.png", "settings_replay_02_language.png",
                            "settings_replay_03_coupon.png", "settings_replay_04_coupon_again.png",
                            "settings_replay_05_bug_report.png", "settings_replay_06_home.png"})
        EXPECT_TRUE(IsAPicture(shots / png)) << png << " is missing or shows nothing";

    const auto option = SavedRecord(data, "OptionSaveData", kPassword);
    ASSERT_TRUE(option.is_object()) << "no option record";
    const float bgm = option.at("bgmVolume").get<float>();
    const float sfx = option.at("sfxVolume").get<float>();
    EXPECT_GT(bgm, 0.2f);
    EXPECT_LT(bgm, 0.6f) << "the music slider did not move";
    EXPECT_GT(sfx, 0.05f);
    EXPECT_LT(sfx, bgm) << "the effect slider did not move further";
    // Languages::Japanese, stored by its number.
    EXPECT_EQ(option.at("language").get<int>(), 2) << option.dump();

    // The coupon's 100 gems once: the second confirm finds it used.
    const auto player = SavedRecord(data, "PlayerSaveData", kPassword);
    ASSERT_TRUE(player.is_object()) << "no player record";
    EXPECT_EQ(player.at("gem").get<int>(), 160);
    const auto coupons = SavedRecord(data, "CouponData", kPassword);
    ASSERT_TRUE(coupons.is_object()) << "no coupon record";
    EXPECT_TRUE(coupons.at("CouponUsageStatus").at("mong").get<bool>());
    EXPECT_NE(r.err.find("type \"mong\""), std::string::npos);

    EXPECT_FALSE(fs::exists(data / "temp"));
    EXPECT_FALSE(fs::exists(data / "SaveData.zip"));
}

}  // namespace
