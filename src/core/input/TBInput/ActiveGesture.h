#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "core/input/TBInput/SwipeInput.h"
#include "core/input/TBInput/TapInput.h"

namespace TBInput {

// One pointer's gesture from press to release.
class ActiveGesture {
public:
    // Start and end points closer than this have no direction.
    static constexpr float kSameSpot = 0.00001f;

    ActiveGesture(int32_t inputId, glm::vec2 startPosition, double startTime);

    // Adds a sample at position p and time t.
    void SubmitPoint(glm::vec2 p, double t);

    double Duration() const { return EndTime - StartTime; }
    SwipeInput ToSwipeInput() const;
    TapInput ToTapInput() const;

    int32_t InputId;
    glm::vec2 StartPosition;
    glm::vec2 EndPosition;
    glm::vec2 PreviousPosition;
    double StartTime;
    double EndTime;
    int32_t Samples = 1;
    float TravelDistance = 0.f;
    // How well the path's steps point along the line from start to end: the mean unit step, projected.
    float SwipeDirectionSameness = 1.f;

private:
    glm::vec2 accumulatedDirections_{0.f};
};

}  // namespace TBInput
