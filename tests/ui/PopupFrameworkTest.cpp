/*
 * Exercises the popup manager without the main UI: its stack, layers, yes/no popup, relay, toasts
 * and the openers that other layers supply. Tests show popups either through the manager or as
 * bare TestPopup objects, close them by button, by Pop or by CloseAll, and then look at the stack
 * count and at which popup is still shown. Where an opener belongs to another layer, a fake owner
 * records the calls, and leaving the fake out tests the unregistered case. Anything that fades,
 * scales or waits moves on only when the engine is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePopupOwners.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/LevelRewards.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/services/IPopupOpeners.h"
#include "platform/device/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/CareValues.h"
#include "support/TestEngine.h"
#include "ui/PopupLoading.h"
#include "ui/PopupManager.h"
#include "ui/PopupServices.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"
#include "ui/RelayPopup.h"
#include "ui/Toast.h"
#include "ui/UIAnimationProperties.h"
#include "ui/UIAnimationSequence.h"
#include "ui/UIManager.h"
#include "ui/UnablePlaySetting.h"

using namespace engine;

namespace {

// A popup of another layer, made under layer 1 like theirs.
class TestPopup : public UIPopup {
public:
    TIBBELOT_CLONEABLE(TestPopup)
    bool allowBack = true;
    // Makes Hide do nothing, so the popup stays shown and on the stack whoever asks it to close.
    bool keepOpenOnHide = false;
    // Asked to hide, it stays and opens this popup on top instead, as a game asks before leaving.
    UIPopup* askOnHide = nullptr;
    bool AllowBackAction() const override { return allowBack; }
    // The question comes first: with askOnHide set, keepOpenOnHide is not even looked at. The base
    // Hide, which takes the popup off the stack, is reached only when neither is set.
    void Hide() override {
        if (askOnHide) {
            askOnHide->Show();
            return;
        }
        if (!keepOpenOnHide) UIPopup::Hide();
    }
};

// Gives each test new static data, a new engine and the popup manager. The main UI is not started,
// so a test that needs its back handler has to call UIManager's Init itself.
class PopupFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(std::make_unique<HeadlessRenderer>(540, 960));
        ui::Register();
        manager = PopupManager::Instance();
    }
    // Puts back the process-wide state a test may have changed: several stop the time scale at 0
    // and one requests a quit. The engine goes before the save block is lifted, so whatever its
    // destruction sets off still runs with local saving blocked.
    void TearDown() override {
        Time::SetTimeScale(1.f);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
        Application::ResetQuit();
    }
    // Returns a popup that is not yet shown. The object is switched off before TestPopup is added,
    // so the popup first becomes active through Show.
    TestPopup* MakePopup(const std::string& name) {
        auto* go = GameObject::Create(name, manager->LayerParent(PopupManager::Layer::Layer1));
        go->AddComponent<RectTransform>();
        go->SetActive(false);
        return go->AddComponent<TestPopup>();
    }
    // ShowYes and ShowYesNo fill the same instance, so a pointer from an earlier opening shows the
    // texts and buttons of the latest one.
    PopupYesNo* YesNo() { return manager->YesNoInstance(); }

    std::unique_ptr<testing_support::TestEngine> engine;
    // Not owned by the fixture; fetched again in each SetUp after the new engine is made.
    PopupManager* manager = nullptr;
};

// Showing a popup that is already open replaces its settings without adding a second stack entry.
// Pressing yes therefore runs only the second action, leaving yes at 2, and a single close empties
// the stack.
TEST_F(PopupFrameworkTest, TheYesNoPopupOpenedTwiceIsOnTheStackOnceWithItsNewTexts) {
    int yes = 0;
    manager->ShowYesNo(PopupYesNo::YesNoSetting("first", [&] { yes = 1; }));
    manager->ShowYesNo(PopupYesNo::YesNoSetting(
        "second", [&] { yes = 2; }, {}, std::string("Buy")));
    EXPECT_EQ(manager->PopupStackCount(), 1);
    EXPECT_EQ(YesNo()->MessageText->GetText(), "second");
    EXPECT_EQ(YesNo()->YesText->GetText(), "Buy");
    YesNo()->YesButton->Press();
    EXPECT_EQ(yes, 2);
    EXPECT_EQ(manager->PopupStackCount(), 0);
    EXPECT_FALSE(YesNo()->GetGameObject()->ActiveSelf());
}

TEST_F(PopupFrameworkTest, ShownABAThenTheBackKeyHidesBFirstThoughAIsInFront) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    a->Show();
    b->Show();
    // The second Show makes A the last child of its layer, so it is drawn in front, but A keeps
    // its old place in the stack. The stack is still A, B, so the first Pop takes B, the second
    // takes A and the third finds nothing and returns false.
    a->Show();
    auto* layer = manager->LayerParent(PopupManager::Layer::Layer1);
    EXPECT_EQ(layer->GetChild(layer->ChildCount() - 1), a->GetGameObject());
    EXPECT_EQ(manager->PopupStackCount(), 2);
    EXPECT_TRUE(manager->Pop(true));
    EXPECT_FALSE(b->IsShown());
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(manager->Pop(true));
    EXPECT_FALSE(manager->Pop(true));
}

// The argument of Pop tells whether the back key is asking. With true the popup's AllowBackAction
// decides, and a refusal returns false and leaves it open; with false that answer is not
// consulted.
TEST_F(PopupFrameworkTest, APopupRefusingTheBackKeyStaysAndClosesOtherwise) {
    auto* offline = MakePopup("PopupOfflineReward");
    offline->allowBack = false;
    offline->Show();
    EXPECT_FALSE(manager->Pop(true));
    EXPECT_TRUE(offline->IsShown());
    EXPECT_TRUE(manager->Pop(false));
    EXPECT_FALSE(offline->IsShown());
}

TEST_F(PopupFrameworkTest, CloseAllEndsWhenAPopupKeepsItselfOpen) {
    auto* plain = MakePopup("Plain");
    auto* game = MakePopup("Game");
    plain->Show();
    game->Show();
    game->keepOpenOnHide = true;
    // Game is on top and does not close, so CloseAll gives up there and Plain below it stays open
    // too, hence the count of 2. A loop that ran until the stack was empty would never return
    // here.
    manager->CloseAll();
    EXPECT_EQ(manager->PopupStackCount(), 2);
    game->keepOpenOnHide = false;
    manager->CloseAll();
    EXPECT_EQ(manager->PopupStackCount(), 0);
}

// A popup that answers each hide with a question on top of it is asked once, not round and round.
TEST_F(PopupFrameworkTest, CloseAllAsksAPopupThatOpensAQuestionOnlyOnce) {
    auto* plain = MakePopup("Plain");
    auto* game = MakePopup("Game");
    auto* question = MakePopup("Question");
    plain->Show();
    game->Show();
    game->askOnHide = question;
    // Game answers its hide by showing Question on top. CloseAll closes Question but does not ask
    // Game again, since that would bring the question straight back. It ends with Game and the
    // Plain below it still open.
    manager->CloseAll();
    EXPECT_TRUE(game->IsShown());
    EXPECT_TRUE(plain->IsShown());
    EXPECT_FALSE(question->IsShown());
}

// The entry added last runs first, and one is used up each time the stack goes from one popup to
// none. Had the repeated add been kept, the second emptying would have run "second" again instead
// of "first".
TEST_F(PopupFrameworkTest, TheOnlyOneListRunsOneEntryEachTimeTheStackEmpties) {
    std::vector<std::string> ran;
    auto first = std::make_shared<PopupManager::OnlyOnePopupShowAction>();
    first->_action = [&] { ran.push_back("first"); };
    auto second = std::make_shared<PopupManager::OnlyOnePopupShowAction>();
    second->_action = [&] { ran.push_back("second"); };
    manager->AddOnlyOnePopupShowAction(first);
    manager->AddOnlyOnePopupShowAction(second);
    manager->AddOnlyOnePopupShowAction(second);  // already listed
    auto* a = MakePopup("A");
    a->Show();
    a->Hide();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    a->Show();
    a->Hide();
    a->Hide();  // not shown: the count does not change
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
}

TEST_F(PopupFrameworkTest, TheSleepinessGateOpensEachGameFromFiftyAndTheUnablePopupBelow) {
    struct Case {
        const char* name;
        // A pointer to the opener, so the same steps run against each game; the name beside it
        // must match what the fake records.
        void (PopupManager::*open)();
    };
    for (const Case& c : {Case{"ShowGame", &PopupManager::ShowGame},
                          Case{"ShowMatchingGame", &PopupManager::ShowMatchingGame},
                          Case{"ShowPairingCards", &PopupManager::ShowPairingCards},
                          Case{"ShowFootballGame", &PopupManager::ShowFootballGame}}) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the list of openings starts empty and no retry is left over
        // from the game before.
        ui_test::FakeMiniGamePopups games;
        // One below the gate of 50. The opener is turned into the unable-play popup, and the added
        // 1 then lands exactly on 50, which must already be enough.
        testing_support::SetCare(CareType::Sleepy, 49);
        (manager->*c.open)();
        EXPECT_EQ(games.opened, std::vector<std::string>{"ShowUnablePlay"});
        Data::StaticData::Character().CareData.UpdateCareValue(CareType::Sleepy, 1);  // the sleep skip
        ASSERT_TRUE(games.retry);
        // The retry handed to the unable-play popup calls the refused opener again. It goes
        // through the gate a second time, which is why the value had to be raised first.
        games.retry();
        EXPECT_EQ(games.opened, (std::vector<std::string>{"ShowUnablePlay", c.name}));
        manager->CloseAll();
    }
}

// A second opening reuses the one instance its slot made under the opener's layer.
TEST_F(PopupFrameworkTest, AnOwnersPopupIsMadeOnceUnderItsLayer) {
    ui_test::FakeMiniGamePopups games;
    testing_support::SetCare(CareType::Sleepy, 100);
    manager->ShowMiniGames();
    UIPopup* list = manager->TopPopup();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetGameObject()->Parent(), manager->LayerParent(PopupManager::Layer::Layer1));
    // Hiding leaves the instance alive, so the next opening can give back the same pointer.
    list->Hide();
    manager->ShowMiniGames();
    EXPECT_EQ(manager->TopPopup(), list);
    // The unable-play popup goes under the second layer, so it lies over the list, which stays
    // open beneath it. That makes two on the stack.
    manager->ShowUnablePlay(UnablePlaySetting({}));
    EXPECT_EQ(manager->TopPopup()->GetGameObject()->Parent(),
              manager->LayerParent(PopupManager::Layer::Layer2));
    EXPECT_EQ(manager->PopupStackCount(), 2);
}

// While an owning layer has not registered, each of its openers logs that once, opens nothing and shows
// the player the coming-soon toast every time.
TEST_F(PopupFrameworkTest, AnOpenerWhoseOwnerIsNotRegisteredShowsTheComingSoonToast) {
    struct Case {
        const char* logged;
        // A function rather than a member pointer, because these openers take different arguments
        // and some return a popup that has to be null here.
        std::function<void(PopupManager&)> open;
    };
    // Arguments for the openers that need some. Their content does not matter, as nothing opens,
    // but the lambdas below hold them by reference, so they have to live as long as the table.
    const PopupYesNo::YesNoSetting anySetting("?", [] {});
    const Data::LevelRewards rewards;
    const Case cases[] = {
        {"IServicePopups::ShowOption", [](PopupManager& m) { m.ShowOption(); }},
        {"IServicePopups::ShowBugReport", [](PopupManager& m) { m.ShowBugReport(); }},
        {"IServicePopups::ShowScreenShot", [&](PopupManager& m) { m.ShowScreenShot(anySetting); }},
        {"IProgressionPopups::ShowCharInfo", [](PopupManager& m) { m.ShowCharInfo(2); }},
        {"IProgressionPopups::ShowPlayerLevel", [](PopupManager& m) { m.ShowPlayerLevel(); }},
        {"IProgressionPopups::ShowDailyMission", [](PopupManager& m) { m.ShowDailyMission(); }},
        {"IProgressionPopups::ShowCharCollection", [](PopupManager& m) { m.ShowCharCollection(); }},
        {"IProgressionPopups::ShowAttendanceCheck",
         [](PopupManager& m) { EXPECT_EQ(m.ShowAttendanceCheck(), nullptr); }},
        {"IProgressionPopups::ShowOfflineReward",
         [&](PopupManager& m) { EXPECT_EQ(m.ShowOfflineReward(anySetting), nullptr); }},
        {"IProgressionPopups::ShowLevelUpEvent",
         [&](PopupManager& m) { EXPECT_EQ(m.ShowLevelUpEvent(2, rewards), nullptr); }},
        {"IProgressionPopups::ShowGetFoodEvent", [](PopupManager& m) { m.ShowGetFoodEvent({"apple"}, {1}); }},
        {"IProgressionPopups::ShowGemInducingPurchase",
         [](PopupManager& m) { m.ShowGemInducingPurchase("?", 10, [] {}); }},
        {"IMiniGamePopups::ShowMiniGames", [](PopupManager& m) { m.ShowMiniGames(); }},
        {"IMiniGamePopups::ShowFootballGame", [](PopupManager& m) { m.ShowFootballGame(); }},
        {"IMiniGamePopups::ShowAvoidPoops", [](PopupManager& m) { m.ShowAvoidPoops(); }},
        {"IMiniGamePopups::ShowMiniGameReward",
         [&](PopupManager& m) { EXPECT_EQ(m.ShowMiniGameReward(anySetting), nullptr); }},
        {"IIsland::ShowSpot", [](PopupManager& m) { m.ShowSpot(nullptr, [] {}); }},
        {"IIsland::ShowOpenItem", [](PopupManager& m) { m.ShowOpenItem(); }},
        {"IIsland::ShowOpenItemList", [](PopupManager& m) { m.ShowOpenItemList({}); }},
    };
    // Lets the game openers in the table past the sleepiness gate; below it they would log the
    // unable-play opener instead of their own name.
    testing_support::SetCare(CareType::Sleepy, 100);
    const std::string comingSoon = Localization::Extend::ToLocalize("coming_soon");
    // If the key came back untranslated, the comparison below could not tell a localised toast
    // from one showing the bare key.
    ASSERT_NE(comingSoon, "coming_soon");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ScopedLogCapture log;
        // Two taps on the same opener: both must show the toast, while the log may hold the
        // message only once.
        for (int tap = 0; tap < 2; ++tap) {
            // Forgets the toast of the tap before, so the one found afterwards was made by this
            // tap.
            manager->SetCurrentToast(nullptr);
            c.open(*manager);
            ASSERT_NE(manager->CurrentToast(), nullptr);
            EXPECT_EQ(manager->CurrentToast()->Message, comingSoon);
        }
        // Counts the matching entries instead of asking whether one is there, because a message
        // logged on both taps must fail the test.
        int logged = 0;
        for (const auto& entry : log.Entries())
            logged +=
                entry.message.find(std::string("service not registered: ") + c.logged) != std::string::npos;
        EXPECT_EQ(logged, 1);
        EXPECT_EQ(manager->PopupStackCount(), 0);
    }
    // Below the gate the game's opener turns into the unable-play popup's, which is just as missing.
    testing_support::SetCare(CareType::Sleepy, 10);
    // The unable-play opener is not in the table above, so its one log message has not been used
    // up yet.
    ScopedLogCapture log;
    manager->ShowGame();
    EXPECT_TRUE(log.Contains(LogType::Warning, "service not registered: IMiniGamePopups::ShowUnablePlay"));
}

// After a sleep skip that raised the level the avoid-poops game waits for the level-up popup only while
// that popup shows; one that is not showing may never come, so the game opens at once.
TEST_F(PopupFrameworkTest, TheAvoidPoopsGameWaitsForTheLevelUpPopupOnlyWhileItShows) {
    ui_test::FakeMiniGamePopups games;
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    testing_support::SetCare(CareType::Sleepy, 100);
    const int level = Data::StaticData::Player().GetLevel();
    // The second argument is the level before the skip. Passing one less than the current level
    // makes the skip look as if it had raised it. No progression owner exists yet, so there is no
    // level-up popup to wait for.
    manager->ShowAvoidPoops(/*onSleepTimeSkipped*/ true, level - 1);
    EXPECT_EQ(games.opened, std::vector<std::string>{"ShowAvoidPoops"});
    manager->CloseAll();
    games.opened.clear();

    // From here a level-up popup could be opened, but none is. The game must still open at once,
    // so the wait depends on a popup that shows and not on there being an owner.
    ui_test::FakeProgressionPopups progression;
    manager->ShowAvoidPoops(true, level - 1);
    EXPECT_EQ(games.opened, std::vector<std::string>{"ShowAvoidPoops"})
        << "no level-up popup shows: nothing to wait for";
    manager->CloseAll();
    games.opened.clear();

    UIPopup* levelUp = manager->ShowLevelUpEvent(level, Data::LevelRewards());
    ASSERT_NE(levelUp, nullptr);
    manager->ShowAvoidPoops(true, level - 1);
    engine->RunFrames(3);
    EXPECT_TRUE(games.opened.empty()) << "waits while the level-up popup is open";
    levelUp->Hide();
    // The wait looks at the popup as frames go by, so hiding it is not enough; a frame has to run
    // before the game opens.
    engine->RunFrames(2);
    EXPECT_EQ(games.opened, std::vector<std::string>{"ShowAvoidPoops"});

    // A skip that left the level as it was opens the game at once.
    games.opened.clear();
    manager->ShowAvoidPoops(true, level);
    EXPECT_EQ(games.opened, std::vector<std::string>{"ShowAvoidPoops"});
}

// The retry of a skip opens the game only in the home, and a scene change ends its wait without it.
TEST_F(PopupFrameworkTest, TheAvoidPoopsRetryOpensOnlyInTheHome) {
    ui_test::FakeMiniGamePopups games;
    ui_test::FakeProgressionPopups progression;
    testing_support::SetCare(CareType::Sleepy, 100);
    const int level = Data::StaticData::Player().GetLevel();
    auto* scenes = SceneController::Instance();
    scenes->SetCurrentSceneName(SceneName::CollectiblesLand);
    // The level is unchanged, so there is no popup to wait for, and the scene alone keeps the game
    // from opening.
    manager->ShowAvoidPoops(true, level);
    EXPECT_TRUE(games.opened.empty()) << "not in the home";

    scenes->SetCurrentSceneName(SceneName::Ingame);
    UIPopup* levelUp = manager->ShowLevelUpEvent(level, Data::LevelRewards());
    ASSERT_NE(levelUp, nullptr);
    manager->ShowAvoidPoops(true, level - 1);
    engine->RunFrames(2);
    // Leaves the home and comes back while the level-up popup is still open. When the popup is
    // hidden the scene is the right one again, so a check made only at the end would open the
    // game; the wait itself has to have been dropped on the way.
    scenes->SetCurrentSceneName(SceneName::CollectiblesLand);
    engine->RunFrames(2);
    scenes->SetCurrentSceneName(SceneName::Ingame);
    levelUp->Hide();
    engine->RunFrames(3);
    EXPECT_TRUE(games.opened.empty()) << "the scene change ended the wait";
}

// A second wait for the level-up popup replaces the first: the game opens once, not once per skip.
TEST_F(PopupFrameworkTest, ASecondWaitForTheLevelUpPopupReplacesTheFirst) {
    ui_test::FakeMiniGamePopups games;
    ui_test::FakeProgressionPopups progression;
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    testing_support::SetCare(CareType::Sleepy, 100);
    const int level = Data::StaticData::Player().GetLevel();
    UIPopup* levelUp = manager->ShowLevelUpEvent(level, Data::LevelRewards());
    ASSERT_NE(levelUp, nullptr);
    manager->ShowAvoidPoops(true, level - 1);
    engine->RunFrames(2);
    // Asked again while the first wait is still running. Two waits side by side would both end at
    // the Hide below and record the game twice.
    manager->ShowAvoidPoops(true, level - 1);
    engine->RunFrames(3);
    levelUp->Hide();
    engine->RunFrames(3);
    EXPECT_EQ(games.opened, std::vector<std::string>{"ShowAvoidPoops"});
}

TEST_F(PopupFrameworkTest, TheRelayOpensTheNextPopupInsideThePreviousOnesHide) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    int finished = 0;
    // The first entry is opened by this call. Each later one is opened from within the Hide of the
    // one before, so no frame is run between the steps, and the finish action follows the Hide of
    // the last.
    manager->ShowRelayPopup([&] { ++finished; }, {{"OfflineReward",
                                                   [a] {
                                                       a->Show();
                                                       return a;
                                                   }},
                                                  {"Attendance", [b] {
                                                       b->Show();
                                                       return b;
                                                   }}});
    EXPECT_TRUE(a->IsShown());
    EXPECT_FALSE(b->IsShown());
    a->Hide();
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(finished, 0);
    b->Hide();
    EXPECT_EQ(finished, 1);
    a->Show();
    a->Hide();  // later hides no longer reach the ended relay
    EXPECT_EQ(finished, 1);

    // With nothing to open, the finish action runs inside the call itself, taking the count from 1
    // to 2.
    manager->ShowRelayPopup([&] { ++finished; }, {});
    EXPECT_EQ(finished, 2);
    // An entry that gives no popup ends the relay there.
    bool secondAsked = false;
    // The first entry returns null, so the relay finishes there, bringing the count to 3, and does
    // not go on to ask "b".
    manager->ShowRelayPopup([&] { ++finished; },
                            {{"none", [] { return static_cast<UIPopup*>(nullptr); }}, {"b", [&] {
                                                                                           secondAsked = true;
                                                                                           return b;
                                                                                       }}});
    EXPECT_EQ(finished, 3);
    EXPECT_FALSE(secondAsked);
}

// A relay waits on its open popup for as long as that popup lives, and no longer: a game that quits
// with the popup open leaves no relay behind.
TEST_F(PopupFrameworkTest, ARelayWhosePopupIsNeverHiddenGoesWithThePopup) {
    auto* a = MakePopup("A");
    // Built directly instead of through the manager, so that the test can keep a weak pointer and
    // watch how long the relay lives.
    auto relay = std::make_shared<RelayPopup>(
        std::vector<std::pair<std::string, std::function<UIPopup*()>>>{{"LevelUp", [a] {
                                                                            a->Show();
                                                                            return a;
                                                                        }}});
    std::weak_ptr<RelayPopup> alive = relay;
    relay->Start();
    // Gives up the test's own hold. If the relay is still alive on the next line, it is the wait
    // on the open popup that keeps it.
    relay.reset();
    EXPECT_FALSE(alive.expired()) << "the relay did not wait for its popup";
    // The game ends with the popup open.
    engine.reset();
    EXPECT_TRUE(alive.expired()) << "the relay outlived its popup";
}

TEST_F(PopupFrameworkTest, YesOnlyAndTheDimAndNoOptions) {
    int yes = 0, no = 0, hidden = 0;
    // The last argument is an action for the hide. Pressing the dim closes this popup and runs
    // that action once, and the missing no action is simply passed over.
    manager->ShowYes(PopupYesNo::YesSetting("only yes", {}, std::nullopt, true, std::nullopt, true, true,
                                            [&] { ++hidden; }));
    EXPECT_FALSE(YesNo()->NoButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(YesNo()->CloseButton->GetGameObject()->ActiveSelf());
    YesNo()->dimButton->Press();
    EXPECT_FALSE(YesNo()->IsShown());
    EXPECT_EQ(hidden, 1);

    // No auto-hide on no: no, close and the dim run the no action and leave it open.
    manager->ShowYesNo(PopupYesNo::YesNoSetting(
        "stay", [&] { ++yes; }, [&] { ++no; }, std::nullopt, std::nullopt, true, true, std::nullopt, true,
        false));
    YesNo()->NoButton->Press();
    YesNo()->CloseButton->Press();
    YesNo()->dimButton->Press();
    EXPECT_EQ(no, 3);
    EXPECT_TRUE(YesNo()->IsShown());
    EXPECT_EQ(hidden, 1);  // the earlier opening's hide action did not survive

    // A dim that does not close.
    manager->ShowYesNo(PopupYesNo::YesNoSetting(
        "dim", [&] { ++yes; }, [&] { ++no; }, std::nullopt, std::nullopt, false));
    // This setting was given false for the dim, so the press neither runs the no action, leaving
    // the count at 3, nor hides the popup.
    YesNo()->dimButton->Press();
    EXPECT_EQ(no, 3);
    EXPECT_TRUE(YesNo()->IsShown());

    // A yes that opens the popup again finds it closed and shows its new arguments.
    manager->ShowYesNo(PopupYesNo::YesNoSetting(
        "again?", [&] { manager->ShowYesNo(PopupYesNo::YesNoSetting("again!", [&] { ++yes; })); }));
    // The hide has to come before the yes action. In the other order it would close the very popup
    // the action had just opened again, and "again!" would never be seen.
    YesNo()->YesButton->Press();
    EXPECT_TRUE(YesNo()->IsShown());
    EXPECT_EQ(YesNo()->MessageText->GetText(), "again!");
    EXPECT_EQ(manager->PopupStackCount(), 1);
}

TEST_F(PopupFrameworkTest, ThePriceIconShowsOnlyWithAnIconSetting) {
    manager->ShowYesNo(PopupYesNo::YesNoSetting(
        "buy", [] {}, {}, std::string("100"), std::nullopt, true, true,
        PopupYesNo::YesNoSetting::YesIconSetting::MainCoinDefaultSetting()));
    EXPECT_TRUE(YesNo()->yesIcon->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(YesNo()->yesButtonGroup->Spacing(), -15.f);
    // The same instance is filled again, so an opening without an icon setting has to switch off
    // the icon the one before left on.
    manager->ShowYesNo(PopupYesNo::YesNoSetting("plain", [] {}));
    EXPECT_FALSE(YesNo()->yesIcon->GetGameObject()->ActiveSelf());
}

TEST_F(PopupFrameworkTest, TheExitQuestionOnEscapeQuitsWithCodeZeroOnYesAndCloses) {
    GameManager::Instance()->ShowGameExitPopup();
    ASSERT_NE(YesNo(), nullptr);
    EXPECT_TRUE(YesNo()->IsShown());
    EXPECT_TRUE(YesNo()->NoButton->GetGameObject()->ActiveSelf());
    // No only closes the question; nothing has been asked of the application yet.
    YesNo()->NoButton->Press();
    EXPECT_FALSE(YesNo()->IsShown());
    EXPECT_FALSE(Application::QuitRequested());

    // The back key closes it through the main UI's back handler.
    UIManager::Instance()->Init();
    GameManager::Instance()->ShowGameExitPopup();
    engine->PressBackKey();
    EXPECT_FALSE(YesNo()->IsShown());

    GameManager::Instance()->ShowGameExitPopup();
    // A quit is only recorded here, so the test goes on and can read the exit code. TearDown
    // clears the request again for the next test.
    YesNo()->YesButton->Press();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(PopupFrameworkTest, APopupOpenedWhileTheGameIsPausedStillScalesIn) {
    // At scale 0 game time stands still, so a scale-in counted in game time would stay at its
    // start however long the engine ran. Reaching 1 shows that the popup uses real time.
    Time::SetTimeScale(0.f);
    manager->ShowYesNo(PopupYesNo::YesNoSetting("paused", [] {}));
    auto* panel = YesNo()->GetGameObject()->Find("Panel");
    engine->RunFor(0.5);
    EXPECT_NEAR(panel->GetTransform()->LocalScale().x, 1.f, 1e-4f);
}

// The entry sequence of a popup runs on real time: opened at time scale 0, it comes in and its button
// answers; a sequence of the game's own screens stays on game time.
TEST_F(PopupFrameworkTest, APopupsEntrySequencePlaysAndAnswersWhileTheGameIsPaused) {
    TestPopup* popup = MakePopup("Paused");
    auto* body = GameObject::Create("Body", popup->GetGameObject());
    auto* rt = body->AddComponent<RectTransform>();
    auto* entry = body->AddComponent<UIAnimationProperties>();
    entry->uiElement.Reset(rt);
    entry->animationType = UIAnimationProperties::AnimationType::Scale;
    entry->startScale = glm::vec3(0.f);
    entry->endScale = glm::vec3(1.f);
    // The entry takes 0.3 s and the test runs 0.5 s, so there is time for both the end of the
    // scaling and the completion callback.
    entry->animationDuration = 0.3f;
    entry->easeType = tween::Ease::Linear;
    // Put on the popup's own object, which is inactive until shown. Nothing here starts the
    // sequence by hand; showing the popup has to do it.
    auto* sequence = popup->GetGameObject()->AddComponent<UIAnimationSequence>();
    sequence->animationSteps.push_back(AnimationStep{});
    sequence->animationSteps.back().animations.emplace_back(entry);
    bool entered = false;
    sequence->OnAllAnimationsComplete = [&] { entered = true; };

    Time::SetTimeScale(0.f);
    popup->Show();
    engine->RunFor(0.5);
    EXPECT_NEAR(rt->LocalScale().x, 1.f, 1e-4f);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(manager->Pop(true)) << "the back key still closes it";
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(PopupFrameworkTest, TwoToastsAFifthOfASecondApartEndTheFirstAtOnce) {
    Toast* first = manager->ShowToast("one");
    // Only 0.2 s have passed, so the first toast is still the current one. The second takes its
    // place and switches it off at once instead of letting it fade.
    engine->RunFor(0.2);
    Toast* second = manager->ShowToast("two");
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager->CurrentToast(), second);
    // The replaced toast is free again and first in the pool.
    Toast* third = manager->ShowToast("three");
    EXPECT_EQ(third, first);
}

TEST_F(PopupFrameworkTest, AFadingToastKeepsFadingNextToANewOne) {
    Toast* first = manager->ShowToast("one");
    // By 0.6 s the toast has stopped being the current one, though its object is still active
    // while it fades. The new toast therefore has nothing to replace, and both are visible
    // together.
    engine->RunFor(0.6);
    EXPECT_EQ(manager->CurrentToast(), nullptr);
    Toast* second = manager->ShowToast("two");
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());
}

TEST_F(PopupFrameworkTest, ToastsFadeOnTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.f);
    Toast* toast = manager->ShowToast("paused");
    auto* rt = toast->GetGameObject()->GetComponent<RectTransform>();
    engine->RunFor(1.0);
    // After 1 s of real time the toast has risen by more than 10 units; after 2 s it is switched
    // off and back in the pool.
    EXPECT_GT(rt->AnchoredPosition().y, 10.f);
    engine->RunFor(1.0);
    EXPECT_FALSE(toast->GetGameObject()->ActiveSelf());
    // Reused, it starts again at the centre at full opacity.
    Toast* again = manager->ShowToast("again");
    // The same object comes back, still carrying the height and fade of its last run unless
    // showing it resets both.
    EXPECT_EQ(again, toast);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 0.f);
    EXPECT_FLOAT_EQ(again->canvasGroup->Alpha(), 1.f);
}

TEST_F(PopupFrameworkTest, TheToastServiceLocalisesItsKey) {
    // Callers of the service pass a key, while ShowToast on the manager takes the finished text.
    // Both end in the same current toast, so the result can be read from the manager.
    core::Services::Get<ui::IToastService>().ShowToast("not_enough_coin");
    ASSERT_NE(manager->CurrentToast(), nullptr);
    EXPECT_EQ(manager->CurrentToast()->Message, Localization::Extend::ToLocalize("not_enough_coin"));
}

TEST_F(PopupFrameworkTest, TheLoadingPopupKeepsAnInvisibleDimAndClosesOnTheBackKey) {
    manager->ShowLoading(PopupLoading::LoadingSetting("wait", false, true));
    auto* loading = manager->LoadingInstance();
    // A dim that was switched off would be invisible too, so the test checks both that its object
    // is active and that its alpha is 0.
    EXPECT_TRUE(loading->imgDim->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(loading->imgDim->GetColor().a, 0.f);
    EXPECT_TRUE(manager->Pop(true));
    EXPECT_FALSE(loading->IsShown());
}

}  // namespace
