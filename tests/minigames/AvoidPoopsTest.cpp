/*
 * Plays the falling-objects minigame through the real popup and checks its hits, coins, pauses,
 * rest time and steering. Most tests follow one path: Open shows the popup and silences random
 * spawns, UntilPlaying waits for the clock, then the test places a piece or the model by hand and
 * runs a fixed stretch of game time. The order matters, because game is null before Open and the
 * steering and falls are tested with the clock running. The rest between games lives in
 * PlayerPrefs as a stamp, which links the controller's isPlayable to the button on the home
 * screen. Spawn odds are checked apart from the popup, on a static function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "core/data/CareType.h"
#include "core/data/PlayerData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "minigames/AvoidPoopsButton.h"
#include "minigames/AvoidPoopsCharacterController.h"
#include "minigames/AvoidPoopsGameController.h"
#include "minigames/FallingObject.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGamePopup.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/TimerSystem.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/BoxCollider.h"
#include "support/CareValues.h"
#include "support/TestInput.h"
#include "ui/UIItem.h"

using namespace engine;
using AvoidPoops::AvoidPoopsGameController;
using AvoidPoops::FallingObject;

namespace {

class AvoidPoopsTest : public minigames_test::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        SetCare(CareType::Sleepy, 100);
    }
    // The game with no falls but the test's own, unless randomFalls.
    AvoidPoopsGameController* Open(bool randomFalls = false) {
        popups->ShowAvoidPoops();
        game = popups->FindPopup<AvoidPoopsGameController>();
        // The draw is replaced straight after the popup is found, before a test runs its next
        // frame, so no random piece can disturb hearts, coins or piece counts.
        if (game && !randomFalls) game->spawnDraw = [] { return -1; };
        return game;
    }
    // Past the ready-go: the player steers and the clock runs.
    void UntilPlaying() {
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        // The bound makes a game that never starts fail here instead of hanging the test.
        ASSERT_TRUE(engine->RunUntil([&] { return game->timerSystem->IsRunning(); }, 60 * 4));
    }
    glm::vec3 ModelAt() const { return game->PlayModel()->GetTransform()->Position(); }
    // Puts a piece straight above the model, its bottom `above` units over the model's top.
    void DropOnModel(FallingObject* piece, float above) {
        // The offset counts from the model's position: with above at 0.05 the piece is placed 1.05
        // units higher, so a few frames of falling are enough for a hit.
        glm::vec3 p = ModelAt();
        p.y += 1.f + above;
        p.z -= 0.05f;
        piece->GetTransform()->SetPosition(p);
    }
    // Gives null when no button is found, so a test asserts the result before using it.
    AvoidPoops::AvoidPoopsButton* BarButton() {
        auto buttons = engine::FindObjectsOfType<AvoidPoops::AvoidPoopsButton>(true);
        return buttons.empty() ? nullptr : buttons.front();
    }

    // Null until Open has run. A test that opens the game twice gets it looked up again by the
    // second Open.
    AvoidPoopsGameController* game = nullptr;
    // Collects log lines from the fixture's construction on, so a test can search them for a
    // complaint that raises no failure by itself.
    engine::ScopedLogCapture log;
};

// TEST_P bodies run only when a parameter set is instantiated. One language is given, so each of
// them runs once.
INSTANTIATE_TEST_SUITE_P(English, AvoidPoopsTest,
                         ::testing::Values(screenshots::Language{Localization::Languages::English, "en"}));

TEST_P(AvoidPoopsTest, TheRestStampIsReadSafely) {
    // The stamp is a function of the current time, not a fixed string, so that a case can lie at a
    // chosen distance from the fixture's clock when it is written.
    struct Case {
        const char* name;
        std::function<std::string(const DateTime&)> stamp;
        bool playable;
        double cooldownAtMost;
    };
    const double interval = AvoidPoopsGameController::playInterval().TotalSeconds();
    ASSERT_GT(interval, 0);
    // The last case covers a clock that was set back: the stamp lies in the future, the game is
    // not playable, yet the remaining rest is still capped at one interval instead of growing to a
    // day and more.
    const Case cases[] = {
        {"never played", [](const DateTime&) { return std::string("0"); }, true, 0},
        {"unreadable", [](const DateTime&) { return std::string("yesterday"); }, true, 0},
        {"just now", [](const DateTime& now) { return std::to_string(now.Ticks()); }, false, interval},
        {"an interval ago",
         [interval](const DateTime& now) {
             // Stamps are in ticks, ten million to a second, hence the 1e7. A day is 86400 s,
             // which gives the 864000000000 of the next case. Here exactly one interval has
             // passed, the edge at which the game must be playable again.
             return std::to_string(now.Ticks() - static_cast<int64_t>(interval * 1e7));
         },
         true, 0},
        {"a day ahead of the clock",
         [](const DateTime& now) { return std::to_string(now.Ticks() + 864000000000LL); }, false, interval},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString(AvoidPoopsGameController::kLastPlayTimeKey, c.stamp(clock->UtcNow()));
        EXPECT_EQ(AvoidPoopsGameController::isPlayable(), c.playable);
        // This is an upper bound, with a small tolerance for floating point. For the playable
        // cases the bound is 0, so no rest may be left.
        EXPECT_LE(AvoidPoopsGameController::playCooldown().TotalSeconds(), c.cooldownAtMost + 1e-6)
            << "the rest never lasts longer than its interval";
    }
}

TEST(AvoidPoopsSpawns, ThreeDrawsInNineAreCoinsUntilTwentyWereSpawned) {
    struct Case {
        int draw, spawned;
        bool coin;
    };
    // Draws 0 to 2 give a coin and 3 to 8 do not, so 2 and 3 test the edge. With 19 spawned, a
    // draw of 2 still makes the twentieth coin; with 20 spawned even a draw of 0 makes none.
    const Case cases[] = {{0, 0, true},  {2, 0, true},   {3, 0, false}, {8, 0, false},
                          {2, 19, true}, {0, 20, false}, {2, 25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.draw) + "/" + std::to_string(c.spawned));
        EXPECT_EQ(AvoidPoopsGameController::SpawnsCoin(c.draw, c.spawned), c.coin);
    }
}

TEST_P(AvoidPoopsTest, AGameThatReachedTwentyCoinsSpawnsOnlyPoops) {
    ASSERT_NE(Open(), nullptr);
    // Draw 0 asks for a coin on each turn, so the cap alone decides: the first 20 turns give coins
    // and the last 10 must fall back to poops.
    for (int i = 0; i < 30; ++i) game->SpawnTurn(0);
    EXPECT_EQ(game->CreatedCoinCount(), AvoidPoopsGameController::CoinMaxCount);
    int coins = 0;
    // Counts the coins by their real type, so a wrong counter in the controller cannot hide a
    // wrong spawn. The total of 30 then shows that turns past the cap still spawn something.
    for (const auto& p : game->CreatedObjects())
        coins += dynamic_cast<AvoidPoops::FallingMoney*>(p.Get()) ? 1 : 0;
    EXPECT_EQ(coins, 20);
    EXPECT_EQ(game->CreatedObjects().size(), 30u);
}

TEST_P(AvoidPoopsTest, AFastPoopCannotPassThroughTheModelBetweenTwoFrames) {
    ASSERT_NE(Open(), nullptr);
    UntilPlaying();
    // A small model: shorter than one capped frame's fall (two thirds of a unit at the top speed).
    game->PlayModel()->GetTransform()->SetLocalScale(glm::vec3(0.2f));
    FallingObject* poop = game->SpawnPoop();
    poop->fallSpeed = 2.f;
    // The poop starts 0.18 + 0.25 = 0.43 above the model's position and falls 2 / 3 = 0.67 in the
    // frame, ending about 0.24 below it. An overlap test at the end of the frame alone would miss
    // the hit; the path between the two positions has to count.
    glm::vec3 p = ModelAt();
    p.y += 0.2f * 0.9f + 0.25f;  // just above the model's top
    p.z -= 0.05f;
    poop->GetTransform()->SetPosition(p);
    const int hearts = game->heartSystem->GetHeartCount();
    engine->RunFrames(1, 1.0 / 3.0);
    EXPECT_LT(poop->GetTransform()->Position().y + 0.2f, ModelAt().y) << "it ended the frame below the model";
    EXPECT_EQ(game->heartSystem->GetHeartCount(), hearts - 1) << "the poop's whole way counts";
}

TEST_P(AvoidPoopsTest, ACoinThatMeetsTheModelOnTheFrameItLandsStillPays) {
    ASSERT_NE(Open(), nullptr);
    UntilPlaying();
    FallingObject* coin = game->SpawnCoin();
    auto* rt = RectTransform::Of(coin->GetGameObject());
    // Just above the model's top on screen, its end height within this frame's step.
    const float end = coin->EndPositionY;
    // The step of 133 is longer than the 120 left to fall, so the coin reaches its end height in
    // this very frame. The catch must therefore be settled before the landing removes the coin.
    rt->SetAnchoredPosition({rt->AnchoredPosition().x * 0.f + 0.f, end + 120.f});
    glm::vec3 m = ModelAt();
    // Coin and model both stand at x 0, so the meeting depends on height alone.
    m.x = 0.f;
    game->PlayModel()->GetTransform()->SetPosition(m);
    coin->fallSpeed = 2.f;  // 400 units a second: 133 in one capped frame
    engine->RunFrames(1, 1.0 / 3.0);
    EXPECT_EQ(game->CollectCoin(), AvoidPoopsGameController::kCoinAmount);
}

TEST_P(AvoidPoopsTest, ACoinAwayFromTheModelVanishesWithoutPaying) {
    ASSERT_NE(Open(), nullptr);
    UntilPlaying();
    FallingObject* coin = game->SpawnCoin();
    auto* rt = RectTransform::Of(coin->GetGameObject());
    // Coin and model are sent to opposite sides, so the coin can end only by landing.
    rt->SetAnchoredPosition({-480.f, coin->EndPositionY + 300.f});
    glm::vec3 m = ModelAt();
    game->PlayModel()->GetTransform()->SetPosition(
        {game->CharacterController()->HorizontalLimits().second, m.y, m.z});
    engine->RunFor(2.0);
    EXPECT_EQ(game->CollectCoin(), 0);
    EXPECT_FALSE(coin->GetGameObject()->ActiveSelf()) << "back in its pool";
}

TEST_P(AvoidPoopsTest, ThreeHitsEndTheGameAndThePoopOfTheLastHitReturnsToItsPoolOnce) {
    ASSERT_NE(Open(), nullptr);
    UntilPlaying();
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        FallingObject* poop = game->SpawnPoop();
        DropOnModel(poop, 0.05f);
        // Three frames let the poop cover the 0.05 gap and the hit take effect.
        engine->RunFrames(3);
        EXPECT_EQ(game->heartSystem->GetHeartCount(), 3 - hit);
        // The last hit is left out because it ends the game instead of pausing it. After the
        // others the wait must outlast the pause, or the next poop would hang in the air and never
        // hit.
        if (hit < 3) {
            EXPECT_TRUE(game->IsPaused()) << "each hit pauses the falls while the camera shakes";
            engine->RunFor(0.6);
            EXPECT_FALSE(game->IsPaused());
        }
    }
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_TRUE(game->CreatedObjects().empty());
    EXPECT_EQ(game->PoopPool()->CountActive(), 0) << "every poop is back";
    // A double release shows up as a log line and not in the pool's active count, so the captured
    // log is searched as well.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("already been released"), std::string::npos) << "a poop was given back twice";
    EXPECT_TRUE(game->gameOverPanel->ActiveSelf());
    EXPECT_FALSE(AvoidPoopsGameController::isPlayable()) << "the rest starts at the game over";
}

TEST_P(AvoidPoopsTest, DuringTheShakeNothingFallsNothingSpawnsAndTheClockRuns) {
    ASSERT_NE(Open(), nullptr);
    UntilPlaying();
    // This poop stays where it spawned and serves as the probe: the other one causes the hit, and
    // this one shows whether falling has stopped.
    FallingObject* other = game->SpawnPoop();
    FallingObject* poop = game->SpawnPoop();
    DropOnModel(poop, 0.05f);
    engine->RunFrames(3);
    ASSERT_TRUE(game->IsPaused());
    const float y = other->GetTransform()->Position().y;
    const size_t pieces = game->CreatedObjects().size();
    const float timeLeft = game->timerSystem->GetTime();
    // Stays within the pause, which is over by 0.6 s after a hit.
    engine->RunFor(0.4);
    // Exact equality is meant: a paused piece is not moved at all. The clock check below leaves
    // 0.1 s of slack for frame steps.
    EXPECT_EQ(other->GetTransform()->Position().y, y);
    EXPECT_EQ(game->CreatedObjects().size(), pieces);
    EXPECT_LT(game->timerSystem->GetTime(), timeLeft - 0.3f);
    EXPECT_FALSE(game->CharacterController()->interactable);
}

TEST_P(AvoidPoopsTest, AFinishedGameRestsAcrossAGameAndLeavingMidGameDoesNot) {
    AvoidPoops::AvoidPoopsButton* button = BarButton();
    ASSERT_NE(button, nullptr);
    // Gives the button time to settle its state before it is read.
    engine->RunFor(0.7);
    EXPECT_FALSE(button->IsResting()) << "never played: the button shows";

    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(AvoidPoops::AvoidPoopsShow::IsShow().Value());
    engine->RunFor(3.0);
    // Closes the game before its end, so no rest stamp is written and the second Open below can
    // play a full game.
    game->ForcedHide();  // as the question's yes
    EXPECT_FALSE(AvoidPoops::AvoidPoopsShow::IsShow().Value());
    EXPECT_TRUE(AvoidPoopsGameController::isPlayable()) << "leaving mid-game keeps the game playable";

    Open();
    UntilPlaying();
    engine->RunFor(31.0);  // the clock runs out
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_TRUE(button->IsResting());
    engine->RunFor(2.5);
    auto* result = popups->FindPopup<PopupMiniGameReward>();
    ASSERT_NE(result, nullptr) << "even a game with no coins shows its result";
    engine->RunFor(1.0);
    result->OnClickGetReward();
    engine->RunFrames(2);
    EXPECT_FALSE(game->IsShown());
    EXPECT_FALSE(AvoidPoops::AvoidPoopsShow::IsShow().Value());

    // Stops 5 s short of the interval, where the button must still rest. The 6 s added later bring
    // the total to one second past it. The short runs after each jump let the button notice the
    // new time.
    Advance(AvoidPoopsGameController::playInterval().TotalSeconds() - 5);
    engine->RunFor(1.5);
    EXPECT_TRUE(button->IsResting());
    Advance(6);
    engine->RunFor(1.6);
    EXPECT_FALSE(button->IsResting()) << "it pops in as soon as the rest is over";
}

TEST_P(AvoidPoopsTest, TheGameShowsTheLivingRoomHidesThePetAndGivesTheRoomBack) {
    // Starts away from the main room; otherwise neither the switch to it nor the return could be
    // seen.
    Go(IngameWaypoint::Kitchen);
    GameObject* pet = CharacterManager::Instance()->CurrentCharacterObj();
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(Open(), nullptr);
    engine->RunFor(0.5);
    EXPECT_EQ(VisualController::CurrentIngameWaypoint().Value(), IngameWaypoint::Mainroom);
    EXPECT_FALSE(pet->ActiveSelf());
    EXPECT_TRUE(game->PlayModel()->ActiveInHierarchy());
    game->ForcedHide();
    engine->RunFor(0.5);
    EXPECT_EQ(VisualController::CurrentIngameWaypoint().Value(), IngameWaypoint::Kitchen);
    EXPECT_TRUE(pet->ActiveSelf());
    EXPECT_FALSE(game->PlayModel()->ActiveInHierarchy());
}

TEST_P(AvoidPoopsTest, TheArrowKeysSteerTheModelWithinTheView) {
    ASSERT_NE(Open(), nullptr);
    UntilPlaying();
    const float x0 = ModelAt().x;
    Input::QueueKey(KeyCode::RightArrow, true);
    engine->RunFor(0.5);
    EXPECT_GT(ModelAt().x, x0);
    // The key is still held, and ten seconds are ample to reach the edge, so the model must stop
    // at the limit and not beyond it.
    engine->RunFor(10.0);
    EXPECT_NEAR(ModelAt().x, game->CharacterController()->HorizontalLimits().second, 1e-3f);
    // Right is released before left is pressed, so that the two keys never pull against each
    // other.
    Input::QueueKey(KeyCode::RightArrow, false);
    Input::QueueKey(KeyCode::LeftArrow, true);
    engine->RunFor(0.5);
    EXPECT_LT(ModelAt().x, game->CharacterController()->HorizontalLimits().second);
    Input::QueueKey(KeyCode::LeftArrow, false);
}

TEST_P(AvoidPoopsTest, ATouchSteersTowardsItsHalfOfTheScreenButNotOverTheInterface) {
    ASSERT_NE(Open(), nullptr);
    UntilPlaying();
    testing_support::TestInput input(*engine);
    struct Case {
        const char* name;
        glm::vec2 at;
        int direction;
    };
    const Case cases[] = {
        {"left half", {60.f, 300.f}, -1},
        {"right half", {480.f, 300.f}, +1},
        {"on the close button", testing_support::TestInput::CenterOf(game->closeButton->GetGameObject()), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from x 0, so the position read afterwards is the distance moved, free
        // of the case before.
        glm::vec3 m = ModelAt();
        m.x = 0.f;
        game->PlayModel()->GetTransform()->SetPosition(m);
        input.Press(c.at);
        engine->RunFor(0.3);
        // Read while the touch is still down. The cancel and the extra frame then end the touch
        // before the next case moves the model back.
        const float moved = ModelAt().x;
        input.Cancel(c.at);
        engine->RunFrames(1);
        if (c.direction == 0) {
            EXPECT_EQ(moved, 0.f);
        } else {
            // Multiplying by the direction lets one check serve both sides: a move of -0.5 with
            // direction -1 gives 0.5, while a move the wrong way turns negative and fails.
            EXPECT_GT(moved * static_cast<float>(c.direction), 0.2f) << moved;
        }
    }
}

}  // namespace
