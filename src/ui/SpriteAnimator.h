#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Task.h"
#include "platform/ui/Image.h"

// A flip-book on the image of its own object: each frame shows for frameDuration seconds of game time,
// round and round until stopped.
class SpriteAnimator : public engine::Component {
public:
    SpriteAnimator() = default;
    TIBBELOT_CLONEABLE(SpriteAnimator)

    std::vector<std::shared_ptr<engine::Sprite>> animationFrames;
    float frameDuration = 0.1f;
    engine::Ref<engine::Image> imageRenderer;

    // From the first frame again; nothing without frames or without an image.
    void StartAnimation();
    // The frame on show stays.
    void StopAnimation();
    bool IsAnimating() const { return _animating; }

    void OnDisable() override { _animating = false; }

private:
    engine::Task<> Loop();
    engine::Fresh<bool> _animating = false;
};
