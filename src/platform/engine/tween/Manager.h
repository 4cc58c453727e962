#pragma once

namespace engine::tween {

// Drives every tween. The engine calls Tick once per frame in its tween phase. A tween created before a
// Tick is first advanced by it; one created during a Tick (by a callback) waits for the next, so it never
// jumps. Callbacks may create and kill tweens, themselves included, at any time.
class Manager {
public:
    static void Tick(float scaledDelta, float unscaledDelta);

    // Each returns how many tweens it killed. Tweens inside sequences are left to their sequence.
    static int KillAll(bool complete = false);
    static int Kill(const void* target, bool complete = false);

    static bool IsTweening(const void* target);
    static int ActiveCount();
    // Forgets every tween without running any callback (engine shut-down, test tear-down).
    static void Clear();
};

}  // namespace engine::tween
