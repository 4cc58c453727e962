#pragma once
#include "platform/physics2d/Collider2D.h"

namespace engine {

// A circle round the offset; its radius scales with the larger of the two scale axes.
class CircleCollider2D : public Collider2D {
public:
    TIBBELOT_CLONEABLE(CircleCollider2D)
    CircleCollider2D() = default;

    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 50.f;
};

}  // namespace engine
