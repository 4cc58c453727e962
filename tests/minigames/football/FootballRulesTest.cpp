/*
 * Checks football's rules as plain calculations, with no engine, popup or physics.
 * FootballComputerStrength grows by level and feeds the choice of the computer's target,
 * FootballMatch keeps goals, hearts and round, and two free functions work out the kick impulses.
 * Most tests are tables of cases, with a trace or a fresh object where one case could be mistaken
 * for another.
 */
#include "minigames/football/FootballRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace minigames;

namespace {

TEST(FootballRulesTest, TheComputerGrowsPerGoalUpToItsCap) {
    struct Case {
        int goals;
        float speed, reach, kick, radius;
    };
    // A level adds 40 speed, 5 reach, 20 kick and 3.2 radius to the starting values. Level 2 thus
    // has 400 + 80 = 480 speed and 32 + 6.4 = 38.4 radius. The cases at 10, 11 and 15 goals are
    // equal because growth stops at level 10.
    for (const Case& c :
         {Case{0, 400, 600, 250, 32}, Case{1, 440, 605, 270, 35.2f}, Case{2, 480, 610, 290, 38.4f},
          Case{9, 760, 645, 430, 60.8f}, Case{10, 800, 650, 450, 64}, Case{11, 800, 650, 450, 64},
          Case{15, 800, 650, 450, 64}}) {
        SCOPED_TRACE(c.goals);
        FootballComputerStrength s;
        for (int i = 0; i < c.goals; ++i) s.LevelUp();
        EXPECT_EQ(s.level, std::min(c.goals, 10));
        EXPECT_FLOAT_EQ(s.speed, c.speed);
        EXPECT_FLOAT_EQ(s.activeDistance, c.reach);
        EXPECT_FLOAT_EQ(s.kickForce, c.kick);
        // Compared with a tolerance because 3.2 has no exact float value, so the radius carries
        // rounding.
        EXPECT_NEAR(s.ballDetectionRadius, c.radius, 1e-4f);
    }
}

TEST(FootballRulesTest, TheScoreTextAfterGoalsOfBothSides) {
    struct Case {
        std::vector<int> goals;  // goal area indices in order: 1 the player scored, 0 the computer
        const char* text;
        int score;
        int round;
    };
    // A goal of the player is worth 10 points and opens the next round; one of the computer
    // changes only the text. For 0, 1, 0 that gives 2 above 1, 10 points and round 2. No case has
    // three goals of the computer, which would end the match.
    for (const Case& c :
         {Case{{}, "0\n\n\n0", 0, 1}, Case{{1}, "0\n\n\n1", 10, 2}, Case{{0}, "1\n\n\n0", 0, 1},
          Case{{0, 1, 0}, "2\n\n\n1", 10, 2}, Case{{1, 1, 1, 0}, "1\n\n\n3", 30, 4}}) {
        FootballMatch match;
        for (int g : c.goals) match.GoalScored(g, true);
        EXPECT_EQ(match.ScoreText(), c.text);
        EXPECT_EQ(match.Score(), c.score);
        EXPECT_EQ(match.Round(), c.round);
    }
}

// Three hearts: the computer's third goal ends the match, and after that nothing counts.
TEST(FootballRulesTest, TheMatchEndsOnTheHeartsAndNothingCountsAfter) {
    FootballMatch match;
    EXPECT_EQ(match.Hearts(), 3);
    EXPECT_EQ(match.GoalScored(0, true), FootballMatch::Goal::ComputerScored);
    EXPECT_EQ(match.GoalScored(1, false), FootballMatch::Goal::Ignored) << "during a presentation";
    EXPECT_EQ(match.GoalScored(1, true), FootballMatch::Goal::PlayerScored);
    EXPECT_EQ(match.GoalScored(0, true), FootballMatch::Goal::ComputerScored);
    EXPECT_FALSE(match.IsOver());
    // The closing goal returns MatchOver in place of ComputerScored, but it is still counted: the
    // text below shows 3 for the computer.
    EXPECT_EQ(match.GoalScored(0, true), FootballMatch::Goal::MatchOver);
    EXPECT_TRUE(match.IsOver());
    EXPECT_EQ(match.Hearts(), 0);
    EXPECT_EQ(match.GoalScored(1, true), FootballMatch::Goal::Ignored);
    EXPECT_EQ(match.GoalScored(0, true), FootballMatch::Goal::Ignored);
    EXPECT_EQ(match.ScoreText(), "3\n\n\n1");
    match.Reset();
    EXPECT_FALSE(match.IsOver());
    EXPECT_EQ(match.Hearts(), 3);
}

TEST(FootballRulesTest, WhereTheComputerHeads) {
    const glm::vec2 self(0.f, 600.f);
    const glm::vec2 goal(0.f, 900.f);
    const float half = 0.f;
    const FootballComputerStrength s;  // speed 400, reach 600
    struct Case {
        const char* name;
        glm::vec2 ball, ballVelocity;
        bool chasing;
        float speed;
    };
    // Seen from (0, 600) with a reach of 600, the ball at (0, 200) is 400 away and is chased at
    // 400. At a distance of 100 the speed rises by half to 600. The ball at (900, 100) is about
    // 1030 away: rolling, it is left alone and the computer returns to its goal at 300; nearly
    // still, it is fetched. Below the half line even a resting ball 700 away is left alone.
    for (const Case& c : {Case{"near in its half", {0, 200}, {0, 500}, true, 400},
                          Case{"very near", {100, 600}, {0, 500}, true, 600},
                          Case{"far and rolling", {900, 100}, {0, 500}, false, 300},
                          Case{"far and lying still in its half", {900, 100}, {0, 10}, true, 400},
                          Case{"in the player's half", {0, -100}, {0, 0}, false, 300}}) {
        SCOPED_TRACE(c.name);
        const FootballChase chase = ChooseComputerTarget(self, half, c.ball, c.ballVelocity, goal, s);
        EXPECT_EQ(chase.chasing, c.chasing);
        EXPECT_EQ(chase.target, c.chasing ? c.ball : goal);
        EXPECT_FLOAT_EQ(chase.speed, c.speed);
    }
}

TEST(FootballRulesTest, KicksAlongAZeroVectorDoNothing) {
    // Footballer and ball share a point, so there is no direction to kick in. Normalising a zero
    // vector would give NaN, which fails this exact comparison.
    EXPECT_EQ(PlayerKickImpulse({5, 5}, {5, 5}, {100, 5}, 3000, 1, 0, 5000), glm::vec2(0.f));
    EXPECT_EQ(ComputerKickImpulse({5, 5}, {5, 5}, 250), glm::vec2(0.f));
    struct Case {
        const char* name;
        glm::vec2 target;
        float multiplier, bodySpeed;
        glm::vec2 impulse;
    };
    // The ball straight above the footballer.
    for (const Case& c : {Case{"heading at it, full speed", {0, 500}, 1.f, 5000.f, {0, 6000}},
                          Case{"half speed", {0, 500}, 0.5f, 0.f, {0, 375}},
                          Case{"heading sideways", {500, 0}, 1.f, 0.f, {0, 0}},
                          Case{"standing on its target", {0, 0}, 1.f, 0.f, {0, 3000}}}) {
        SCOPED_TRACE(c.name);
        const glm::vec2 i =
            PlayerKickImpulse({0, 0}, {0, 50}, c.target, 3000, c.multiplier, c.bodySpeed, 5000);
        EXPECT_NEAR(i.x, c.impulse.x, 1e-3f);
        EXPECT_NEAR(i.y, c.impulse.y, 1e-3f);
    }
    // The point aimed at is 800 away and the impulse is still 250, so distance sets only the
    // direction.
    const glm::vec2 k = ComputerKickImpulse({0, 0}, {0, -800}, 250);
    EXPECT_NEAR(k.y, -250.f, 1e-4f);
}

}  // namespace
