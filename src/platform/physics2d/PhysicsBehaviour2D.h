#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics2d/Collision2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// Base of the behaviours that take part in the field's physics: FixedUpdate runs before each fixed
// step of the world the object is under, and the trigger and collision handlers run after the step
// (never inside it, when the world is locked), for the colliders on this object or on the bodies this
// object carries. A subclass that overrides OnEnable or OnDisable calls these.
class PhysicsBehaviour2D : public Component {
public:
    ~PhysicsBehaviour2D() override;

    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    void OnEnable() override;
    void OnDisable() override;

    // The enabled behaviours, in enabling order.
    static const std::vector<PhysicsBehaviour2D*>& Enabled();
    // The field it belongs to, found when it was enabled (null outside any field).
    PhysicsWorld2D* Field();

protected:
    PhysicsBehaviour2D() = default;
    PhysicsBehaviour2D(const PhysicsBehaviour2D&) = default;

private:
    void Unregister();
    Fresh<bool> registered_ = false;
    Fresh<bool> fieldKnown_ = false;
    Ref<PhysicsWorld2D> field_;
};

}  // namespace engine
