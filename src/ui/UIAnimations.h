#pragma once
#include "platform/engine/tween/Sequence.h"

namespace engine {
class Image;
}

// Small shared UI animations.
class UIAnimations {
public:
    // Fades the image's opacity to 1 over half of duration, then to 0 over the other half, once; the
    // returned sequence can be killed early and ends with the image. None without an image.
    static engine::tween::Sequence PlayImageAlphaPulseAnimation(engine::Image* image, float duration);
};
