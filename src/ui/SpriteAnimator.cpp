/*
 * Cycles an image through its sprites with a routine; StartAnimation ends the earlier routine
 * first, so two loops never compete for the same image.
 */
#include "ui/SpriteAnimator.h"

#include "platform/engine/GameObject.h"

void SpriteAnimator::StartAnimation() {
    imageRenderer.Reset(GetComponent<engine::Image>());
    // Stopping before the check also clears _animating, so a start without frames or image leaves
    // the animator idle.
    StopAnimation();
    if (animationFrames.empty() || !imageRenderer) return;
    _animating = true;
    StartRoutine([this] { return Loop(); });
}

void SpriteAnimator::StopAnimation() {
    StopAllRoutines();
    _animating = false;
}

engine::Task<> SpriteAnimator::Loop() {
    for (size_t index = 0;; index = (index + 1) % animationFrames.size()) {
        auto* image = imageRenderer.Get();
        if (!image || animationFrames.empty()) break;
        image->SetSprite(animationFrames[index % animationFrames.size()]);
        co_await engine::Seconds(frameDuration);
    }
    _animating = false;
}
