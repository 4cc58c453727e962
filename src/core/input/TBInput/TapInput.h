#pragma once
#include <glm/glm.hpp>

namespace TBInput {

// A recognised tap.
struct TapInput {
    glm::vec2 PressPosition{0.f};
    glm::vec2 ReleasePosition{0.f};
    double TapDuration = 0.0;
    float TapDrift = 0.f;    // length of the path travelled between press and release
    double TimeStamp = 0.0;  // time of the release
};

}  // namespace TBInput
