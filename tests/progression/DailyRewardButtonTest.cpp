// The daily coin and gem buttons: a claim through the video, and the button's state on every way a
// claim can end.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "DailyFixture.h"
#include "core/data/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "progression/daily/DailyRewardButton.h"
#include "support/TestInput.h"
#include "support/TestTables.h"

namespace {

using namespace daily_test;
using DailyReward::DailyRewardButton;
using DailyReward::DailyRewardKey;

// Presses the daily buttons in the running home scene and checks what a claim leaves behind: the
// player's coins and gems, the saved reward record and whether the button takes taps. EnterHome
// has to come first, because the buttons are looked up by name in the scene. FakeAds plays the
// video's part: a test holds the answer back, presses, answers, then runs a frame before reading
// results. A second fixture spoils the coin amount in the tables, so that the claim ends before
// the video.
class DailyRewardButtonTest : public DailyGameFixture {
protected:
    // Null when the object or its component is missing, so callers assert on the result before
    // using it.
    static DailyRewardButton* Find(const std::string& name) {
        engine::GameObject* go = testing_support::TestInput::FindByName(name);
        return go ? go->GetComponent<DailyRewardButton>() : nullptr;
    }
    // Reads the saved record and not the button, since a button can be resting for its video while
    // the reward is still unspent.
    static bool Gettable(DailyRewardKey key) {
        return Data::StaticData::DailyResetReward().GetOrCreateDailyRewardItem(key).isGetableReward.Value();
    }
    static int Coins() { return Data::StaticData::Player().GetCoin(); }
    static int Gems() { return Data::StaticData::Player().GetGem(); }
};

// Watched to the end, the video pays the day's coins or gems once; the button rests until tomorrow.
TEST_F(DailyRewardButtonTest, AWatchedVideoPaysTheDailyAmountOnce) {
    struct Case {
        const char* button;
        DailyRewardKey key;
        core::AdPlacement placement;
        int coins, gems;
    };
    EnterHome();
    for (const Case& c : {Case{"DailyCoin", DailyRewardKey::DailyCoin, core::AdPlacement::DailyCoin, 300, 0},
                          Case{"DailyGem", DailyRewardKey::DailyGem, core::AdPlacement::DailyGem, 0, 5}}) {
        DailyRewardButton* button = Find(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_TRUE(button->Interactable()) << c.button;
        // Read anew for each case: the coin case has already added 300 coins when the gem case
        // begins.
        const int coins = Coins(), gems = Gems();
        // Without the hold, FakeAds would answer inside ShowAd and the state during the video
        // could not be seen.
        ads.hold = true;
        button->Press();
        EXPECT_FALSE(button->Interactable()) << c.button << ": while the video plays";
        button->Press();  // a second tap meanwhile asks for no second video
        // One in the second case too, as Answer removed the coin video from the list.
        EXPECT_EQ(ads.pending.size(), 1u) << c.button;
        ads.Answer(true);
        engine.RunFrames(1);
        EXPECT_EQ(ads.asked.back(), c.placement) << c.button;
        EXPECT_EQ(Coins(), coins + c.coins) << c.button;
        EXPECT_EQ(Gems(), gems + c.gems) << c.button;
        EXPECT_FALSE(Gettable(c.key)) << c.button;
        EXPECT_FALSE(button->Interactable()) << c.button;
    }
}

// However a claim fails, nothing is paid, the reward stays claimable and the button takes taps again.
TEST_F(DailyRewardButtonTest, EveryFailedClaimLeavesTheButtonClaimable) {
    struct Case {
        const char* label;
        std::function<void(DailyRewardButton&)> arrange;
        std::function<void(FakeAds&)> answer;
        bool videoAsked;
    };
    // For each case, arrange runs before the press and answer after it.
    const Case cases[] = {
        {"refused video", [](DailyRewardButton&) {}, [](FakeAds& a) { a.Answer(false); }, true},
        {"video failed", [](DailyRewardButton&) {},
         [](FakeAds& a) {
             // Copied out before the clear, which destroys the element that front() refers to; the
             // copy still completes the task the button waits on.
             auto source = a.pending.front();
             a.pending.clear();
             source.TrySetException(std::make_exception_ptr(std::runtime_error("no video")));
         },
         true},
        {"no effect start", [](DailyRewardButton& b) { b.customArgs.clear(); }, [](FakeAds&) {}, false},
        {"two effect starts", [](DailyRewardButton& b) { b.customArgs.push_back(b.customArgs.front()); },
         [](FakeAds&) {}, false},
    };
    EnterHome();
    for (const Case& c : cases) {
        DailyRewardButton* button = Find("DailyCoin");
        ASSERT_NE(button, nullptr);
        // All cases press the same button, so its arguments are kept here and put back at the end;
        // otherwise the emptied list would spoil the next case.
        const auto args = button->customArgs;
        c.arrange(*button);
        ads.hold = true;
        // Emptied so that the check below sees only this case's request.
        ads.asked.clear();
        const int coins = Coins();
        button->Press();
        c.answer(ads);
        engine.RunFrames(1);
        EXPECT_EQ(!ads.asked.empty(), c.videoAsked) << c.label;
        EXPECT_EQ(Coins(), coins) << c.label;
        EXPECT_TRUE(Gettable(DailyRewardKey::DailyCoin)) << c.label;
        EXPECT_TRUE(button->Interactable()) << c.label;
        button->customArgs = args;
    }
}

// A daily amount that is not a number is found before any video is shown.
class DailyAmountTest : public DailyGameFixture {
protected:
    // The constructor runs before SetUp, so the bad amount is in place when the fixture starts the
    // table loading.
    DailyAmountTest() { tables.SetCommon("daily_reward_coin", "lots"); }
    testing_support::TestTables tables;
};

// With hold left false, a video asked for would be answered with true at once and noted in asked,
// so the empty list shows that the claim stopped earlier.
TEST_F(DailyAmountTest, AnUnreadableAmountShowsNoVideoAndKeepsTheRewardClaimable) {
    EnterHome();
    engine::GameObject* go = testing_support::TestInput::FindByName("DailyCoin");
    ASSERT_NE(go, nullptr);
    auto* button = go->GetComponent<DailyRewardButton>();
    button->Press();
    engine.RunFrames(1);
    EXPECT_TRUE(ads.asked.empty());
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(Data::StaticData::DailyResetReward()
                    .GetOrCreateDailyRewardItem(DailyRewardKey::DailyCoin)
                    .isGetableReward.Value());
}

}  // namespace
