/*
 * Plays the level-up popup from the gain of experience to the payout, with a video service whose
 * answer the test gives by hand. Experience raises the player's level, the popup offers the lowest
 * unpaid one, and its two buttons claim it once or, after a watched video, twice. Cases run in a
 * loop, and those about claiming start from a wiped save and compare the player's wealth, the
 * level shown and the lowest pending level. A restart has to be followed by StartLayers before
 * popups can appear again. The last test covers the list of levels instead, with its portrait and
 * gauge.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelRewardsFixture.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/services/IAds.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/InGameInitializer.h"
#include "progression/Register.h"
#include "progression/rewards/PopupLevelUpEvent.h"
#include "progression/rewards/PopupPlayerLevel.h"
#include "support/TestInput.h"
#include "support/UISoundLog.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// Rewarded videos answered by the test.
struct FakeAds : core::IAds {
    std::vector<core::AdPlacement> shown;
    std::optional<engine::TaskCompletionSource<bool>> pending;
    // The task stays open until Answer. emplace replaces a source that is still waiting, so the
    // popup must not ask again while a video runs; a second entry in shown would give that away.
    engine::Task<bool> ShowAd(core::AdPlacement placement) override {
        shown.push_back(placement);
        pending.emplace();
        return pending->GetTask();
    }
    void SetAutoBannerControlEnabled(bool) override {}
    void Answer(bool watched) {
        // Needs a pending video. The source is moved out and pending cleared before the result is
        // set: if the waiting code runs at once and asks for another video, the reset must not
        // wipe its new source.
        auto source = std::move(*pending);
        pending.reset();
        source.TrySetResult(watched);
    }
};

// The level records with the popup service, the main UI following the player's level-ups, this layer's
// popups and a video the test answers.
class LevelUpPopupTest : public rewards_test::LevelRewardsFixture {
protected:
    void SetUp() override {
        rewards_test::LevelRewardsFixture::SetUp();
        StartLayers();
    }
    // What a start of the game registers and starts before play.
    void StartLayers() {
        progression::Register();
        core::Services::Register<core::IAds>(&ads);
        GameManager::Instance();
        UIManager::Instance()->Init();
        engine->RunFrames(1);
    }
    // Quits, starts the game again and runs its first start of play's entry popups.
    void RestartToPlay() {
        Restart();
        StartLayers();
        // Opens the entry popups one after another without the relay; one of them offers a level
        // still pending from before the restart.
        for (const auto& [name, open] : InGameInitializer::EntryPopups()) open();
        engine->RunFrames(1);
    }
    static Data::PlayerData& Player() { return Data::StaticData::Player(); }
    static PopupLevelUpEvent* Shown() {
        auto* m = PopupManager::Instance();
        return m ? m->FindPopup<PopupLevelUpEvent>() : nullptr;
    }
    // Sends a tap to the item's centre rather than calling its handler, so a blocker over the
    // button stops it as it would a player.
    void Tap(UIItem* item) {
        testing_support::TestInput input(*engine);
        input.Tap(testing_support::TestInput::CenterOf(item->GetGameObject()));
        engine->RunFrames(1);
    }
    // Runs one step, a verb with an optional number: "exp 30" adds 30, while "get" has none and
    // leaves n at 0. A failed ASSERT leaves only this method, so the case goes on with its next
    // step.
    void Do(const std::string& step) {
        std::istringstream in(step);
        std::string verb;
        int n = 0;
        in >> verb >> n;
        if (verb == "exp") {
            Player().AddExp(n);
        } else if (verb == "get" || verb == "double") {
            PopupLevelUpEvent* popup = Shown();
            ASSERT_NE(popup, nullptr) << step;
            Tap(verb == "get" ? popup->getButton.Get() : popup->getDoubleButton.Get());
        } else if (verb == "watch" || verb == "refuse") {
            ASSERT_TRUE(ads.pending.has_value()) << step;
            ads.Answer(verb == "watch");
        } else if (verb == "back") {
            engine->PressBackKey();
        } else if (verb == "clear") {
            PopupManager::Instance()->CloseAll();
        } else if (verb == "restart") {
            RestartToPlay();
        } else {
            FAIL() << "unknown step " << step;
        }
        // Gives the popup time to open, close or move on to the next level before the following
        // step looks for it.
        engine->RunFrames(2);
    }

    FakeAds ads;
};

TEST_F(LevelUpPopupTest, EveryLevelReachedPaysOnceWhateverClosesThePopup) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        int coins, gems, apples;
        int shownLevel;  // 0: closed
        int pending;
    };
    // A new game has 2000 coins and 60 gems. "exp 30" covers the 10 and 20 needed for levels 2 and
    // 3; one get pays level 2's 100 coins and 5 gems, giving 2100 and 65, and shows 3. Doubling
    // level 3 then adds 2 x 50 coins and 2 x 2 apples: 2200, 65, 4. Doubling level 2 from the
    // start gives 2200 and 70.
    const Case cases[] = {
        {"two levels at once: the second follows the first in place", {"exp 30", "get"}, 2100, 65, 0, 3, 3},
        {"two levels at once, both taken", {"exp 30", "get", "get"}, 2150, 65, 2, 0, 0},
        {"a level reached while it is open waits its turn", {"exp 10", "exp 20"}, 2000, 60, 0, 2, 2},
        {"back key: nothing paid, the level stays pending", {"exp 10", "back"}, 2000, 60, 0, 0, 2},
        {"back key, then a restart offers it again", {"exp 30", "get", "back", "restart"}, 2100, 65, 0, 3, 3},
        {"... and the double by video pays it twice",
         {"exp 30", "get", "back", "restart", "double", "watch"},
         2200,
         65,
         4,
         0,
         0},
        {"get and back wait for the video's answer", {"exp 10", "double", "get", "back"}, 2000, 60, 0, 2, 2},
        {"... which pays the level captured at the press",
         {"exp 10", "double", "get", "back", "watch"},
         2200,
         70,
         0,
         0,
         0},
        {"a refused video leaves it open to take once",
         {"exp 10", "double", "refuse", "get"},
         2100,
         65,
         0,
         0,
         0},
        {"the same level twice pays once", {"exp 10", "get", "exp 0"}, 2100, 65, 0, 0, 0},
        {"popups cleared by an evolution: pending, offered at the next level-up",
         {"exp 10", "clear", "exp 20"},
         2000,
         60,
         0,
         2,
         2},
        {"popups cleared while the video plays: the watched video still pays",
         {"exp 10", "double", "clear", "watch"},
         2200,
         70,
         0,
         0,
         0},
        {"a level without rewards is shown and taken", {"exp 60", "get", "get", "get"}, 2150, 65, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // A new game for each case.
        SaveNLoadManager::ResetAllLocalData();
        Restart();
        CompleteTutorial();
        StartLayers();
        for (const auto& step : c.steps) Do(step);
        EXPECT_EQ(Player().GetCoin(), c.coins);
        EXPECT_EQ(Player().GetGem(), c.gems);
        EXPECT_EQ(Data::StaticData::Food().GetCount("food_apple"), c.apples);
        PopupLevelUpEvent* popup = Shown();
        EXPECT_EQ(popup ? popup->Level() : 0, c.shownLevel);
        EXPECT_EQ(Player().LowestPendingLevel(), c.pending);
        // Refused after the checks, so a video the steps left open pays nothing and the next case
        // starts with none pending.
        if (ads.pending) ads.Answer(false);
    }
}

// Under the touch blocker (the toilet's flush, a drag) the popup's buttons could not be tapped: the offer
// waits for the blocker to lift, then the popup opens and takes taps. A scene change ends the wait with
// the levels still pending.
TEST_F(LevelUpPopupTest, ALevelUpUnderTheTouchBlockerOpensOnlyOnceItLifts) {
    struct Case {
        const char* what;
        bool timed;       // a timed block, else one lifted by hand
        bool blockAfter;  // the block comes up in the same step, just after the level-up
        int exp;          // gained under the blocker
        bool leaveScene;  // the island is entered before the blocker lifts
        int shownLevel;   // offered once it lifts; 0: none
        int coins;        // after tapping Get when offered
    };
    const Case cases[] = {
        {"a timed block", true, false, 10, false, 2, 2100},
        {"a block lifted by hand", false, false, 10, false, 2, 2100},
        {"a block raised just after the level-up, as the flush does", true, true, 10, false, 2, 2100},
        {"two levels under the block: the lowest first", true, false, 30, false, 2, 2100},
        {"the scene changed meanwhile", false, false, 10, true, 0, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveNLoadManager::ResetAllLocalData();
        Restart();
        CompleteTutorial();
        StartLayers();
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        UIManager* ui = UIManager::Instance();
        auto block = [&] {
            if (c.timed)
                ui->BlockScreenTouchForDuration(1.f);
            else
                ui->BlockScreenTouch(true);
        };
        if (!c.blockAfter) block();
        Player().AddExp(c.exp);
        // No frame runs between the gain and this block, so a popup opened straight from the
        // level-up would show and fail the check below.
        if (c.blockAfter) block();
        // 0.8 s lies inside the 1 s timed block; the later 0.4 s brings the total to 1.2 s, past
        // its end.
        engine->RunFor(0.8);
        EXPECT_EQ(Shown(), nullptr) << "no popup under the blocker";
        EXPECT_EQ(Player().LowestPendingLevel(), 2);
        if (c.leaveScene) {
            // The trip is played by the name and the event, with no scene loaded. The name is
            // Ingame again before the blocker lifts, so a wait that merely compared names at the
            // end would still open the popup; it has to stop at the event.
            SceneController::Instance()->SetCurrentSceneName(SceneName::CollectiblesLand);
            SceneController::onSceneChanged.Invoke(SceneName::CollectiblesLand);
            SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        }
        if (!c.timed) ui->BlockScreenTouch(false);
        engine->RunFor(0.4);
        ASSERT_FALSE(ui->IsBlockScreen());
        PopupLevelUpEvent* popup = Shown();
        EXPECT_EQ(popup ? popup->Level() : 0, c.shownLevel);
        if (popup) Tap(popup->getButton.Get());
        EXPECT_EQ(Player().GetCoin(), c.coins) << "the popup takes taps once the blocker is gone";
        // With 30 gained, Get takes level 2 and leaves 3. With 10, Get leaves nothing, and without
        // an offer level 2 stays.
        EXPECT_EQ(Player().LowestPendingLevel(), c.exp >= 30 ? 3 : c.shownLevel ? 0 : 2);
        PopupManager::Instance()->CloseAll();
    }
}

TEST_F(LevelUpPopupTest, ShowsTheLevelsRewardsInTextOrderWithTheLevelUpSound) {
    auto quantities = [] {
        std::vector<std::string> q;
        for (const auto& row : Shown()->RewardRows()) q.push_back(row->GetText("quantity")->GetText());
        return q;
    };
    testing_support::UISoundLog sounds;
    Player().AddExp(30);
    engine->RunFrames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->levelInfo->GetText("level")->GetText(), "2");
    EXPECT_EQ(quantities(), (std::vector<std::string>{"100", "5"}));
    EXPECT_EQ(sounds.Sounds(), std::vector<std::string>{"sound LevelUp"});
    Do("get");
    EXPECT_EQ(Shown()->levelInfo->GetText("level")->GetText(), "3");
    EXPECT_EQ(quantities(), (std::vector<std::string>{"2", "50"}));
    // The log keeps growing: the click, a coin and a gem sound for level 2's two rewards, then the
    // popup's own sound again for level 3.
    EXPECT_EQ(sounds.Sounds(), (std::vector<std::string>{"sound LevelUp", "sound ButtonClick", "sound Coin",
                                                         "sound Gem", "sound LevelUp"}));
    Do("double");
    EXPECT_EQ(ads.shown, std::vector<core::AdPlacement>{core::AdPlacement::LevelUpDoubleReward});
    // A second press while the video runs asks for no second video.
    Do("double");
    EXPECT_EQ(ads.shown.size(), 1u);
    ads.Answer(false);
}

TEST_F(LevelUpPopupTest, ThePlayerLevelListPutsThePortraitOnThePresentLevelsRowAndFillsTheGauge) {
    struct Case {
        int level, exp;
        int row;
        float fill;
    };
    // The row is level - 1, held at 5 for the sixth and last record. The fill is exp over needExp:
    // 15 / 30 = 0.5 at level 3 and 50 / 50 = 1 at level 5.
    const Case cases[] = {
        {1, 0, 0, 0.f},
        {3, 15, 2, 0.5f},
        {5, 50, 4, 1.f},
        // Nothing more needed: full, not a division by zero.
        {6, 0, 5, 1.f},
        // Past the list's last row: the last row.
        {9, 0, 5, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Settled first, so the jump in level leaves nothing pending for the level-up popup to
        // offer. Setting the values directly, not through AddExp, allows 50 of 50 without a
        // level-up and a level 9 the table lacks.
        Player().settledLevel = c.level;
        Player().level.SetValue(c.level);
        Player().exp.SetValue(c.exp);
        PopupManager::Instance()->ShowPlayerLevel();
        engine->RunFrames(2);
        auto* popup = PopupManager::Instance()->FindPopup<PopupPlayerLevel>();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->Items().size(), 6u);
        EXPECT_EQ(popup->character->GetGameObject()->Parent(), popup->Items()[c.row]->GetGameObject());
        // The number is the real level, 9 included, even where the portrait is held at the last
        // row.
        EXPECT_EQ(popup->levelInfo->GetText("level")->GetText(), std::to_string(c.level));
        EXPECT_FLOAT_EQ(popup->levelInfo->GetImage("gauge")->FillAmount(), c.fill);
        popup->Hide();
    }
}

}  // namespace
