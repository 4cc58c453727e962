#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics2d/Collision2D.h"

class b2World;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The 2D physics of one game field: the object it is on is the field, and every body and collider
// below it lives in the field's local space, so scaling the field (a popup's scale-in, a zoom) never
// rescales the simulation. It steps at a fixed 0.02 s from an accumulator of game time: nothing steps
// while the time scale is 0, and one long frame runs at most kMaxStepsPerFrame steps (the rest is
// dropped, the game slows down instead of freezing to catch up). Trigger and collision events are
// gathered during a step and delivered after it, when bodies may be moved, made or destroyed.
class PhysicsWorld2D : public Component {
public:
    TIBBELOT_CLONEABLE(PhysicsWorld2D)
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxStepsPerFrame = 8;
    // Field units per Box2D metre: the games' speeds (a few thousand units a second) then stay far
    // under Box2D's travel limit of 2 m per step, and their sizes in its preferred range.
    static constexpr float kDefaultUnitsPerMetre = 200.f;
    static constexpr int kLayerCount = 16;
    static constexpr int kAllLayers = 0xFFFF;

    PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D& other);
    ~PhysicsWorld2D() override;

    float UnitsPerMetre() const { return unitsPerMetre_; }
    // Only before the first body is made.
    void SetUnitsPerMetre(float units);
    glm::vec2 Gravity() const { return gravity_; }  // units per second squared
    void SetGravity(glm::vec2 gravity);
    // Whether colliders of the two layers meet (all do at first).
    bool GetLayerCollision(int layerA, int layerB) const;
    void SetLayerCollision(int layerA, int layerB, bool collide);

    // Adds deltaTime of game time to the accumulator and runs the steps that are due; returns how many.
    // The frame loop calls it once per frame with the frame's game time.
    int Simulate(float deltaTime);
    // One fixed step: FixedUpdate of the field's behaviours, the bodies taken from their transforms,
    // the Box2D step, the transforms from the bodies, then the events.
    void Step();
    uint64_t StepCount() const { return stepCount_; }

    // The nearest collider along the ray (a direction of zero length hits nothing). Colliders that
    // contain the origin are not hit, nor those outside the mask or, when hitTriggers is off, triggers.
    std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                        int layerMask = kAllLayers, bool hitTriggers = true);
    // The colliders overlapping the circle, nearest first, leaving out those of ignore's body (the
    // caller's own fixtures).
    void OverlapCircleAll(glm::vec2 point, float radius, std::vector<Collider2D*>& out,
                          int layerMask = kAllLayers, const Rigidbody2D* ignore = nullptr);
    Collider2D* OverlapCircle(glm::vec2 point, float radius, int layerMask = kAllLayers,
                              const Rigidbody2D* ignore = nullptr);

    // The field a body, collider or behaviour on object belongs to: the nearest world at or above it.
    static PhysicsWorld2D* Of(const GameObject* object);
    // An object's position in this field's space.
    glm::vec2 FieldPosition(const GameObject* object) const;
    // Moves an object (under this field) to a position and angle (radians) of the field's space.
    void PlaceObject(GameObject* object, glm::vec2 position, float angle) const;

    // The Box2D world itself, for measuring it alone.
    b2World& Box2DWorld();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct State;

    State& S();
    // Bodies and colliders enabled before their field was, or outside any field, wait here.
    static void AddPending(Component* c);
    static void RemovePending(Component* c);
    void TakePending();
    void Sync();
    void Forget(Rigidbody2D* body);
    void Forget(Collider2D* collider);
    void DestroyFixture(Collider2D* collider);
    void BuildBody(Rigidbody2D* body);
    void BuildFixture(Collider2D* collider, Rigidbody2D* on);
    void WriteBack();
    void FindKinematicTriggers();
    void SweepContinuousBodies();
    void Deliver();
    void MarkAllCollidersDirty();

    float unitsPerMetre_ = kDefaultUnitsPerMetre;
    glm::vec2 gravity_{0.f};
    std::array<uint16_t, kLayerCount> layerMasks_{};

    Fresh<std::unique_ptr<State>> state_;
    Fresh<float> accumulator_ = 0.f;
    Fresh<uint64_t> stepCount_ = 0;
    Fresh<int> hookId_ = 0;
};

}  // namespace engine
