/*
 * Gives a game object a Box2D body while callers keep working in field units and degrees. Settings
 * live in the component's own fields and are pushed to the body in one go, so they can be changed
 * before a body exists. Getters read the live body if there is one, else the stored value or the
 * transform. Enabling queues the component with PhysicsWorld2D, disabling only switches the body
 * off, and destruction makes the world forget it.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <glm/gtc/constants.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}
}  // namespace

// Makes the same two calls as OnDestroy, so a component freed without that call is still taken off
// the waiting list and out of its world.
Rigidbody2D::~Rigidbody2D() {
    PhysicsWorld2D::RemovePending(this);
    if (world_) world_->Forget(this);
}

// Pushes every stored setting, whichever one changed. The mass block must stay last: in Box2D,
// changing the type or fixed rotation recomputes the mass from the fixtures, which would overwrite
// mass_.
void Rigidbody2D::ApplySettings() {
    b2Body* body = body_;
    if (!body) return;
    if (body->GetType() != ToBox2D(type_)) body->SetType(ToBox2D(type_));
    body->SetLinearDamping(linearDrag_);
    body->SetAngularDamping(angularDrag_);
    body->SetGravityScale(gravityScale_);
    body->SetFixedRotation(freezeRotation_);
    body->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
    if (type_ == RigidbodyType2D::Dynamic) {
        // The mass is the body's own setting, whatever its shapes; their inertia scales with it.
        body->ResetMassData();
        b2MassData data;
        body->GetMassData(&data);
        const float shapesMass = data.mass;
        // Inertia grows in proportion to mass: shapes of mass 4 and inertia 2 on a body with mass_
        // 10 give 2 * (10 / 4) = 5. Without shape mass there is nothing to scale.
        data.I = shapesMass > 0 ? data.I * (mass_ / shapesMass) : 0.f;
        data.mass = mass_;
        data.center = b2Vec2(0, 0);
        // A body free to rotate needs some inertia, or torque could not turn it; mass 10 gets 0.1.
        if (data.I <= 0 && !freezeRotation_) data.I = mass_ * 0.01f;
        body->SetMassData(&data);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    ApplySettings();
}
void Rigidbody2D::SetMass(float mass) {
    // Zero and negative values are ignored, since AddForce divides by mass_.
    if (mass > 0) mass_ = mass;
    ApplySettings();
}
void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    ApplySettings();
}
void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplySettings();
}
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    ApplySettings();
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    ApplySettings();
}
void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    detection_ = mode;
    ApplySettings();
}

// A set body_ implies a set world_, which is used here unchecked. Outside any field the local
// position is the answer.
glm::vec2 Rigidbody2D::Position() const {
    if (b2Body* body = body_) {
        const b2Vec2 p = body->GetPosition();
        return glm::vec2(p.x, p.y) * world_->UnitsPerMetre();
    }
    if (PhysicsWorld2D* world = PhysicsWorld2D::Of(GetGameObject()))
        return world->FieldPosition(GetGameObject());
    return glm::vec2(GetTransform()->LocalPosition());
}

float Rigidbody2D::Rotation() const {
    if (b2Body* body = body_) return glm::degrees(body->GetAngle());
    return GetTransform()->LocalEulerAngles().z;
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
    // A teleport cancels a target left by an earlier MovePosition.
    hasMoveTarget_ = false;
    PhysicsWorld2D* world =
        world_ ? static_cast<PhysicsWorld2D*>(world_) : PhysicsWorld2D::Of(GetGameObject());
    if (!world) {
        GetTransform()->SetLocalPosition({position, GetTransform()->LocalPosition().z});
        return;
    }
    // The transform is the truth between steps: put it there, and the body with it.
    const float angle = body_ ? static_cast<b2Body*>(body_)->GetAngle() : glm::radians(Rotation());
    world->PlaceObject(GetGameObject(), position, angle);
    if (b2Body* body = body_) {
        const float upm = world->UnitsPerMetre();
        // Box2D works in metres: at 200 units per metre, x = 500 becomes 2.5.
        body->SetTransform(b2Vec2(position.x / upm, position.y / upm), body->GetAngle());
        writtenPosition_ = position;
    }
}

// Only records the target; nothing moves during this call, and a later call replaces it.
void Rigidbody2D::MovePosition(glm::vec2 position) {
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

glm::vec2 Rigidbody2D::Velocity() const {
    if (b2Body* body = body_) {
        const b2Vec2 v = body->GetLinearVelocity();
        return glm::vec2(v.x, v.y) * world_->UnitsPerMetre();
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    if (b2Body* body = Built()) {
        const float upm = world_->UnitsPerMetre();
        body->SetLinearVelocity(b2Vec2(velocity.x / upm, velocity.y / upm));
    }
}

float Rigidbody2D::AngularVelocity() const {
    if (b2Body* body = body_) return glm::degrees(body->GetAngularVelocity());
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = body_) body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

// Still returns null when the component is inactive, has no field, or its field is disabled, so
// callers must check.
b2Body* Rigidbody2D::Built() {
    // A body enabled since the last step is made now, so what is done to it is not lost.
    if (!body_ && IsActiveAndEnabled())
        if (PhysicsWorld2D* world = PhysicsWorld2D::Of(GetGameObject()); world && world->IsActiveAndEnabled())
            world->Sync();
    return body_;
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    b2Body* body = Built();
    if (!body || type_ != RigidbodyType2D::Dynamic || !body->IsEnabled()) {
        // With no active body, an impulse becomes a velocity change at once: 400 on mass 2 adds
        // 200 units per second. A continuous force is dropped.
        if (mode == ForceMode2D::Impulse && type_ == RigidbodyType2D::Dynamic) velocity_ += force / mass_;
        return;
    }
    const float upm = world_->UnitsPerMetre();
    // Scaling by units per metre gives the same result as the branch above: 400 / 200 = 2, over
    // mass 2 is 1 metre, or 200 units, per second.
    const b2Vec2 f(force.x / upm, force.y / upm);
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(f, true);
    else
        body->ApplyForceToCenter(f, true);
}

// A sleeping body still counts, as Box2D keeps it enabled.
bool Rigidbody2D::IsSimulated() const {
    b2Body* body = body_;
    return body && body->IsEnabled();
}

void Rigidbody2D::MarkCollidersDirty() {
    for (Collider2D* c : GetGameObject()->GetComponentsInChildren<Collider2D>(true)) c->ShapeChanged();
}

void Rigidbody2D::OnEnable() {
    MarkCollidersDirty();
    // A body kept through a disable is switched back on, not queued to be built again.
    if (b2Body* body = body_) {
        body->SetEnabled(true);
        return;
    }
    if (!world_) PhysicsWorld2D::AddPending(this);
}

void Rigidbody2D::OnDisable() {
    MarkCollidersDirty();
    // Must leave the waiting list too, or a component disabled before its body was made would stay
    // queued.
    PhysicsWorld2D::RemovePending(this);
    if (b2Body* body = body_) body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    PhysicsWorld2D::RemovePending(this);
    if (world_) world_->Forget(this);
}

}  // namespace engine
