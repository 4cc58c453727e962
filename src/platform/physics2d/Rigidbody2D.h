#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Continuous: the body is swept between steps, so it neither tunnels through solid colliders nor
// crosses a trigger unreported, however fast it moves.
enum class CollisionDetectionMode2D { Discrete, Continuous };

// A body of the field it is under (the nearest PhysicsWorld2D above it). Positions, velocities and
// forces are in the field's local units, whatever the field's own scale. Moving the object's
// transform moves the body before the next step (a teleport, velocity kept); after each step the
// transform follows the body. A body whose object is deactivated leaves the simulation until it is
// active again.
class Rigidbody2D : public Component {
public:
    TIBBELOT_CLONEABLE(Rigidbody2D)
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    float Mass() const { return mass_; }
    void SetMass(float mass);  // above 0
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D CollisionDetection() const { return detection_; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    // In the field's space.
    glm::vec2 Position() const;
    float Rotation() const;  // degrees
    // Puts the body there at once (and its object), keeping its velocity.
    void SetPosition(glm::vec2 position);
    // Moves the body there during the next step, with the velocity that takes it there, so it pushes
    // what is in the way; meant for kinematic bodies.
    void MovePosition(glm::vec2 position);
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // A force acts over the next step; an impulse changes the velocity at once (by impulse / mass).
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

    PhysicsWorld2D* World() const { return world_; }
    bool IsSimulated() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    void ApplySettings();
    b2Body* Built();
    void MarkCollidersDirty();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    float linearDrag_ = 0.f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;

    Fresh<PhysicsWorld2D*> world_ = nullptr;
    Fresh<b2Body*> body_ = nullptr;
    Fresh<glm::vec2> velocity_{glm::vec2(0.f)};  // kept while the body is not built
    Fresh<float> angularVelocity_ = 0.f;
    Fresh<glm::vec2> writtenPosition_{glm::vec2(0.f)};  // where the transform was last put or read
    Fresh<float> writtenAngle_ = 0.f;
    Fresh<bool> hasMoveTarget_ = false;
    Fresh<glm::vec2> moveTarget_{glm::vec2(0.f)};
    Fresh<bool> movedLastStep_ = false;
    Fresh<glm::vec2> velocityBeforeMove_{glm::vec2(0.f)};
};

}  // namespace engine
