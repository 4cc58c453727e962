/*
 * Accumulates one pointer's path sample by sample and condenses it into a swipe or tap record.
 * SubmitPoint keeps the running totals, and the conversion methods only read them, so a snapshot
 * can be taken at any moment of the gesture.
 */
#include "core/input/TBInput/ActiveGesture.h"

namespace TBInput {

namespace {
glm::vec2 DirectionBetween(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    return length <= ActiveGesture::kSameSpot ? glm::vec2(0.f) : d / length;
}
}  // namespace

ActiveGesture::ActiveGesture(int32_t inputId, glm::vec2 startPosition, double startTime)
    : InputId(inputId),
      StartPosition(startPosition),
      EndPosition(startPosition),
      PreviousPosition(startPosition),
      StartTime(startTime),
      EndTime(startTime) {}

void ActiveGesture::SubmitPoint(glm::vec2 p, double t) {
    // Set before the early return, so holding still lengthens the duration though it adds no
    // sample.
    EndTime = t;
    const glm::vec2 step = p - EndPosition;
    const float length = glm::length(step);
    if (length == 0.f) return;
    ++Samples;
    accumulatedDirections_ += step / length;
    const glm::vec2 startDirection = DirectionBetween(StartPosition, p);
    PreviousPosition = EndPosition;
    // Samples counts the start point too, so Samples - 1 is the number of steps. Steps (3, 0) and
    // (0, 4) sum to (1, 1) as unit vectors; projected on the start-to-end direction (0.6, 0.8)
    // that is 1.4, and over 2 steps 0.7.
    SwipeDirectionSameness =
        glm::dot(startDirection, accumulatedDirections_) / static_cast<float>(Samples - 1);
    TravelDistance += length;
    EndPosition = p;
}

SwipeInput ActiveGesture::ToSwipeInput() const {
    SwipeInput s;
    s.InputId = InputId;
    s.StartPosition = StartPosition;
    s.PreviousPosition = PreviousPosition;
    s.EndPosition = EndPosition;
    s.SwipeDirection = DirectionBetween(StartPosition, EndPosition);
    const double duration = Duration();
    s.SwipeVelocity = duration > 0.0 ? static_cast<float>(TravelDistance / duration) : 0.f;
    s.TravelDistance = TravelDistance;
    s.SwipeDuration = duration;
    s.SwipeSameness = SwipeDirectionSameness;
    return s;
}

TapInput ActiveGesture::ToTapInput() const {
    TapInput t;
    t.PressPosition = StartPosition;
    t.ReleasePosition = EndPosition;
    t.TapDuration = Duration();
    t.TapDrift = TravelDistance;
    t.TimeStamp = EndTime;
    return t;
}

}  // namespace TBInput
