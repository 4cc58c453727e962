#pragma once
#include <glm/glm.hpp>

#include "platform/physics2d/PhysicsBehaviour2D.h"

namespace engine {
class Rigidbody2D;
}

namespace minigames {

// The ball ("Ball"): a dynamic body that goes back to where it first stood.
class Football : public engine::PhysicsBehaviour2D {
public:
    TIBBELOT_CLONEABLE(Football)
    static constexpr const char* kName = "Ball";

    // The first call takes the start position.
    void Init();
    // Back to the start, with no velocity and no spin.
    void ResetToStart();
    engine::Rigidbody2D* Body() const;

private:
    engine::Fresh<bool> initialised_ = false;
    engine::Fresh<glm::vec2> startPosition_{glm::vec2(0.f)};
};

}  // namespace minigames
