/*
 * Feeds a real frame duration into two running clocks: the scaled one is capped at a third of a
 * second before scaling, the unscaled one is not.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    s_unscaledDeltaTime = static_cast<float>(realDelta);
    s_deltaTime = std::min(static_cast<float>(realDelta), kMaximumDeltaTime) * s_timeScale;
    s_time += s_deltaTime;
    s_unscaledTime += realDelta;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = s_unscaledDeltaTime = 0;
    s_timeScale = 1;
    s_time = s_unscaledTime = 0;
    s_frameCount = 0;
}

}  // namespace engine
