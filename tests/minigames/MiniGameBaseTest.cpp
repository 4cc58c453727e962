/*
 * Tests the parts that mini games share: the timer, the heart row, the ready-go signs, the exit
 * question and the coin counter. A small TestGame puts them together on the real popup base; its
 * BeginPlay fills everything and starts the clock only when the ready-go ends. The fixture builds
 * a new game for each test, and Open shows it and begins a play. Engine time is run by hand, so
 * the checks sit at known moments, with tolerances where a frame's length matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "core/data/PlayerData.h"
#include "minigames/Heart.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGameLook.h"
#include "minigames/MiniGamePopup.h"
#include "minigames/ReadyGoSystem.h"
#include "minigames/TimerSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupLook.h"
#include "ui/PopupYesNo.h"
#include "ui/UIItem.h"

using namespace engine;

namespace {

// A game on the shared base with three hearts, a 10 s timer and the ready-go signs.
class TestGame : public MiniGamePopup {
public:
    engine::Ref<HeartSystem> hearts;
    engine::Ref<TimerSystem> timer;
    engine::Ref<ReadyGoSystem> readyGo;
    // Counts the ready-go sequences that ran to their end, which shows whether one from an earlier
    // play came through.
    int ends = 0;

    // Builds the game under the given parent and leaves it inactive until a test shows it. The
    // parent's tree owns the object, so the returned pointer is not to be deleted.
    static TestGame* Build(GameObject* parent) {
        auto* root = PopupLook::Node("TestGame", parent);
        PopupLook::Stretch(root->GetComponent<RectTransform>());
        root->SetActive(false);
        auto* game = root->AddComponent<TestGame>();
        MiniGameLook::Header(game, root, -150, true);
        game->WireCloseButton();
        game->hearts.Reset(MiniGameLook::HeartRow(root, {0, 600}, 3));
        // Ten seconds is the full time that the expected values in the tests below are counted
        // from.
        game->timer.Reset(MiniGameLook::TimerBar(root, {0, 500}, 760, 10.f));
        game->readyGo.Reset(MiniGameLook::ReadyGo(root, {0, 0}));
        game->CreateCounters(true);
        return game;
    }
    // A play: full hearts, full time, the ready-go and then the clock.
    void BeginPlay() {
        // Everything is reset before the signs start, and the clock waits for their end at 2.5 s.
        // Three seconds after Open it has thus run for about half a second and shows about 9.5.
        SetCoin(0);
        hearts->InitHeart();
        timer->ResetTimer();
        // The end may come after the game object is gone, so the callback holds a Ref and does
        // nothing when it is empty, where a raw this would dangle.
        Ref<TestGame> self(this);
        readyGo->StartAnimate([self] {
            if (!self) return;
            ++self->ends;
            self->timer->StartTimer();
        });
    }
    using MiniGamePopup::CreateCounters;
};

class MiniGameBaseTest : public minigames_test::MiniGameFixture {
public:
    void SetUp() override {
        MiniGameFixture::SetUp();
        // The base SetUp must run first, because it provides the popups whose layer is used as the
        // parent.
        game = TestGame::Build(popups->LayerParent(PopupManager::Layer::Layer1));
    }
    void Open() {
        game->Show();
        game->BeginPlay();
    }
    PopupYesNo* Question() { return popups->YesNoInstance(); }
    // The question may not have been created yet, so null counts as not shown.
    bool QuestionShown() { return Question() && Question()->GetGameObject()->ActiveInHierarchy(); }

    TestGame* game = nullptr;
};

// ---- the timer ----

TEST(TimerSystemText, ShowsWholeSecondsRoundedUpAndTurnsRedInTheLastFortyPercent) {
    struct Case {
        float seconds;
        const char* text;
        bool red;
    };
    // The values lie on both sides of each edge: 9.01 rounds up to 0:10 while 9 stays 0:09, and 4
    // of 10 s is exactly 40 percent and already red while 4.01 is not. Below zero the text stays
    // at 0:00, and 75 is split into a minute and 15 seconds.
    const Case cases[] = {
        {10.f, "0:10", false},  {9.01f, "0:10", false}, {9.f, "0:09", false},
        {4.01f, "0:05", false}, {4.f, "0:04", true},    {0.01f, "0:01", true},
        {0.f, "0:00", true},    {75.f, "1:15", false},  {-2.f, "0:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimerSystem::FormatTime(c.seconds), c.text);
        EXPECT_EQ(TimerSystem::IsWarning(c.seconds, 10.f), c.red);
    }
}

TEST_F(MiniGameBaseTest, TheTimerCountsInGameTimeEndsAtZeroOnceAndResumesAfterAStop) {
    TimerSystem* timer = game->timer.Get();
    int timeouts = 0;
    // Counted rather than flagged, so that a second call after the end would be noticed.
    timer->SetOnTimeOutAction([&] { ++timeouts; });
    game->Show();
    // Started directly, without BeginPlay, so no ready-go delays the clock: 3 s later 7 of the 10
    // are left.
    timer->StartTimer();
    EXPECT_TRUE(Played("TickingClock"));
    engine->RunFor(3.0);
    EXPECT_NEAR(timer->GetTime(), 7.f, 0.05f);
    timer->StopTimer();
    engine->RunFor(2.0);
    EXPECT_NEAR(timer->GetTime(), 7.f, 0.05f) << "a stopped timer stands still";
    timer->StartTimer();
    // The engine still runs its frames, but game time stands still, so the timer must hold
    // although it was started again.
    Time::SetTimeScale(0.f);
    engine->RunFor(2.0);
    EXPECT_NEAR(timer->GetTime(), 7.f, 0.05f) << "the exit question's time scale 0 holds the clock";
    Time::SetTimeScale(1.f);
    // Seven seconds are left, so 7.5 passes the end by half a second. The time must then be
    // exactly 0 and not about -0.5.
    engine->RunFor(7.5);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(timer->GetTime(), 0.f);
    auto* text = game->GetGameObject()->Find("TimerSystem/TimeText/Text")->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "0:00");
    // A further second at zero must not call the action again.
    engine->RunFor(1.0);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(MiniGameBaseTest, TheTimerAndTheHeartRowRefuseWhatCouldNeverPlay) {
    TimerSystem* timer = game->timer.Get();
    // NaN is in the list because each ordered comparison with it is false, so a plain test for
    // zero or less would let it pass.
    for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(timer->SetTime(bad), std::invalid_argument);
        // The check for a bad value has to come before the assignment, or the old 10 s would be
        // lost.
        EXPECT_EQ(timer->GetMaxTime(), 10.f) << "a refused time changes nothing";
    }
    // A row of its own keeps the game's hearts out of this. Both an empty list and a list holding
    // a null heart must be refused.
    auto* row = GameObject::Create("Row");
    auto* hearts = row->AddComponent<HeartSystem>();
    EXPECT_THROW(hearts->SetHearts({}), std::invalid_argument);
    EXPECT_THROW(hearts->SetHearts({nullptr}), std::invalid_argument);
}

// ---- the hearts ----

TEST_F(MiniGameBaseTest, HeartsAreLostFromTheEndOfTheRowAndTheLastRunsItsActionOnce) {
    HeartSystem* hearts = game->hearts.Get();
    int lost = 0;
    // Set before the row is filled; the count shows that the action runs at the third loss and not
    // again.
    hearts->SetOnAllHeartsLostAction([&] { ++lost; });
    hearts->InitHeart();
    struct Step {
        bool returns;
        int left, lostCalls;
        std::vector<bool> full;
    };
    // DecreaseHeart returns whether a heart is left, so the third call already gives false. The
    // fourth finds the row empty: the count stays 0 instead of going negative, and the action is
    // not run again.
    const Step steps[] = {
        {true, 2, 0, {true, true, false}},
        {true, 1, 0, {true, false, false}},
        {false, 0, 1, {false, false, false}},
        {false, 0, 1, {false, false, false}},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        EXPECT_EQ(hearts->DecreaseHeart(), s.returns);
        EXPECT_EQ(hearts->GetHeartCount(), s.left);
        EXPECT_EQ(lost, s.lostCalls);
        // The order matters as well as the number: after one loss the first two hearts are full
        // and the third is empty.
        for (size_t i = 0; i < s.full.size(); ++i) EXPECT_EQ(hearts->Hearts()[i]->IsFull(), s.full[i]) << i;
    }
    // Filling again must work from an empty row, as the next play does after a lost one.
    hearts->InitHeart();
    EXPECT_EQ(hearts->GetHeartCount(), 3);
    for (const auto& heart : hearts->Hearts()) EXPECT_TRUE(heart->IsFull());
}

// ---- ready, go ----

TEST_F(MiniGameBaseTest, ReadyGoPlaysItsSoundAtAThirdOfASecondAndEndsAfterTwoAndAHalf) {
    game->Show();
    int ends = 0;
    game->readyGo->StartAnimate([&] { ++ends; });
    GameObject* ready = game->readyGo->readyObj.Get();
    GameObject* go = game->readyGo->goObj.Get();
    struct Check {
        double at;
        bool sound, readyOn, goOn;
        int ends;
    };
    // The moments lie on either side of each change: the sound between 0.25 and 0.4, the swap of
    // the signs between 1.3 and 1.55, the end between 2.4 and 2.6.
    const Check checks[] = {
        {0.25, false, false, false, 0}, {0.4, true, true, false, 0}, {1.3, true, true, false, 0},
        {1.55, true, false, true, 0},   {2.4, true, false, true, 0}, {2.6, true, false, false, 1},
    };
    double now = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // The times in the table are counted from the start, so only the difference is run: from
        // 0.25 to 0.4 that is 0.15 s.
        engine->RunFor(c.at - now);
        now = c.at;
        EXPECT_EQ(Played("MiniGameStart"), c.sound);
        EXPECT_EQ(ready->ActiveSelf(), c.readyOn);
        EXPECT_EQ(go->ActiveSelf(), c.goOn);
        EXPECT_EQ(ends, c.ends);
    }
}

TEST_F(MiniGameBaseTest, LeavingAGameEndsItsReadyGoSoTheOldEndNeverReachesTheNextPlay) {
    Open();
    // One second in, the sequence is still 1.5 s from its end when the game is hidden.
    engine->RunFor(1.0);
    // Hidden by the result popup's way, or by the question's yes: the old sequence must not go on.
    game->ForcedHide();
    // Longer than what was left of it, so an end that ignored the hiding would have been counted
    // by now.
    engine->RunFor(3.0);
    EXPECT_EQ(game->ends, 0) << "a hidden game's ready-go must not end";
    Open();
    engine->RunFor(1.2);
    EXPECT_EQ(game->ends, 0) << "the earlier showing's sequence must not end into this one";
    // Brings the second play to 2.7 s, past its own end at 2.5. An old sequence that had only been
    // held would have ended at 1.5 s and made the count 2.
    engine->RunFor(1.5);
    EXPECT_EQ(game->ends, 1);
    EXPECT_TRUE(game->timer->IsRunning());
}

// ---- the exit question ----

TEST_F(MiniGameBaseTest, EveryWayOfClosingTheQuestionButYesResumesWithEverythingKept) {
    struct Way {
        const char* name;
        std::function<void(MiniGameBaseTest&)> close;
    };
    // Each entry closes the question in its own way, and the loop below expects the same outcome
    // from all of them.
    const Way ways[] = {
        {"no", [](MiniGameBaseTest& t) { t.Question()->OnClickNo(); }},
        {"dim", [](MiniGameBaseTest& t) { t.Question()->OnClickDim(); }},
        {"close button", [](MiniGameBaseTest& t) { t.Question()->CloseButton->onClick().Invoke(); }},
        {"back key", [](MiniGameBaseTest& t) { t.BackKey(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open();
        // Past the ready-go, so the clock is running and has something to lose when the question
        // holds it.
        engine->RunFor(3.0);
        game->AddCoins(1);
        game->AddCoins(1);
        game->hearts->DecreaseHeart();
        // Taken with two coins won and one heart lost, so that a restart in place of a resume
        // would show in each of the values checked below.
        const float timeLeft = game->timer->GetTime();
        // The back key on a running game asks instead of closing it.
        BackKey();
        engine->RunFrames(1);
        ASSERT_TRUE(QuestionShown());
        EXPECT_EQ(Time::timeScale(), 0.f);
        engine->RunFor(2.0);
        // The tolerance is very tight because no game time at all may pass here. The later check
        // allows 0.05 for the two frames run after the question closes.
        EXPECT_NEAR(game->timer->GetTime(), timeLeft, 1e-4f) << "the question holds the game";
        way.close(*this);
        engine->RunFrames(2);
        EXPECT_FALSE(QuestionShown());
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_TRUE(game->IsShown());
        EXPECT_EQ(game->Coin(), 2);
        EXPECT_EQ(game->hearts->GetHeartCount(), 2);
        EXPECT_NEAR(game->timer->GetTime(), timeLeft, 0.05f);
        // Equal values alone would also fit a clock that never started again, so a second more has
        // to take at least half a second off it.
        engine->RunFor(1.0);
        EXPECT_LT(game->timer->GetTime(), timeLeft - 0.5f) << "the clock goes on after the question";
        // Hides the game without asking, so that the next way starts from a new play.
        game->ForcedHide();
    }
}

// The coins won in a play are apart from the player's purse, and leaving by yes must drop them.
TEST_F(MiniGameBaseTest, YesLeavesTheGameWithoutCreditingItsCoins) {
    const int purse = Data::StaticData::Player().GetCoin();
    Open();
    engine->RunFor(3.0);
    game->AddCoins(10);
    // The close button has to ask as the back key does, so the question is expected before
    // anything closes.
    game->closeButton->GetComponent<Button>()->onClick().Invoke();
    engine->RunFrames(2);
    ASSERT_TRUE(QuestionShown());
    Question()->OnClickYes();
    engine->RunFrames(2);
    EXPECT_FALSE(game->IsShown());
    EXPECT_FALSE(QuestionShown());
    // The question had set the time scale to 0; leaving the game must set it back, or the home
    // would stand still.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), purse);
    EXPECT_FALSE(popups->IsPlayingMiniGame);
    // Leaving has to stop the clock too, or it could run out in a game that is no longer shown.
    EXPECT_FALSE(game->timer->IsRunning());
}

// ---- coins ----

TEST_F(MiniGameBaseTest, OneCoinCountsQuietlyAndMoreFlyWithTheCoinSound) {
    Open();
    game->AddCoins(1);
    EXPECT_FALSE(Played("Coin"));
    EXPECT_EQ(game->Coin(), 1);
    // Ten coins make one sound, not ten, and the value is 11 at once, without waiting for them to
    // fly.
    game->AddCoins(10);
    EXPECT_EQ(PlayedCount("Coin"), 1);
    EXPECT_EQ(game->Coin(), 11);
}

// The text follows the value with a delay, so a number left from the last play could show for some
// frames of the next.
TEST_F(MiniGameBaseTest, ANewPlayCountsItsCoinTextUpFromZeroNotDownFromTheLastPlay) {
    Open();
    game->SetCoin(57);
    // Gives the text the time to count up to 57, the number that must not come back.
    engine->RunFor(1.0);
    EXPECT_EQ(game->coinValueText->GetText(), "57");
    game->ForcedHide();
    Open();
    // Read before a frame has run, so the reset must set the text at once and not count it down.
    EXPECT_EQ(game->coinValueText->GetText(), "0");
    game->AddCoins(1);
    std::vector<int> shown;
    // The text is read on each of 40 frames because a wrong start would show only in passing:
    // counting down from 57 would give values other than 0 and 1, though the last might still be
    // right.
    for (int i = 0; i < 40; ++i) {
        engine->RunFrames(1);
        shown.push_back(std::stoi(game->coinValueText->GetText()));
    }
    for (int v : shown) EXPECT_TRUE(v == 0 || v == 1) << v;
    EXPECT_EQ(shown.back(), 1);
}

}  // namespace
