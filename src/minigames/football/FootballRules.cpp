/*
 * Holds the football game's rules as plain calculations on numbers and vectors, apart from scene
 * and physics objects. The match count and the computer's strength are the only state; the target
 * choice and the kick formulas depend on their arguments alone. Callers pass in positions and
 * speeds and apply the returned target or impulse themselves.
 */
#include "minigames/football/FootballRules.h"

#include <algorithm>

#include "platform/physics2d/Math2D.h"

namespace minigames {

void FootballComputerStrength::LevelUp() {
    // At level 10 the values stop at speed 800, active distance 650, kick force 450 and detection
    // radius 64.
    if (level >= kMaxLevel) return;
    ++level;
    speed += 40;
    activeDistance += 5;
    kickForce += 20;
    ballDetectionRadius += 3.2f;
}

void FootballMatch::Reset() {
    *this = FootballMatch();
}

FootballMatch::Goal FootballMatch::GoalScored(int index, bool playing) {
    // Checked before any count changes, so a ball entering a goal during a presentation or after
    // the end alters nothing.
    if (over_ || !playing) return Goal::Ignored;
    if (index == 1) {
        ++playerGoals_;
        ++round_;
        return Goal::PlayerScored;
    }
    // An area still at its default index of -1 ends here.
    if (index != 0) return Goal::Ignored;
    ++computerGoals_;
    // With three hearts the first two computer goals return ComputerScored and the third
    // MatchOver. The round advances only on the player's goals.
    if (--hearts_ <= 0) {
        hearts_ = 0;
        over_ = true;
        return Goal::MatchOver;
    }
    return Goal::ComputerScored;
}

std::string FootballMatch::ScoreText() const {
    return std::to_string(computerGoals_) + "\n\n\n" + std::to_string(playerGoals_);
}

FootballChase ChooseComputerTarget(glm::vec2 self, float halfLineY, glm::vec2 ball, glm::vec2 ballVelocity,
                                   glm::vec2 ownGoal, const FootballComputerStrength& strength) {
    FootballChase c;
    const float distance = glm::distance(self, ball);
    // A ball exactly on the half line is not in the computer's half.
    const bool inOwnHalf = ball.y > halfLineY;
    const bool resting = glm::length(ballVelocity) < kFootballRestingSpeed;
    if (inOwnHalf && (distance <= strength.activeDistance || resting)) {
        c.target = ball;
        c.chasing = true;
        // At the starting strength this gives 600 within 150 units of the ball and 400 beyond; the
        // way back to the goal below is run at 300.
        c.speed = distance <= strength.activeDistance * 0.25f ? strength.speed * 1.5f : strength.speed;
        return c;
    }
    c.target = ownGoal;
    c.speed = strength.speed * 0.75f;
    return c;
}

glm::vec2 PlayerKickImpulse(glm::vec2 footballer, glm::vec2 ball, glm::vec2 target, float kickForce,
                            float kickForceMultiplier, float bodySpeed, float topSpeed) {
    const glm::vec2 d = engine::SafeNormalize(ball - footballer);
    if (d == glm::vec2(0.f)) return glm::vec2(0.f);
    const glm::vec2 heading = engine::SafeNormalize(target - footballer);
    // The cosine between the line to the ball and the heading: 1 straight on, 0 at a right angle.
    // A footballer already at its target has no heading and counts as straight on.
    const float c = heading == glm::vec2(0.f) ? 1.f : glm::dot(d, heading);
    const float m = std::clamp(kickForceMultiplier, 0.f, 1.f);
    const float speedShare = topSpeed > 0 ? bodySpeed / topSpeed : 0.f;
    // Cubing makes slow contacts weak. With force 3000, c = 1, m = 0.5 and half of top speed, the
    // push is 3000 * 0.125 * 1.5 = 562.5; at full speed it is 6000.
    return d * kickForce * c * (m * m * m) * (1.f + speedShare);
}

glm::vec2 ComputerKickImpulse(glm::vec2 ball, glm::vec2 aim, float kickForce) {
    return engine::SafeNormalize(aim - ball) * kickForce;
}

float ComputerDetectionRadius(float bodyRadius, float ballDetectionRadius) {
    return bodyRadius + ballDetectionRadius;
}

}  // namespace minigames
