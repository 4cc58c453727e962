#pragma once
#include <glm/glm.hpp>

#include "platform/physics2d/PhysicsBehaviour2D.h"

namespace engine {
class Rigidbody2D;
}

namespace minigames {

// The player's footballer: a kinematic body that runs after the first finger in its own half and
// kicks the ball with the speed it has.
class FootballPlayer : public engine::PhysicsBehaviour2D {
public:
    TIBBELOT_CLONEABLE(FootballPlayer)
    static constexpr float kObstacleMargin = 96.f;
    static constexpr const char* kObjectLayerName = "FootballObject";
    static constexpr int kObjectLayer = 8;  // the footballers and the ball; the run's ray passes them

    float speed = 5000.f;
    float kickForce = 3000.f;
    engine::Fresh<bool> IsMove = true;

    // The first call takes the start position.
    void Init();
    void ResetToStart();
    glm::vec2 TargetPosition() const { return targetPosition_; }
    float KickForceMultiplier() const { return kickForceMultiplier_; }
    // Points the footballer at a place of the field (the finger's, already in field space).
    void Want(glm::vec2 fieldPoint);

    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Rigidbody2D* Body() const;

    engine::Fresh<bool> initialised_ = false;
    engine::Fresh<glm::vec2> startPosition_{glm::vec2(0.f)};
    engine::Fresh<glm::vec2> targetPosition_{glm::vec2(0.f)};
    engine::Fresh<glm::vec2> previousPosition_{glm::vec2(0.f)};
    engine::Fresh<float> kickForceMultiplier_ = 0.f;
};

}  // namespace minigames
