#pragma once
#include <cstdint>

namespace engine {

// Frame time, written by the frame loop once per frame.
class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static double realtimeSinceStartup() { return s_unscaledTime; }
    static uint64_t frameCount() { return s_frameCount; }

    // The frame loop's half: advances one frame of real duration realDelta.
    static void Advance(double realDelta);
    static void Reset();

private:
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline uint64_t s_frameCount = 0;
};

}  // namespace engine
