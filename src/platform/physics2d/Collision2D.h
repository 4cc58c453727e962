#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;

// What a collision handler is told of one contact, seen from the side receiving it. Positions and
// velocities are in the field's units.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other side
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other side's body, when it has one
    glm::vec2 point{0.f};                 // a contact point (zero when the contact is ending)
    glm::vec2 normal{0.f};                // from the receiver towards the other side
    glm::vec2 relativeVelocity{0.f};      // the other side's velocity relative to the receiver's
};

// A ray cast's nearest hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.f};
    glm::vec2 normal{0.f};
    float distance = 0.f;
    float fraction = 0.f;
};

}  // namespace engine
