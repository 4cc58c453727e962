/*
 * Keeps a collider's settings and its link to the field that simulates it. Setters only mark the
 * collider dirty, and the world rebuilds the fixture at its next sync; enabling queues the
 * collider until a field takes it.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    PhysicsWorld2D::RemovePending(this);
    if (world_) world_->Forget(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    dirty_ = true;
}
void Collider2D::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    dirty_ = true;
}
void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    dirty_ = true;
}
void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    dirty_ = true;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (GameObject* g = GetGameObject(); g; g = g->Parent()) {
        if (auto* body = g->GetComponent<Rigidbody2D>(); body && body->IsEnabled()) return body;
        // The field's own object is looked at before the search stops, so a body there counts but
        // one above the field does not.
        if (g->GetComponent<PhysicsWorld2D>()) break;
    }
    return nullptr;
}

void Collider2D::OnEnable() {
    dirty_ = true;
    // After a disable the world still lists this collider, so only one without a world has to
    // queue.
    if (!world_) PhysicsWorld2D::AddPending(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld2D::RemovePending(this);
    if (world_) world_->DestroyFixture(this);
}

void Collider2D::OnDestroy() {
    PhysicsWorld2D::RemovePending(this);
    if (world_) world_->Forget(this);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void BoxCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

}  // namespace engine
