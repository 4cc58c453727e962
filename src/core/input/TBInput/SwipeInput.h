#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace TBInput {

// A gesture as the swipe events report it.
struct SwipeInput {
    int32_t InputId = 0;
    glm::vec2 StartPosition{0.f};
    glm::vec2 PreviousPosition{0.f};
    glm::vec2 EndPosition{0.f};
    glm::vec2 SwipeDirection{0.f};  // unit vector from start to end; zero when they (almost) coincide
    float SwipeVelocity = 0.f;      // travel distance over duration; 0 for no duration
    float TravelDistance = 0.f;
    double SwipeDuration = 0.0;
    float SwipeSameness = 0.f;
};

}  // namespace TBInput
