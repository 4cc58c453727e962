/*
 * While IsMove is set, a fixed step picks a target and a speed from the ball, the goal and the
 * current strength, moves the body towards it within its half and then tries a kick. strength_ is
 * the working copy of startingStrength: LevelUp raises it and ResetLevel puts it back. Init must
 * have run before ResetToStart does anything.
 */
#include "minigames/football/FootballAIScript.h"

#include <vector>

#include "core/RandomUtil.h"
#include "core/audio/PlayUISound.h"
#include "minigames/football/Football.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace minigames {

engine::Rigidbody2D* FootballAIScript::Body() const {
    return GetComponent<engine::Rigidbody2D>();
}

void FootballAIScript::Init() {
    if (initialised_) return;
    initialised_ = true;
    startPosition_ = Body()->Position();
    strength_ = startingStrength;
}

void FootballAIScript::ResetToStart() {
    // Before Init, startPosition_ still holds (0, 0), and the body would be sent there.
    if (!initialised_) return;
    Body()->SetPosition(startPosition_);
    Body()->SetVelocity(glm::vec2(0.f));
}

void FootballAIScript::ResetLevel() {
    strength_ = startingStrength;
    // The copy brings along the level stored in startingStrength, so the level is set to 0
    // separately.
    static_cast<FootballComputerStrength&>(strength_).level = 0;
}

void FootballAIScript::LevelUp() {
    static_cast<FootballComputerStrength&>(strength_).LevelUp();
}

void FootballAIScript::FixedUpdate() {
    if (!IsMove) return;
    engine::PhysicsWorld2D* field = engine::PhysicsWorld2D::Of(GetGameObject());
    engine::GameObject* ballObject = ball.Get();
    engine::Transform* goal = ownGoalPost.Get();
    if (!field || !ballObject || !goal) return;
    engine::Rigidbody2D* body = Body();
    engine::Rigidbody2D* ballBody = ballObject->GetComponent<engine::Rigidbody2D>();
    const glm::vec2 self = body->Position();
    // The half line is the height of the parent object on the field, or 0 without a parent.
    const float halfLine =
        GetGameObject()->Parent() ? field->FieldPosition(GetGameObject()->Parent()).y : 0.f;
    const glm::vec2 ballAt = ballBody ? ballBody->Position() : field->FieldPosition(ballObject);
    const glm::vec2 ballVelocity = ballBody ? ballBody->Velocity() : glm::vec2(0.f);
    const FootballChase chase = ChooseComputerTarget(self, halfLine, ballAt, ballVelocity,
                                                     field->FieldPosition(goal->GetGameObject()), strength_);
    const float step = chase.speed * engine::PhysicsWorld2D::kFixedDeltaTime;
    const glm::vec2 towards = chase.target - self;
    const float distance = glm::length(towards);
    // A target within one step is taken exactly, which prevents overshooting and keeps a zero
    // distance out of the division. With a step of 10 and a distance of 50, the body covers a
    // fifth of the way.
    glm::vec2 next = distance <= step ? chase.target : self + towards / distance * step;
    // It keeps to its half: a step that would cross the half line is not taken.
    if (next.y < halfLine) next = self;
    body->MovePosition(next);
    TryKick(self);
}

// Takes the position from before this step's move and relies on FixedUpdate having found the
// field.
void FootballAIScript::TryKick(glm::vec2 self) {
    engine::PhysicsWorld2D* field = engine::PhysicsWorld2D::Of(GetGameObject());
    engine::Transform* aimAt = enemyGoalPost.Get();
    if (!aimAt) return;
    const auto* own = GetComponent<engine::CircleCollider2D>();
    const float bodyRadius = own ? own->Radius() : 0.f;
    // Among everything the circle finds (its own body left out), the ball.
    std::vector<engine::Collider2D*> found;
    field->OverlapCircleAll(self, ComputerDetectionRadius(bodyRadius, strength_.ballDetectionRadius), found,
                            engine::PhysicsWorld2D::kAllLayers, Body());
    engine::Rigidbody2D* ballBody = nullptr;
    for (engine::Collider2D* c : found)
        if (c->GetGameObject()->Name() == Football::kName) {
            ballBody = c->AttachedRigidbody();
            break;
        }
    if (!ballBody) return;
    const double now = engine::Time::time();
    // The starting value of -1 lets the first kick through at once. With a cooldown of 0.1, a kick
    // at 5.00 bars the next until 5.10.
    if (lastKickTime_ >= 0 && now - lastKickTime_ < kickCooldown) return;
    const glm::vec2 aim = field->FieldPosition(aimAt->GetGameObject()) +
                          glm::vec2(static_cast<float>(RandomUtil::Range(-300, 300)), 0.f);
    const glm::vec2 impulse = ComputerKickImpulse(ballBody->Position(), aim, strength_.kickForce);
    // Leaving here keeps the ball rolling as it was and starts no cooldown.
    if (impulse == glm::vec2(0.f)) return;
    // The old velocity is cleared first, so the shot's direction comes from the impulse alone and
    // not from its sum with the incoming roll.
    ballBody->SetVelocity(glm::vec2(0.f));
    ballBody->AddForce(impulse, engine::ForceMode2D::Impulse);
    core::PlayUISound(UIAudioType::FootballKick, false, true);
    lastKickTime_ = now;
}

}  // namespace minigames
