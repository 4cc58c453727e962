#pragma once
#include <string_view>

namespace engine {

// A snapshot of the state an animator is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // of "Base Layer.<name>"
    // Whole loops played plus the fraction of the current one; passes 1 for a finished clip too.
    float normalizedTime = 0.f;
    float length = 0.f;  // seconds of one playback at speed 1
    float speed = 1.f;
    bool loop = false;

    // True for the state's short name or its full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const;
};

}  // namespace engine
