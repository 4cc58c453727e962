/*
 * Checks what the result popup pays, when it closes the game and what it shows, over the real
 * popup service and a fake ad service. A showing is opened with coins, best, score and a close
 * callback, then claimed plainly, claimed through the video or left with the back key. The outcome
 * is read from the player's coins and from the number of callback calls. Coins carry over between
 * showings, so payments are checked against the amount held before.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "MiniGameFixture.h"
#include "core/data/HighScoreData.h"
#include "core/data/MissionData.h"
#include "core/data/PlayerData.h"
#include "core/localization/Extend.h"
#include "minigames/MiniGamePopup.h"
#include "minigames/MiniGameResultFlow.h"
#include "minigames/MiniGameRewardSetting.h"
#include "minigames/PopupMiniGameReward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/rewards/RewardAdMultiplierArrow.h"
#include "ui/UnablePlaySetting.h"

using namespace engine;

namespace {

class ResultPopupTest : public minigames_test::MiniGameFixture {
public:
    // Opens the result through the popup service and lets its rows and buttons come in.
    PopupMiniGameReward* Open(int coins, int best = 0, int score = 0) {
        // Reset for each showing, so that a test reads 1 for a single close however many popups it
        // opened before.
        closes = 0;
        auto* popup = dynamic_cast<PopupMiniGameReward*>(
            popups->ShowMiniGameReward(MiniGameRewardSetting(coins, best, score, [this] { ++closes; })));
        // With a reward the buttons come in at about 1.0 second, so 1.1 leaves them ready to
        // press.
        engine->RunFor(1.1);
        return popup;
    }
    static int Purse() { return Data::StaticData::Player().GetCoin(); }
    static int Missions() {
        return Data::StaticData::MissionData().DailyMissionData["DailyPlayMinigames"].Count.Value();
    }
    // Asks the whole hierarchy, so a button under a hidden parent counts as hidden, as does a null
    // one.
    static bool Shown(const engine::Button* b) { return b && b->GetGameObject()->ActiveInHierarchy(); }

    int closes = 0;
};

TEST_F(ResultPopupTest, EachCaseOfTheResultPaysWhatItOffersOnceAndClosesTheGame) {
    struct Case {
        const char* name;
        int coins, multiplier;
        bool video, rewarded;
        int paid;
        bool closed;
        const char* buttonKey;
    };
    // The multiple counts only for a rewarded video: 7 coins at 3 pay 21 there, while the plain
    // claim pays 7 and a refused video pays 0 and leaves the popup open.
    const Case cases[] = {
        {"no coins", 0, 2, false, false, 0, true, "confirm"},
        {"plain claim", 7, 3, false, false, 7, true, "reward_get"},
        {"video, rewarded", 7, 3, true, true, 21, true, "reward_get"},
        {"video, refused", 7, 3, true, false, 0, false, "reward_get"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.rewarded = c.rewarded;
        // The day's mission counts up to its goal of 3: each case starts it anew.
        Data::StaticData::MissionData().DailyMissionData["DailyPlayMinigames"].Count.SetValue(0);
        const int purse = Purse(), missions = Missions();
        PopupMiniGameReward* popup = Open(c.coins, 10, 5);
        ASSERT_NE(popup, nullptr);
        // Sets the multiple by hand. No frame runs between this and the claim, so the sweeping
        // arrow has no chance to set another.
        popup->SetRewardAdMultiplier(c.multiplier);
        EXPECT_EQ(Missions(), missions + 1) << "every finished play counts once";
        EXPECT_EQ(popup->RewardTab->ActiveSelf(), c.coins > 0);
        EXPECT_EQ(Shown(popup->AdGetRewardButton.Get()), c.coins > 0);
        EXPECT_EQ(popup->RewardAdMultiplierObj->ActiveSelf(), c.coins > 0);
        EXPECT_EQ(popup->confirmText->GetText(), Localization::Extend::ToLocalize(c.buttonKey));
        if (c.video) {
            popup->OnClickAdGetReward();
            EXPECT_FALSE(popup->IsArrowRunning()) << "the multiplier is fixed once the video is asked for";
            // The video claim takes time to finish, whereas the plain claim below pays within the
            // call.
            engine->RunFor(1.2);
        } else {
            popup->OnClickGetReward();
        }
        engine->RunFrames(1);
        EXPECT_EQ(Purse(), purse + c.paid);
        EXPECT_EQ(closes, c.closed ? 1 : 0);
        EXPECT_EQ(popup->IsShown(), !c.closed);
        if (c.paid > 0) {
            EXPECT_TRUE(log.Contains(LogType::Log, "Added " + std::to_string(c.paid) + " coins"));
        }
        // The fallback claim also closes the popup, so the next case starts with a fresh showing.
        if (!c.closed) {
            EXPECT_TRUE(Shown(popup->GetRewardButton.Get())) << "after a refused video both claims stay";
            EXPECT_TRUE(Shown(popup->AdGetRewardButton.Get()));
            popup->OnClickGetReward();
            EXPECT_EQ(Purse(), purse + c.coins) << "the plain claim still pays";
        }
    }
}

// The gauge's arrow, not a fixed multiple, sets what the video pays: each showing runs the arrow until it
// enters a segment of the wanted multiple and presses the video button there. The arrow keeps its place
// between showings, so a showing may start in the wanted segment already.
TEST_F(ResultPopupTest, TheVideoPaysTheMultipleOfTheSegmentTheArrowWasStoppedIn) {
    ads.rewarded = true;
    // The second 5 covers a start inside the wanted segment: if the arrow still rests there, the
    // loop below runs no frame at all.
    for (const int wanted : {3, 2, 5, 5}) {
        SCOPED_TRACE(wanted);
        const int purse = Purse();
        PopupMiniGameReward* popup = Open(7);
        auto* arrow = popup->GetGameObject()->GetComponentInChildren<RewardAdMultiplierArrow>(true);
        ASSERT_NE(arrow, nullptr) << "the result has no multiplier gauge";
        EXPECT_TRUE(arrow->IsUpdate) << "the arrow sweeps once the buttons are in";
        // The limit of 1200 frames ends the search if the arrow never reaches the segment; the
        // assert after it then reports the failure.
        for (int frame = 0; frame < 1200 && arrow->currentMultiplier != wanted; ++frame) engine->RunFrames(1);
        ASSERT_EQ(arrow->currentMultiplier, wanted);
        EXPECT_EQ(popup->multiplierValueText->GetText(), "x" + std::to_string(wanted));
        EXPECT_EQ(popup->multiplierRewardValueText->GetText(), std::to_string(7 * wanted));

        popup->AdGetRewardButton->onClick().Invoke();
        EXPECT_FALSE(arrow->IsUpdate) << "the arrow stops at the press";
        // Kept from the moment of the press and compared after the wait, to show that the arrow
        // stays put while the claim runs.
        const float stoppedAt = arrow->GetTransform()->Position().x;
        engine->RunFor(1.2);
        engine->RunFrames(1);
        EXPECT_FLOAT_EQ(arrow->GetTransform()->Position().x, stoppedAt);
        EXPECT_EQ(Purse(), purse + 7 * wanted);
        EXPECT_TRUE(log.Contains(LogType::Log, "Added " + std::to_string(7 * wanted) + " coins"));
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(ResultPopupTest, TheButtonsComeAfterTheRowsLaterWhenAReward) {
    struct Case {
        int coins;
        double shownAfter;
    };
    for (const Case c : {Case{0, 0.7}, Case{5, 1.0}}) {
        SCOPED_TRACE(c.coins);
        auto* popup = dynamic_cast<PopupMiniGameReward*>(
            popups->ShowMiniGameReward(MiniGameRewardSetting(c.coins, 0, 0, [] {})));
        // Looks 0.1 seconds before and after the expected time: hidden at 0.6 and shown at 0.8
        // without coins, hidden at 0.9 and shown at 1.1 with them.
        engine->RunFor(c.shownAfter - 0.1);
        EXPECT_FALSE(Shown(popup->GetRewardButton.Get()));
        engine->RunFor(0.2);
        EXPECT_TRUE(Shown(popup->GetRewardButton.Get()));
        popup->OnClickGetReward();
    }
}

TEST_F(ResultPopupTest, TheBackKeyIsRefusedWhileAClaimRunsAndElsewhereClosesWithoutPaying) {
    // Holds the video open until Answer is called, so that the back key can be pressed in the
    // middle of the claim.
    ads.hold = true;
    const int purse = Purse();
    PopupMiniGameReward* popup = Open(7);
    popup->SetRewardAdMultiplier(2);
    popup->OnClickAdGetReward();
    // Pressed straight after the claim starts; the second press comes 1.2 seconds later, when the
    // ad is waiting for its answer.
    BackKey();
    EXPECT_TRUE(popup->IsShown()) << "the back key must not close the popup under its claim";
    EXPECT_EQ(closes, 0);
    engine->RunFor(1.2);
    BackKey();
    EXPECT_TRUE(popup->IsShown()) << "nor while the video plays";
    ads.Answer(true);
    // Lets the waiting claim resume with the answer, pay 7 x 2 = 14 and close the game.
    engine->RunFrames(2);
    EXPECT_EQ(Purse(), purse + 14);
    EXPECT_EQ(closes, 1) << "the game closes once";

    ads.hold = false;
    // Open sets closes back to 0, so the 1 expected below belongs to this showing alone.
    popup = Open(7);
    BackKey();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Purse(), purse + 14) << "the back key credits nothing";
    EXPECT_EQ(closes, 1) << "and still closes the game, once";
}

TEST_F(ResultPopupTest, TheThirdShowingPaysOncePerTap) {
    const int purse = Purse();
    for (int showing = 1; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        PopupMiniGameReward* popup = Open(5);
        // Goes through the button's own event rather than the handler: if showings piled up
        // listeners, one tap would pay more than once, and the third total would pass 15.
        popup->GetRewardButton->onClick().Invoke();
        EXPECT_EQ(Purse(), purse + 5 * showing);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(ResultPopupTest, ASettingOfAnotherKindIsRefusedAndChangesNothing) {
    // The claim is made first, so the popup holds known values, 9 coins and a counted mission,
    // when the wrong setting arrives.
    PopupMiniGameReward* popup = Open(9, 3, 4);
    popup->OnClickGetReward();
    const int missions = Missions();
    try {
        popup->Setup(UnablePlaySetting([] {}));
        FAIL() << "no argument error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "Invalid setting type provided to Setup method. Expected MiniGameRewardSetting."),
                  std::string::npos);
    }
    // The old values must survive, which needs the kind to be checked before anything is stored or
    // the play is counted.
    EXPECT_EQ(popup->RewardAmount(), 9);
    EXPECT_EQ(popup->rewardValueText->GetText(), "9");
    EXPECT_EQ(Missions(), missions);
}

TEST_F(ResultPopupTest, TheBestScoreShownIncludesThisPlay) {
    struct Case {
        int stored, score, best;
    };
    for (const Case c : {Case{50, 30, 50}, Case{50, 80, 80}, Case{0, 20, 20}}) {
        SCOPED_TRACE(c.score);
        // Records are cleared for each case, so a stored 0 stands for a game with no record yet.
        Data::StaticData::HighScore().highScores.clear();
        if (c.stored) Data::StaticData::HighScore().UpdateHighScore("pairing_cards_game", c.stored);
        // A bare game popup stands for the card pairs game.
        auto* go = engine::GameObject::Create("Game", popups->LayerParent(PopupManager::Layer::Layer1));
        go->SetActive(false);
        auto* game = go->AddComponent<MiniGamePopup>();
        game->Show();
        // The record takes this score before the best is shown: 80 over a stored 50 shows 80,
        // while 30 leaves the 50 in place.
        MiniGameResultFlow::ShowResult(*game, "pairing_cards_game", c.score);
        auto* popup = popups->FindPopup<PopupMiniGameReward>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->highScoreText->GetText(), std::to_string(c.best));
        EXPECT_EQ(popup->totalScoreText->GetText(), std::to_string(c.score));
        EXPECT_EQ(Data::StaticData::HighScore().GetHighScore("pairing_cards_game"), c.best);
        engine->RunFor(1.0);
        popup->OnClickGetReward();
        EXPECT_FALSE(game->IsShown()) << "the result closes the game without its question";
    }
}

}  // namespace
