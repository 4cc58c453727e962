// The offline reward's stamp and offer: the hours counted from the last focus loss or quit, the cap,
// and the stamp kept while an offer waits.
#include <gtest/gtest.h>

#include <string>

#include "DailyFixture.h"
#include "core/boot/SceneController.h"
#include "progression/InGameInitializer.h"
#include "progression/daily/OfflineRewardManager.h"

namespace {

using namespace daily_test;
using engine::PlayerPrefs;

class OfflineRewardTest : public DailyFixture {
protected:
    void SetUp() override {
        DailyFixture::SetUp();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        InGameInitializer::OneTimeChecked = true;
    }
    void TearDown() override {
        InGameInitializer::OneTimeChecked = false;
        DailyFixture::TearDown();
    }
    static OfflineRewardManager& Manager() { return *OfflineRewardManager::Instance(); }
    static std::string Stamp() { return PlayerPrefs::GetString(OfflineRewardManager::LAST_LOGOUT_TIME_KEY); }
    static int Pending() { return PlayerPrefs::GetInt(OfflineRewardManager::RECEIVED_OFFLINE_REWARD_KEY); }
};

// Whole hours away, at most four, ten coins each; less than an hour, a stamp ahead of the clock, none
// at all or one that cannot be read offers nothing.
TEST_F(OfflineRewardTest, TheHoursOfferedForTimesAway) {
    struct Case {
        const char* label;
        std::string stamp;  // empty: none
        bool offered;
        int hours;
    };
    const DateTime now = engine::Clock::UtcNow();
    auto before = [now](double minutes) { return now.AddMinutes(-minutes).ToRoundTripString(); };
    const Case cases[] = {
        {"59 minutes", before(59), false, 0},
        {"1 hour", before(60), true, 1},
        {"1 hour 59 minutes", before(119), true, 1},
        {"3 hours 10 minutes", before(190), true, 3},
        {"3 days", before(3 * 24 * 60), true, 4},
        {"in the future", before(-120), false, 0},
        {"none", "", false, 0},
        {"unreadable", "28/12/2026 07:00:00", false, 0},
        {"written in local time", now.AddHours(-2).ToLocalTime().ToRoundTripString(), true, 2},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(OfflineRewardManager::RECEIVED_OFFLINE_REWARD_KEY, 0);
        if (c.stamp.empty())
            PlayerPrefs::DeleteKey(OfflineRewardManager::LAST_LOGOUT_TIME_KEY);
        else
            PlayerPrefs::SetString(OfflineRewardManager::LAST_LOGOUT_TIME_KEY, c.stamp);
        const auto offer = Manager().GetOfflineRewards(true);
        EXPECT_EQ(offer.has_value(), c.offered) << c.label;
        EXPECT_EQ(Pending(), c.offered ? 1 : 0) << c.label;
        // Whatever was stored, what is stored now reads back.
        if (!c.stamp.empty()) {
            EXPECT_TRUE(DateTime::TryParseRoundTrip(Stamp()).has_value()) << c.label;
        }
        if (c.offered) {
            const auto stamp = DateTime::TryParseRoundTrip(c.stamp);
            ASSERT_TRUE(stamp.has_value());
            EXPECT_EQ(OfflineRewardManager::HoursAway(stamp->ToUniversalTime(), now), c.hours) << c.label;
        }
    }
}

// Losing focus and quitting write the stamp in the round-trip form of UTC; while an offer waits the
// stamp stays, so the next offer counts from the same absence; taking it starts a new one.
TEST_F(OfflineRewardTest, TheStampIsKeptWhileAnOfferWaitsAndRenewedOnceItIsTaken) {
    Manager().OnApplicationFocus(false);
    const std::string first = Stamp();
    ASSERT_EQ(first, engine::Clock::UtcNow().ToRoundTripString());
    EXPECT_EQ(first.back(), 'Z');
    clock->Advance(TimeSpan::FromHours(2));
    EXPECT_TRUE(Manager().GetOfflineRewards(false).has_value());
    EXPECT_EQ(Pending(), 1);
    Manager().OnApplicationFocus(false);
    Manager().OnApplicationQuit();
    EXPECT_EQ(Stamp(), first);
    clock->Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(OfflineRewardManager::HoursAway(*DateTime::TryParseRoundTrip(Stamp()), engine::Clock::UtcNow()),
              3);
    OfflineRewardManager::OnRewardTaken();
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(Stamp(), engine::Clock::UtcNow().ToRoundTripString());
    clock->Advance(TimeSpan::FromMinutes(5));
    Manager().OnApplicationQuit();
    EXPECT_EQ(Stamp(), engine::Clock::UtcNow().ToRoundTripString());
}

// Nothing happens in the boot and title scenes, and a focus regained before the start's entry popups
// were built offers nothing.
TEST_F(OfflineRewardTest, NoOfferBeforeTheInGameStart) {
    PlayerPrefs::SetString(OfflineRewardManager::LAST_LOGOUT_TIME_KEY,
                           engine::Clock::UtcNow().AddHours(-3).ToRoundTripString());
    for (SceneName scene : {SceneName::Bootstrap, SceneName::Title}) {
        SceneController::Instance()->SetCurrentSceneName(scene);
        EXPECT_FALSE(Manager().GetOfflineRewards(true).has_value());
        const std::string stamp = Stamp();
        Manager().OnApplicationFocus(false);
        EXPECT_EQ(Stamp(), stamp);
    }
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    InGameInitializer::OneTimeChecked = false;
    EXPECT_FALSE(Manager().GetOfflineRewards(false).has_value());
    EXPECT_TRUE(Manager().GetOfflineRewards(true).has_value());
}

}  // namespace
