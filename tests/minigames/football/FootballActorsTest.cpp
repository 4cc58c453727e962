#include <gtest/gtest.h>

#include <vector>

#include "core/RandomUtil.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballAIScript.h"
#include "minigames/football/FootballPitch.h"
#include "minigames/football/FootballPlayer.h"
#include "minigames/football/GoalArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

using namespace minigames;
using testing_support::TestEngine;

namespace {

// The pitch alone, at the origin of a plain root, so screen points are field points.
class FootballActorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomUtil::Seed(5);
        root = engine::GameObject::Create("Root");
        pitch = FootballPitch::Build(root);
        for (int i = 0; i < 2; ++i) pitch.goalAreas[static_cast<size_t>(i)]->GoalAreaIndex = i;
        for (GoalArea* g : pitch.goalAreas)
            g->EnterGoalAreaAction = [this](int index) { goals.push_back(index); };
        engine.RunFrames(1);
        pitch.ball->Init();
        pitch.player->Init();
        pitch.enemy->Init();
    }
    engine::Rigidbody2D* BallBody() { return pitch.ball->Body(); }
    // A finger resting still leaves the footballer where it is, so a held finger wiggles by a pixel.
    void Hold(glm::vec2 p, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame)
            input.MoveTo(p + glm::vec2(static_cast<float>(frame % 2), 0.f));
    }
    glm::vec2 At(engine::Component* c) { return c->GetComponent<engine::Rigidbody2D>()->Position(); }

    TestEngine engine;
    testing_support::TestInput input{engine};
    engine::GameObject* root = nullptr;
    FootballPitch pitch;
    std::vector<int> goals;
};

// The ball touching the computer's body is found among the circle's overlaps (its own body left out,
// the circle reaching past it) and shot towards the player's goal.
TEST_F(FootballActorsTest, TheComputerKicksABallTouchingItsBody) {
    // Just inside its half, the ball just across the half line: it heads back to its goal, away from
    // the ball, so only its kick can move the ball.
    pitch.player->IsMove = false;
    pitch.enemy->GetComponent<engine::Rigidbody2D>()->SetPosition({0.f, 60.f});
    BallBody()->SetPosition(
        {0.f, 60.f - (FootballPitch::kFootballerRadius + FootballPitch::kBallRadius + 2)});
    engine.RunFrames(3);
    EXPECT_LT(BallBody()->Velocity().y, -150.f);
    EXPECT_NEAR(glm::length(BallBody()->Velocity()), pitch.enemy->Strength().kickForce, 25.f);
}

TEST_F(FootballActorsTest, TheComputerFetchesABallLyingStillFarInItsHalf) {
    pitch.player->IsMove = false;
    // Beyond its reach both from where it stands and from the goal it would go back to.
    BallBody()->SetPosition({400.f, 40.f});
    pitch.enemy->GetComponent<engine::Rigidbody2D>()->SetPosition({-380.f, 400.f});
    ASSERT_GT(glm::distance(At(pitch.enemy), BallBody()->Position()), pitch.enemy->Strength().activeDistance);
    engine.RunFor(3.0);
    // It went for the ball and shot it away from its corner.
    EXPECT_GT(glm::distance(BallBody()->Position(), glm::vec2(400.f, 40.f)), 50.f);
}

TEST_F(FootballActorsTest, ThePlayerFollowsTheFingerButNotPastTheHalfLine) {
    pitch.enemy->IsMove = false;
    input.Press({300.f, -300.f});
    Hold({300.f, -300.f}, 0.5);
    EXPECT_NEAR(At(pitch.player).x, 300.f, 2.f);
    EXPECT_NEAR(At(pitch.player).y, -300.f, 2.f);
    Hold({-200.f, 500.f}, 0.5);
    EXPECT_NEAR(At(pitch.player).x, -200.f, 2.f);
    EXPECT_LE(At(pitch.player).y, 0.1f);
    // Towards a wall, it stops short of it.
    Hold({-2000.f, -300.f}, 0.5);
    EXPECT_NEAR(At(pitch.player).x, -440.f + FootballPlayer::kObstacleMargin, 2.f);
    input.Release({-2000.f, -300.f});
}

TEST_F(FootballActorsTest, ARunningPlayerKicksTheBallAndAGoalIsReportedOnce) {
    // The computer stands aside.
    pitch.enemy->IsMove = false;
    pitch.enemy->GetComponent<engine::Rigidbody2D>()->SetPosition({380.f, 420.f});
    BallBody()->SetPosition({0.f, -200.f});
    pitch.player->GetComponent<engine::Rigidbody2D>()->SetPosition({0.f, -560.f});
    engine.RunFrames(2);
    // A quick run straight up through the ball.
    input.Press({0.f, -560.f});
    Hold({0.f, 0.f}, 0.3);
    input.Release({0.f, 0.f});
    engine.RunFor(3.0);
    EXPECT_EQ(goals, std::vector<int>{1});
}

}  // namespace
