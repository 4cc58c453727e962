#pragma once
#include <string>

#include <glm/glm.hpp>

namespace minigames {

// The computer footballer's strength: it grows with each of the player's goals, up to level 10.
struct FootballComputerStrength {
    static constexpr int kMaxLevel = 10;
    float speed = 400;
    float activeDistance = 600;
    float kickForce = 250;
    float ballDetectionRadius = 32;
    int level = 0;

    void LevelUp();
};

// The match's count: goals, round, hearts and the end. The match ends when the hearts run out, and
// once it has ended no goal counts and no presentation starts.
class FootballMatch {
public:
    static constexpr int kHearts = 3;
    static constexpr int kPointsPerGoal = 10;

    enum class Goal { Ignored, PlayerScored, ComputerScored, MatchOver };

    void Reset();
    // A goal area's report (index 1: the computer's goal, the player scored; 0: the player's goal).
    // playing: both footballers move, i.e. no presentation is running.
    Goal GoalScored(int index, bool playing);

    int PlayerGoals() const { return playerGoals_; }
    int ComputerGoals() const { return computerGoals_; }
    int Round() const { return round_; }
    int Score() const { return playerGoals_ * kPointsPerGoal; }
    int Hearts() const { return hearts_; }
    bool IsOver() const { return over_; }
    // The score box: the computer's goals above, the player's below.
    std::string ScoreText() const;

private:
    int playerGoals_ = 0;
    int computerGoals_ = 0;
    int round_ = 1;
    int hearts_ = kHearts;
    bool over_ = false;
};

// Where the computer footballer heads in one physics step, and how fast.
struct FootballChase {
    glm::vec2 target{0.f};
    float speed = 0;
    bool chasing = false;
};

// The computer's choice: the ball when it is near and in the computer's half, faster when very near;
// any ball lying still in its half as well, however far, since the player cannot cross the half line
// and would never reach it; otherwise back to its own goal.
FootballChase ChooseComputerTarget(glm::vec2 self, float halfLineY, glm::vec2 ball, glm::vec2 ballVelocity,
                                   glm::vec2 ownGoal, const FootballComputerStrength& strength);

// A ball slower than this (units per second) counts as lying still.
constexpr float kFootballRestingSpeed = 30.f;

// The push the player's footballer gives the ball on contact: along the line from the footballer to
// the ball, scaled by how straight the footballer was heading for its target, by its share of top
// speed cubed and by its body speed. Zero when the ball sits on the footballer (no direction).
glm::vec2 PlayerKickImpulse(glm::vec2 footballer, glm::vec2 ball, glm::vec2 target, float kickForce,
                            float kickForceMultiplier, float bodySpeed, float topSpeed);

// The computer's kick: kickForce along the line from the ball to the aimed point; zero when they
// coincide.
glm::vec2 ComputerKickImpulse(glm::vec2 ball, glm::vec2 aim, float kickForce);

// How far from its centre the computer looks for the ball: its detection reach counted from the edge
// of its own body, so the circle always reaches past itself.
float ComputerDetectionRadius(float bodyRadius, float ballDetectionRadius);

}  // namespace minigames
