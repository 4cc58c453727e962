#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

// One heart of a row of lives: full in its own colours, lost greyed out.
class Heart : public engine::Component {
public:
    // 0 for a full heart, 1 for a lost one: how far the image is greyed.
    float colorFactor = 0.f;

    void SetFull(bool isFull);
    bool IsFull() const { return colorFactor == 0.f; }

private:
    engine::Ref<engine::Image> _image;
};
