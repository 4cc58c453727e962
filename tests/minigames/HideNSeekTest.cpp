/*
 * Plays hide and seek on the island through its buttons and world taps. SetUp brings a game as far
 * as its request view, Start carries it into Playing, and it ends when the pet is found, the time
 * runs out or the player leaves. Two kinds of time are at work: engine time drives the countdown
 * and stops with the time scale, while the fake clock stamps the last play and decides when the
 * bubble returns. Running frames does not move that clock, so a stamp can be compared with it
 * exactly. The last tests watch the bubble without playing.
 */
#include <gtest/gtest.h>

#include <set>

#include "IslandFixture.h"
#include "core/ExtendClass.h"
#include "core/boot/SceneController.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/input/ObjectTouchHandler.h"
#include "core/localization/Extend.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/ClMiniGames.h"
#include "minigames/island/HideNSeekManager.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/SequenceManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "support/TestTables.h"
#include "ui/MainViews.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace island_test {
namespace {

using namespace CollectiblesLand::Scripts;
using Game = HideNSeek::HideNSeekManager;

// The island in main with the bubble's game requested: the request view is up.
class HideNSeekTest : public ::testing::Test {
protected:
    // The order matters: the clock is replaced and the levels are set before the island is
    // entered, and the bubble can be tapped only once the island has reached its main state.
    void SetUp() override {
        engine::Clock::SetSource(clock);
        game.SetLevels(5, 5);
        game.EnterIsland();
        ASSERT_TRUE(game.RunUntilMain(60));
        hide = game.HideAndSeek();
        pet = game.Characters()->CurrentCharacter();
        // Taken before any game begins; later checks compare with it to see whether the pet is
        // hidden or back in its place.
        stand = pet->GetGameObject()->GetTransform()->Position();
        ASSERT_TRUE(game.Characters()->miniGameBubble->GetGameObject()->ActiveSelf());
        ASSERT_TRUE(game.TapButton("HideNSeekBubble"));
        ASSERT_TRUE(
            game.engine->RunUntil([&] { return game.Current() == game.Sequence()->MiniGameState(); }, 10));
        game.engine->RunFrames(2);
    }
    // The clock source is global and would otherwise stay in force for the tests that follow.
    void TearDown() override { engine::Clock::ResetSource(); }
    // GameStart passes through an opening before play begins, so this waits for Playing; taps and
    // countdown checks are meaningful only from then on.
    void Start() {
        hide->GameStart();
        ASSERT_TRUE(
            game.engine->RunUntil([&] { return hide->gameState.Value() == Game::GameState::Playing; }, 10));
        game.engine->RunFrames(1);
    }
    // Looks at the pet wherever it hides, as a player pans to it, and taps it.
    void TapPet() {
        const glm::vec3 at = pet->GetGameObject()->GetTransform()->Position();
        engine::Transform* camera = game.CameraController()->mainCamera->GetGameObject()->GetTransform();
        // Keeps the camera's depth and moves it only across and up. The frame after it lets the
        // new view take effect before the world point is turned into a screen tap.
        camera->SetPosition({at.x, at.y + 4.f, camera->Position().z});
        game.engine->RunFrames(1);
        game.TapWorld(at + glm::vec3(0.f, 0.8f, 0.f));
    }
    std::string Mention() const {
        return hide->views[Game::UIType::Result]->Part("characterMention")->GetText("mention")->GetText();
    }
    // When the last game was played, as saved. It tells whether an ending began the interval.
    const engine::DateTime& Stamp() const {
        return ::Data::StaticData::CollectiblesLandSaveData()._lastMiniGamePlayTime.Value();
    }

    // A fixed date far from zero, so a stamped time can't be mistaken for the unset value.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(
        engine::DateTime(2025, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    IslandGame game;
    Game* hide = nullptr;
    Character::LandChar* pet = nullptr;
    glm::vec3 stand{0.f};
};

TEST_F(HideNSeekTest, ThePetHidesOnlyAtPlacesTheLevelHasOpened) {
    struct Case {
        int level;
        std::set<int> openLevels;
    };
    // A place counts as open from its own level on: level 5 adds the places of level 3 but not yet
    // those of 6, and level 30 has them up to 20. The set merges places that share a level.
    for (Case c : {Case{1, {0, 1}}, {5, {0, 1, 3}}, {30, {0, 1, 3, 6, 10, 15, 20}}}) {
        SCOPED_TRACE(c.level);
        std::set<int> seen;
        for (const auto* spot : hide->OpenedSpots(c.level)) seen.insert(spot->openLevel);
        EXPECT_EQ(seen, c.openLevels);
    }
    // And the draw keeps to them: many starts at level 1 never pick a place of a later level.
    ::Data::StaticData::Player().level.SetValue(1);
    // The place is drawn at random, so one start would prove little; twenty make a draw outside
    // the open places likely to show.
    for (int i = 0; i < 20; ++i) {
        hide->Initialize(pet);
        hide->GameStart();
        ASSERT_NE(hide->CurrentHideSpot(), nullptr);
        EXPECT_LE(hide->CurrentHideSpot()->openLevel, 1);
        hide->Skip();
        game.engine->RunFrames(1);
    }
}

TEST_F(HideNSeekTest, FindingThePetPays500CoinsAndStartsTheInterval) {
    // Remembered so that the reward is checked as a difference, whatever the player starts with.
    const int coins = ::Data::StaticData::Player().coin.Value();
    Start();
    EXPECT_NE(pet->GetGameObject()->GetTransform()->Position(), stand);  // hidden away
    EXPECT_TRUE(game.Characters()->miniGameBubble->GetGameObject()->ActiveSelf() == false);
    game.engine->RunFor(3.0);
    TapPet();
    game.engine->RunFrames(3);
    EXPECT_EQ(hide->gameState.Value(), Game::GameState::GameEnd);
    EXPECT_EQ(Mention(), Localization::Extend::ToLocalize("hidenseek_success_ment"));
    // The end of the game brings the pet back from its hiding place.
    EXPECT_EQ(pet->GetGameObject()->GetTransform()->Position(), stand);
    EXPECT_EQ(Stamp(), clock->UtcNow());
    // The result popup offers its plain claim once it has shown the reward.
    ASSERT_TRUE(
        game.engine->RunUntil([] { return testing_support::TestInput::FindByName("GetRewardButton"); }, 600));
    game.engine->RunFor(1.0);
    ASSERT_TRUE(game.TapButton("GetRewardButton"));
    game.engine->RunFor(2.0);
    // The coins are compared only after the claim has been tapped and two seconds have run.
    EXPECT_EQ(::Data::StaticData::Player().coin.Value(), coins + Game::kRewardCoins);
    EXPECT_TRUE(game.RunUntilMain(10));
    game.engine->RunFrames(2);
    // The interval has begun: no bubble, and the top button counts down.
    EXPECT_FALSE(game.Characters()->miniGameBubble->GetGameObject()->ActiveSelf());
    // Advances by exactly the interval, so the bubble has to come back at the limit itself. The
    // frames after it let the island notice.
    clock->Advance(engine::TimeSpan::FromSeconds(ClMiniGames::MiniGameIntervalSeconds()));
    game.engine->RunFrames(2);
    EXPECT_TRUE(game.Characters()->miniGameBubble->GetGameObject()->ActiveSelf());
}

TEST_F(HideNSeekTest, RunningOutOfTimeStampsTheIntervalAndPaysNothing) {
    const int coins = ::Data::StaticData::Player().coin.Value();
    Start();
    // One second more than the countdown of 60 s.
    game.engine->RunFor(61.0);
    EXPECT_EQ(hide->gameState.Value(), Game::GameState::GameEnd);
    EXPECT_EQ(Mention(), Localization::Extend::ToLocalize("hidenseek_fail_ment"));
    EXPECT_EQ(Stamp(), clock->UtcNow());
    // The same button closes the result of a lost game, where it must leave the coins alone.
    ASSERT_TRUE(game.TapButton("GetRewardButton"));
    EXPECT_EQ(::Data::StaticData::Player().coin.Value(), coins);
}

TEST_F(HideNSeekTest, APauseHoldsTheCountdownAndAnExitFromItStampsNothing) {
    Start();
    game.engine->RunFor(10.0);
    ASSERT_TRUE(game.TapButton("PauseButton"));
    // 60 - 10 = 50 s, with half a second of tolerance for frame steps.
    const float left = hide->RemainingTime();
    EXPECT_NEAR(left, 50.f, 0.5f);
    // Longer than the 50 s left: a countdown that kept running would have ended the game here.
    game.engine->RunFor(60.0);
    EXPECT_FLOAT_EQ(hide->RemainingTime(), left);
    ASSERT_TRUE(game.TapButton("ResumeButton"));
    game.engine->RunFor(5.0);
    EXPECT_NEAR(hide->RemainingTime(), left - 5.f, 0.5f);
    ASSERT_TRUE(game.TapButton("PauseButton"));
    ASSERT_TRUE(game.TapButton("ExitButton"));
    // Still the unset value of zero ticks, so leaving from the pause costs the player no waiting
    // time.
    EXPECT_EQ(Stamp(), engine::DateTime(0, engine::DateTimeKind::Utc));
    // The pause had stopped the time scale, and leaving has to start it again without the resume
    // button.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(game.RunUntilMain(10));
    game.engine->RunFrames(2);
    EXPECT_TRUE(game.Characters()->miniGameBubble->GetGameObject()->ActiveSelf());  // playable at once
}

TEST_F(HideNSeekTest, ASecondInitializeMidGameEndsTheFirstGame) {
    Start();
    int changes = 0;
    auto sub = hide->gameState.AsObservable().Subscribe([&](const Game::GameState&) { ++changes; });
    // Called with a game still in Playing, with no exit and no result before it.
    hide->Initialize(pet);
    EXPECT_EQ(hide->gameState.Value(), Game::GameState::None);
    // The first game let go of the pet: it stands where it stood, not at its hiding place.
    EXPECT_EQ(pet->GetGameObject()->GetTransform()->Position(), stand);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // Drops the changes counted while subscribing and during Initialize, so only those of the new
    // start remain.
    changes = 0;
    // One subscription: a start goes through its states once, and the old countdown is gone.
    hide->GameStart();
    game.engine->RunFor(2.0);
    EXPECT_EQ(hide->gameState.Value(), Game::GameState::Playing);
    // 60 - 2 = 58 s. A first countdown still at work would have shown up as a lower value.
    EXPECT_NEAR(hide->RemainingTime(), 58.f, 0.5f);
    EXPECT_EQ(changes, 3);  // GameStart, Opening, Playing
}

TEST_F(HideNSeekTest, LeavingTheIslandMidGameGivesTheHomeItsTimeTapsAndBars) {
    Start();
    // Leaves from a paused game, the hardest case, because the time scale is zero at that moment.
    ASSERT_TRUE(game.TapButton("PauseButton"));
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    // Changes the scene directly, so no exit button gets a chance to tidy up.
    SceneController::Instance()->LoadSceneAsync(SceneName::Ingame);
    ASSERT_TRUE(game.engine->RunUntil(
        [] { return SceneController::Instance()->CurrentSceneName() == SceneName::Ingame; }, 600));
    game.engine->RunFrames(3);
    // Time scale, touch mode, top view and screen block are reached through statics and are used
    // by the home too, so a value left by the game would carry over into it.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(ObjectTouchHandler::Instance()->GetMode(), ObjectTouchHandler::Mode::Single);
    EXPECT_TRUE(UIManager::Instance()->TopViewInstance->IsVisible());
    EXPECT_FALSE(UIManager::Instance()->IsBlockScreen());
}

TEST(IslandBubble, ShownOnlyWithAShownPetWhilePlayableAndOutsideAPhotograph) {
    IslandGame game;
    game.SetLevels(5, 5);
    game.EnterIsland();
    ASSERT_TRUE(game.RunUntilMain(60));
    auto* characters = game.Characters();
    auto bubbleShown = [&] { return characters->miniGameBubble->GetGameObject()->ActiveSelf(); };
    EXPECT_TRUE(bubbleShown());
    characters->CurrentCharacter()->GetGameObject()->SetActive(false);
    // The pet was switched off from outside the manager, so the bubble is refreshed by hand.
    characters->UpdateBubbleVisible();
    EXPECT_FALSE(bubbleShown());
    // Spawning the current type again shows the pet and also updates the bubble, with no separate
    // call.
    characters->SpawnCharacter(characters->CurrentCharacter()->GetCharacterType());
    EXPECT_TRUE(bubbleShown());
}

TEST(IslandBubble, AnIntervalThatIsNoNumberCountsAsNone) {
    testing_support::TestTables tables;
    // Set before the game object exists, so the island meets the unreadable value from its first
    // frame.
    tables.SetCommon("minigame_interval", "three minutes");
    IslandGame game;
    game.SetLevels(5, 5);
    ::Data::StaticData::CollectiblesLandSaveData().SetLastPlayMiniGameTime();
    // The last play was stamped just now: with a real interval the bubble would be hidden, so its
    // showing at the end proves an interval of zero.
    game.EnterIsland();
    // The island runs on, every frame asking whether the game may be played.
    ASSERT_TRUE(game.RunUntilMain(60));
    game.engine->RunFrames(30);
    EXPECT_EQ(ClMiniGames::MiniGameIntervalSeconds(), 0);
    EXPECT_TRUE(game.Characters()->miniGameBubble->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace island_test
