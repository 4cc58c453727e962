/*
 * Turns the first finger into a run and a run into a kick. Update converts the touch to field
 * space and Want limits it to a reachable target; FixedUpdate then moves the kinematic body
 * towards that target and measures how much of its top speed it really reached. OnCollisionEnter2D
 * combines that measure with the heading to push the ball. Init has to run while the body still
 * stands at its kick-off place, since ResetToStart returns it there.
 */
#include "minigames/football/FootballPlayer.h"

#include <algorithm>

#include "core/audio/PlayUISound.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Math2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace minigames {

engine::Rigidbody2D* FootballPlayer::Body() const {
    return GetComponent<engine::Rigidbody2D>();
}

void FootballPlayer::Init() {
    // Later calls must not overwrite the start position with wherever the footballer has run to.
    // Until the first call the target is (0, 0), which FixedUpdate would treat as a place to run
    // to.
    if (initialised_) return;
    initialised_ = true;
    startPosition_ = Body()->Position();
    targetPosition_ = previousPosition_ = static_cast<glm::vec2>(startPosition_);
}

void FootballPlayer::ResetToStart() {
    Init();
    Body()->SetPosition(startPosition_);
    Body()->SetVelocity(glm::vec2(0.f));
    // Both move along with the body: an old target would set it running again, and an old previous
    // position would make the jump look like a full-speed run to the next kick.
    targetPosition_ = previousPosition_ = static_cast<glm::vec2>(startPosition_);
    kickForceMultiplier_ = 0.f;
}

void FootballPlayer::Want(glm::vec2 wanted) {
    engine::PhysicsWorld2D* field = engine::PhysicsWorld2D::Of(GetGameObject());
    if (!field) return;
    const glm::vec2 self = Body()->Position();
    // Never above its own half line.
    if (GetGameObject()->Parent())
        wanted.y = std::min(wanted.y, field->FieldPosition(GetGameObject()->Parent()).y);
    const glm::vec2 towards = wanted - self;
    const float distance = glm::length(towards);
    // Everything but the footballers and the ball counts as an obstacle.
    const int mask = engine::PhysicsWorld2D::kAllLayers & ~(1 << kObjectLayer);
    // The ray reaches 96 beyond the wanted point, so a wall just behind it counts too. From (0,
    // -420) towards x = 430 the ray is 526 long, meets the right wall at 440 and sets the target
    // to x = 344.
    if (auto hit = field->Raycast(self, towards, distance + kObstacleMargin, mask))
        targetPosition_ = hit->point - engine::SafeNormalize(towards) * kObstacleMargin;
    else
        targetPosition_ = wanted;
}

void FootballPlayer::Update() {
    // This stops only the choice of new targets; FixedUpdate doesn't read IsMove and finishes a
    // run already begun.
    if (!IsMove) return;
    engine::PhysicsWorld2D* field = engine::PhysicsWorld2D::Of(GetGameObject());
    if (!field) return;
    // Without a touch that has begun or moved in this frame the target becomes the current place,
    // which ends the run.
    glm::vec2 wanted = Body()->Position();
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved) {
            // The field's own space: the screen point through the field's matrix.
            const glm::mat4 toField = field->GetTransform()->WorldToLocalMatrix();
            wanted = glm::vec2(toField * glm::vec4(touch.position, 0.f, 1.f));
        }
    }
    Want(wanted);
}

void FootballPlayer::FixedUpdate() {
    engine::Rigidbody2D* body = Body();
    const glm::vec2 position = body->Position();
    const float step = speed * engine::PhysicsWorld2D::kFixedDeltaTime;
    const glm::vec2 target = targetPosition_;
    const float distance = glm::distance(target, position);
    if (distance <= 0.1f) {
        kickForceMultiplier_ = 0.f;
        body->SetVelocity(glm::vec2(0.f));
    } else {
        // The last step lands exactly on the target instead of swinging around it. The division is
        // sound because distance is above 0.1 here.
        body->MovePosition(distance <= step ? target : position + (target - position) / distance * step);
        // Measures the distance covered since the previous physics step, not the one just ordered.
        // The first step of a run from rest therefore gives 0, and a following one after a full
        // step gives 1.
        kickForceMultiplier_ =
            step > 0 ? std::clamp(glm::distance(static_cast<glm::vec2>(previousPosition_), position) / step,
                                  0.f, 1.f)
                     : 0.f;
    }
    previousPosition_ = position;
}

void FootballPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || collision.collider->GetGameObject()->Name() != Football::kName) return;
    engine::Rigidbody2D* ball = collision.collider->AttachedRigidbody();
    if (!ball) return;
    engine::Rigidbody2D* body = Body();
    const glm::vec2 impulse =
        PlayerKickImpulse(body->Position(), ball->Position(), targetPosition_, kickForce,
                          kickForceMultiplier_, glm::length(body->Velocity()), speed);
    // No push means no kick sound either.
    if (impulse == glm::vec2(0.f)) return;
    ball->AddForce(impulse, engine::ForceMode2D::Impulse);
    core::PlayUISound(UIAudioType::FootballKick, false, true);
}

}  // namespace minigames
