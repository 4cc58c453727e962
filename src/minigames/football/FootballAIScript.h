#pragma once
#include <glm/glm.hpp>

#include "minigames/football/FootballRules.h"
#include "platform/engine/Ref.h"
#include "platform/physics2d/PhysicsBehaviour2D.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace minigames {

// The computer's footballer: it defends the upper half, runs for the ball when it comes near (or lies
// still in its half) and shoots it at the player's goal. It grows stronger with each of the player's
// goals.
class FootballAIScript : public engine::PhysicsBehaviour2D {
public:
    TIBBELOT_CLONEABLE(FootballAIScript)

    engine::Ref<engine::Transform> ownGoalPost;
    engine::Ref<engine::Transform> enemyGoalPost;
    engine::Ref<engine::GameObject> ball;
    // The strength it starts every match with.
    FootballComputerStrength startingStrength;
    float kickCooldown = 0.1f;
    engine::Fresh<bool> IsMove = true;

    // The first call takes the start position.
    void Init();
    void ResetToStart();
    // Level 0 with the starting values.
    void ResetLevel();
    void LevelUp();
    const FootballComputerStrength& Strength() const { return strength_; }

    void FixedUpdate() override;

private:
    engine::Rigidbody2D* Body() const;
    void TryKick(glm::vec2 self);

    engine::Fresh<FootballComputerStrength> strength_;
    engine::Fresh<double> lastKickTime_ = -1.0;
    engine::Fresh<bool> initialised_ = false;
    engine::Fresh<glm::vec2> startPosition_{glm::vec2(0.f)};
};

}  // namespace minigames
