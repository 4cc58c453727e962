/*
 * Jolts the object's local position at random for a set time, then restores it. StartShake records
 * the rest position and runs Shake as a routine. The stored position doubles as the mark of a
 * running shake, so both the normal end and StopShake clear it.
 */
#include "ui/CameraShake.h"

#include <random>

#include "core/RandomUtil.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CameraShake& CameraShake::StartShake(float duration, float magnitude) {
    StopAllRoutines();
    // A shake cut short by a new one has moved the camera; its rest position is the one to come back to.
    if (!_restPosition) _restPosition = GetTransform()->LocalPosition();
    StartRoutine([this, duration, magnitude] { return Shake(duration, magnitude); });
    return *this;
}

CameraShake& CameraShake::OnFinished(std::function<void()> onShakeFinished) {
    _onShakeFinished = std::move(onShakeFinished);
    return *this;
}

bool CameraShake::StopShake() {
    StopAllRoutines();
    if (_restPosition) GetTransform()->SetLocalPosition(*_restPosition);
    _restPosition.reset();
    _onShakeFinished = nullptr;
    return false;
}

engine::Task<> CameraShake::Shake(float duration, float magnitude) {
    // Each jolt is added to this fixed position, so the offsets never build up into a drift.
    const glm::vec3 rest = *_restPosition;
    std::uniform_real_distribution<float> jolt(-1.f, 1.f);
    auto& random = core::RandomUtil::Generator();
    for (float elapsed = 0.f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        const float r1 = jolt(random), r2 = jolt(random);
        GetTransform()->SetLocalPosition(rest + glm::vec3(r1 * magnitude, r2 * magnitude, 0.f));
        co_await engine::NextFrame();
    }
    GetTransform()->SetLocalPosition(rest);
    _restPosition.reset();
    // The action is moved out and the rest position already cleared before the call, so an action
    // that starts another shake finds clean state and its own new action is kept.
    if (auto finished = std::move(_onShakeFinished)) {
        _onShakeFinished = nullptr;
        finished();
    }
}
