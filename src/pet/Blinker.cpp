/*
 * Plays a strip of frames forwards and backwards, with a random rest before each blink. Blink
 * waits and keeps time, UpdateAnimationFrame moves one frame along, and the direction check then
 * turns round at the ends and counts them. The routine uses this object directly, so a Blinker
 * must stay alive and in place while it runs.
 */
#include "pet/Blinker.h"

#include <algorithm>
#include <random>

#include "core/RandomUtil.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Time.h"
#include "platform/world/SpriteRenderer.h"

Blinker::Blinker(engine::SpriteRenderer* renderer, Frames textures, float stepDuration, float minInterval,
                 float maxInterval, int count)
    : _blinkAnimationDuration(stepDuration),
      // A count of 0 or less would never end a blink; it blinks once instead.
      _blinkCount(count > 0 ? count : 2),
      _blinkMaxInterval(maxInterval),
      _blinkMinInterval(minInterval),
      _blinkTextures(std::move(textures)),
      _renderer(renderer) {}

void Blinker::Start(engine::Component* owner) {
    StopRoutine();
    BlinkRoutine = engine::OwnedRoutine::Start(owner, [this] { return Blink(); });
}

void Blinker::StopRoutine() {
    BlinkRoutine.Reset();
}

void Blinker::InitializeBlinkVariables() {
    _currentBlinkCount = 0;
    _currentFrame = 0;
    _direction = 1;
    _timer = 0.f;
}

void Blinker::UpdateAnimationFrame(bool isReset) {
    _timer = 0.f;
    if (_blinkTextures.empty()) return;
    if (!isReset) _currentFrame += _direction;
    _currentFrame = std::clamp(_currentFrame, 0, static_cast<int>(_blinkTextures.size()) - 1);
    if (engine::SpriteRenderer* r = _renderer.Get())
        r->SetSprite(_blinkTextures[static_cast<size_t>(_currentFrame)]);
}

// Counts ends reached, not whole blinks. With three frames the steps show 1, 2, 1, 0: frame 2
// makes the count 1 and frame 0 makes it 2, so a count of 2 is one closing and opening. With one
// frame or none, every step counts as an end, so the loop still finishes.
void Blinker::CheckForDirectionChangeAndUpdateBlinkCount() {
    const int last = static_cast<int>(_blinkTextures.size()) - 1;
    if (_currentFrame == 0 || _currentFrame == last) {
        _direction = -_direction;
        ++_currentBlinkCount;
    }
}

engine::Task<> Blinker::Blink() {
    InitializeBlinkVariables();
    for (;;) {
        // Sorting the two limits keeps the distribution's range valid even if they were given in
        // reverse.
        const float lo = std::min(_blinkMinInterval, _blinkMaxInterval);
        const float hi = std::max(_blinkMinInterval, _blinkMaxInterval);
        std::uniform_real_distribution<float> rest(lo, hi);
        co_await engine::Seconds(hi > lo ? rest(core::RandomUtil::Generator()) : lo);
        while (_currentBlinkCount < _blinkCount) {
            // The wait comes before the expression check, so a paused blink still yields each
            // frame instead of spinning. The timer stands still during the pause.
            co_await engine::NextFrame();
            if (_isExpressionActive) continue;
            _timer += engine::Time::deltaTime();
            if (_timer >= _blinkAnimationDuration) {
                UpdateAnimationFrame(false);
                CheckForDirectionChangeAndUpdateBlinkCount();
            }
        }
        _currentBlinkCount = 0;
    }
}
