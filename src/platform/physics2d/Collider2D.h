#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// Base of the 2D colliders of a field. A collider moves with the nearest Rigidbody2D at or above its
// object (inside the same field), else it is static where its object stands. Its layer is its
// object's layer (0..15): the world's layer matrix says which layers meet, and queries filter by a
// mask of layers. A trigger reports enter and leave but pushes nothing. Shapes scale with the scale of
// the objects between the collider and its field, never with the field's own scale.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    glm::vec2 Offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body it moves with, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;
    PhysicsWorld2D* World() const { return world_; }
    // Whether it is in its world's simulation now (enabled, on an active object under a field).
    bool IsSimulated() const { return fixture_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    // Setters of a subclass's shape call this so the world rebuilds the fixture before its next step.
    void ShapeChanged() { dirty_ = true; }

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    glm::vec2 offset_{0.f};
    float friction_ = 0.4f;
    float bounciness_ = 0.f;

    // The world's bookkeeping; a copy starts outside any world.
    Fresh<PhysicsWorld2D*> world_ = nullptr;
    Fresh<b2Fixture*> fixture_ = nullptr;
    Fresh<b2Body*> ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    Fresh<Rigidbody2D*> builtOn_ = nullptr;
    Fresh<bool> dirty_ = true;
    Fresh<glm::vec2> builtPosition_{glm::vec2(0.f)};  // its place on the body when the fixture was made
    Fresh<float> builtAngle_ = 0.f;
    Fresh<glm::vec2> builtScale_{glm::vec2(1.f)};
    Fresh<int> builtLayer_ = -1;
};

}  // namespace engine
