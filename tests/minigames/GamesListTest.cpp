/*
 * Follows the ways into the mini games: a direct show call, the bubble's openers and the buttons
 * of the games list. A request first meets the pet's Sleepy value and leads either to the game or
 * to the popup that refuses it, where a gem or a video restores the value and opens the game that
 * was asked for. Two games also have a waiting interval, measured against the last play time. The
 * tests read the outcome from which popups can be found, the toast, the ad counts and the scene
 * controller. Player data, care values and the clock are shared state, so a test sets what it
 * depends on before it opens anything.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "core/boot/SceneController.h"
#include "core/data/CareType.h"
#include "core/data/CharacterData.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/localization/Extend.h"
#include "minigames/AvoidPoopsGameController.h"
#include "minigames/CardGameController.h"
#include "minigames/PopupMiniGames.h"
#include "minigames/PopupUnablePlay.h"
#include "minigames/island/CollectiblesLandInitParam.h"
#include "minigames/cookietower/CookieTowerGameController.h"
#include "minigames/football/FootballGameController.h"
#include "minigames/matching/MatchingGameController.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/CareValues.h"
#include "ui/CountdownText.h"
#include "ui/MiniGameBubble.h"
#include "ui/Toast.h"
#include "ui/UIItem.h"

using namespace engine;

namespace {

class GamesListTest : public minigames_test::MiniGameFixture {
public:
    PopupUnablePlay* Unable() { return FindShown<PopupUnablePlay>(); }
    CardGameController* Cards() { return FindShown<CardGameController>(); }
    PopupMiniGames* List() { return FindShown<PopupMiniGames>(); }
    // Gives null when the popup manager finds no popup of the type, which the tests read as
    // closed.
    template <class T>
    T* FindShown() {
        return popups->FindPopup<T>();
    }
    // Empty unless a toast is active in the hierarchy and has a text, so a hidden toast left from
    // an earlier step can't satisfy an expectation.
    std::string ToastText() {
        Toast* toast = popups->CurrentToast();
        return toast && toast->GetGameObject()->ActiveInHierarchy() && toast->textMessage
                   ? toast->textMessage->GetText()
                   : "";
    }
    // Expected texts go through the same localization as the shown ones, so the checks don't
    // depend on the language.
    static std::string Text(const char* key) { return Localization::Extend::ToLocalize(key); }
    // Reaches an exact balance by adding the difference: from 5 gems, Gems(1) adds -4.
    void Gems(int gems) {
        auto& player = Data::StaticData::Player();
        player.AddGem(gems - player.GetGem());
    }
    // Every popup closed; a game leaves without its question.
    void CloseEverything() {
        if (CardGameController* cards = Cards()) cards->ForcedHide();
        popups->CloseAll();
        // Gives closing work that waits for a frame its turn before the next case looks for
        // popups.
        engine->RunFrames(1);
    }
    static int Sleepy() { return Data::StaticData::Character().CareData.GetCareValue(CareType::Sleepy); }
};

TEST_F(GamesListTest, ThePopupGamesOpenFromSleepyFiftyAndATiredPetGetsTheUnablePopup) {
    struct Case {
        int sleepy;
        bool opens;
    };
    // 50 and 49 are the two sides of the limit, 100 and 0 the ends of the scale. Both popups are
    // checked in each case, so a game opened together with the refusal would fail as well.
    for (const Case c : {Case{50, true}, Case{49, false}, Case{100, true}, Case{0, false}}) {
        SCOPED_TRACE(c.sleepy);
        testing_support::SetCare(CareType::Sleepy, c.sleepy);
        popups->ShowPairingCards();
        EXPECT_EQ(Cards() != nullptr, c.opens);
        EXPECT_EQ(Unable() != nullptr, !c.opens);
        CloseEverything();
    }
}

TEST_F(GamesListTest, TheGemSkipNeedsOneGemWakesThePetAndOpensTheRefusedGame) {
    struct Case {
        int gems;
        bool skips;
        int gemsAfter;
    };
    // One gem is the whole price: 1 leaves 0 and 3 leaves 2. With none the skip is refused, and
    // then neither the balance nor the Sleepy value of 20 may change.
    for (const Case c : {Case{1, true, 0}, Case{0, false, 0}, Case{3, true, 2}}) {
        SCOPED_TRACE(c.gems);
        Gems(c.gems);
        testing_support::SetCare(CareType::Sleepy, 20);
        popups->ShowPairingCards();
        ASSERT_NE(Unable(), nullptr);
        Unable()->OnClickGemSkipSleepTime();
        EXPECT_EQ(Data::StaticData::Player().GetGem(), c.gemsAfter);
        EXPECT_EQ(Sleepy(), c.skips ? 100 : 20);
        EXPECT_EQ(Cards() != nullptr, c.skips) << "the game opens without a second question";
        EXPECT_EQ(Unable() != nullptr, !c.skips);
        if (!c.skips) {
            EXPECT_EQ(ToastText(), Text("not_enough_gem"));
        }
        CloseEverything();
    }
}

TEST_F(GamesListTest, TheVideoSkipRunsOnceForTwoQuickTapsAndARefusedVideoChangesNothing) {
    testing_support::SetCare(CareType::Sleepy, 30);
    // Holding the answer keeps the first video pending, so the second tap falls while it is still
    // undecided. Without it the two taps would be two separate requests.
    ads.hold = true;
    popups->ShowPairingCards();
    PopupUnablePlay* unable = Unable();
    ASSERT_NE(unable, nullptr);
    unable->OnClickAdSkipSleepTime();
    unable->OnClickAdSkipSleepTime();
    EXPECT_EQ(ads.Count(core::AdPlacement::SleepTimeSkip), 1);
    ads.Answer(false);
    engine->RunFrames(1);
    EXPECT_EQ(Sleepy(), 30);
    // Compares the pointers, so a popup that was closed and replaced by another one would not
    // pass.
    EXPECT_EQ(Unable(), unable) << "a refused video leaves the popup open";
    unable->OnClickAdSkipSleepTime();
    EXPECT_EQ(ads.Count(core::AdPlacement::SleepTimeSkip), 2) << "and the skip can be tried again";
    ads.Answer(true);
    engine->RunFrames(1);
    EXPECT_EQ(Sleepy(), 100);
    EXPECT_EQ(Unable(), nullptr);
    EXPECT_NE(Cards(), nullptr);
}

TEST_F(GamesListTest, ABubbleTapOnATiredPetAsksAndItsSkipOpensTheGameTheBubbleChose) {
    // Exactly the price of one skip.
    Gems(1);
    testing_support::SetCare(CareType::Sleepy, 10);
    MiniGameBubble::OpenMiniGame(3);  // card pairs
    ASSERT_NE(Unable(), nullptr);
    EXPECT_EQ(List(), nullptr) << "the bubble opens no list";
    Unable()->OnClickGemSkipSleepTime();
    // The number given to the bubble has to survive the refusal, since the skip is pressed on a
    // popup that is told nothing more about the game.
    EXPECT_NE(Cards(), nullptr);
}

TEST_F(GamesListTest, TheBubbleOpensEachPhysicsGame) {
    testing_support::SetCare(CareType::Sleepy, 100);
    struct Case {
        int opener;
        // A function for each case, because the popup type is a template argument; the results
        // meet in the common base class.
        std::function<MiniGamePopup*()> shown;
    };
    for (const Case& c :
         {Case{0, [&]() -> MiniGamePopup* { return FindShown<minigames::FootballGameController>(); }},
          Case{1, [&]() -> MiniGamePopup* { return FindShown<minigames::CookieTowerGameController>(); }},
          Case{2, [&]() -> MiniGamePopup* { return FindShown<minigames::MatchingGameController>(); }}}) {
        SCOPED_TRACE(c.opener);
        MiniGameBubble::OpenMiniGame(c.opener);
        MiniGamePopup* game = c.shown();
        ASSERT_NE(game, nullptr);
        engine->RunFrames(2);
        game->ForcedHide();
        engine->RunFrames(1);
        // An empty stack shows that neither the game nor a list or refusal was left behind, and
        // the next opener starts from nothing.
        EXPECT_EQ(popups->PopupStackCount(), 0);
    }
}

TEST_F(GamesListTest, HideAndSeekTakesThePlayerToTheIslandOnceItsIntervalHasPassed) {
    // Just played: the list says to wait and stays.
    Data::StaticData::CollectiblesLandSaveData().SetLastPlayMiniGameTime();
    popups->ShowMiniGames();
    ASSERT_NE(List(), nullptr);
    // The last play was stamped a moment ago, so the interval has hardly begun.
    List()->OnClickHideNSeek();
    EXPECT_EQ(ToastText(), Text("please_wait_game"));
    EXPECT_NE(List(), nullptr) << "the list stays";
    EXPECT_FALSE(SceneController::Instance()->IsLoading());
    // Playable: the list goes and the island loads with the request of the games list.
    Data::StaticData::CollectiblesLandSaveData()._lastMiniGamePlayTime.SetValue(engine::DateTime::MinValue());
    // The last play now lies at the earliest date there is, so the interval is long over.
    List()->OnClickHideNSeek();
    EXPECT_EQ(List(), nullptr);
    // The load has only been started here; the request is read without waiting for the island.
    EXPECT_TRUE(SceneController::Instance()->IsLoading());
    // Held in a local because the pointer form of any_cast points into it. A request of another
    // type gives null, which the assertion below catches.
    const std::any param = SceneController::Instance()->GetCustomParam(SceneName::CollectiblesLand);
    const auto* request = std::any_cast<CollectiblesLand::Scripts::CollectiblesLandInitParam>(&param);
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->IsEnterFromMiniGamePopup());
    EXPECT_EQ(request->MiniGameType, CollectiblesLand::Scripts::MiniGameType::HideNSeek);
}

TEST_F(GamesListTest, TheListsButtonsPassThePlacementAndTheGateAndTheListStaysBelow) {
    testing_support::SetCare(CareType::Sleepy, 100);
    popups->ShowMiniGames();
    PopupMiniGames* list = List();
    ASSERT_NE(list, nullptr);
    // Invokes the button's own click event instead of a handler, so the wiring between the two is
    // tested too.
    list->pairingCardGameButton->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(ads.Count(core::AdPlacement::MiniGameButtonClicked), 1);
    ASSERT_NE(Cards(), nullptr);
    EXPECT_NE(List(), nullptr) << "the list waits under the game";
}

TEST_F(GamesListTest, BothCountdownsShowTheRestLeftAndARestedGameIsPlayableAtOnce) {
    // Both play times are set back from the fake clock before the list opens, which makes the
    // remaining times exact.
    AvoidPoops::AvoidPoopsGameController::SetLastPlayTime(clock->UtcNow().Add(TimeSpan::FromSeconds(-100)));
    Data::StaticData::CollectiblesLandSaveData()._lastMiniGamePlayTime.SetValue(
        clock->UtcNow().Add(TimeSpan::FromSeconds(-60)));
    popups->ShowMiniGames();
    PopupMiniGames* list = List();
    ASSERT_NE(list, nullptr);
    engine->RunFrames(2);
    auto timerText = [](UIItem* button) {
        return button->comps["timer"]->GetComponent<engine::Text>()->GetText();
    };
    // avoid_poops_play_interval 300 s, 100 s ago; minigame_interval 180 s, 60 s ago.
    EXPECT_EQ(timerText(list->avoidPoopsButton.Get()), "03:20");
    // 300 - 100 = 200 s reads 03:20, and 180 - 60 = 120 s reads 02:00.
    EXPECT_EQ(timerText(list->hideNSeekButton.Get()), "02:00");
    EXPECT_TRUE(list->avoidPoopsButton->comps["timer"]->ActiveSelf());
    list->OnClickAvoidPoops();
    EXPECT_EQ(ToastText(), Text("please_wait_game"));
    EXPECT_EQ(List(), list) << "the list stays";

    list->Hide();
    // 100 + 200 = 300 s, just the interval: a game counts as rested when the interval is reached,
    // not only after it.
    Advance(200);
    popups->ShowMiniGames();
    engine->RunFrames(2);
    // Read through the pointer from the first show, so the test relies on the hidden popup being
    // kept and shown again.
    EXPECT_FALSE(list->avoidPoopsButton->comps["timer"]->ActiveSelf()) << "rested: no countdown";
    EXPECT_TRUE(AvoidPoops::AvoidPoopsGameController::isPlayable());
}

TEST_F(GamesListTest, TheStoreButtonHandsItsAddressToTheDesktopOrLogsIt) {
    popups->ShowMiniGames();
    std::vector<std::string> opened;
    // The opener is shared by the whole process, so the one in place before is kept and put back
    // at the end.
    auto previous = Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    List()->OnClickGoToVexhollow();
    ASSERT_EQ(opened.size(), 1u);
    // rfind with start position 0 can match only at the front, which makes this a test for the
    // prefix.
    EXPECT_EQ(opened[0].rfind("market://launch?id=", 0), 0u) << opened[0];
    // An opener that returns false stands for a desktop that did not take the address, and the
    // address must then turn up in the log.
    Application::SetUrlOpener([](const std::string&) { return false; });
    List()->OnClickGoToVexhollow();
    EXPECT_TRUE(log.Contains(LogType::Log, "market://launch?id="));
    Application::SetUrlOpener(std::move(previous));
}

}  // namespace
