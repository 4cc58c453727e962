#pragma once
#include <string>

namespace engine {

// A named mark on a clip's timeline, raised by the animator each time its state's playback passes it.
struct AnimationEvent {
    float time = 0.f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.f;
    int intParameter = 0;
};

}  // namespace engine
