#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class Component;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// A small flip-book: steps a renderer through a strip of frames, there and back, then rests a random
// time. Its routine runs on the face component that owns it.
class Blinker {
public:
    using Frames = std::vector<std::shared_ptr<engine::Sprite>>;
    Blinker(engine::SpriteRenderer* renderer, Frames textures, float stepDuration, float minInterval,
            float maxInterval, int count);

    // Starts the blink routine on owner, stopping a routine of this blinker that still runs.
    void Start(engine::Component* owner);
    void StopRoutine();
    engine::Task<> Blink();

    void SetExpressionActive(bool isActive) { _isExpressionActive = isActive; }
    bool IsExpressionActive() const { return _isExpressionActive; }
    void ResetBlinkCount() { _currentBlinkCount = 0; }
    void InitializeBlinkVariables();
    // Shows the frame (stepped first unless isReset); the timer restarts either way.
    void UpdateAnimationFrame(bool isReset);
    int CurrentFrame() const { return _currentFrame; }

    engine::OwnedRoutine BlinkRoutine;

private:
    void CheckForDirectionChangeAndUpdateBlinkCount();

    float _blinkAnimationDuration;
    int _blinkCount;
    float _blinkMaxInterval;
    float _blinkMinInterval;
    Frames _blinkTextures;
    engine::Ref<engine::SpriteRenderer> _renderer;
    int _currentBlinkCount = 0;
    int _currentFrame = 0;
    int _direction = 1;
    bool _isExpressionActive = false;
    float _timer = 0.f;
};
