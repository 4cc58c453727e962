#pragma once
#include "platform/engine/tween/Sequence.h"

namespace engine {
class Image;
}

// Small shared UI animations.
class UIAnimations {
public:
    // Fades the image's opacity to 1 over half of duration, then to 0 over the other half, over and
    // over until the returned sequence is killed or the image is destroyed. None without an image.
    static engine::tween::Sequence PlayImageAlphaPulseAnimation(engine::Image* image, float duration);
};
