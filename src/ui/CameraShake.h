#pragma once
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

// Shakes its own object's local position (the main camera's) for a while, then puts it back.
class CameraShake : public engine::Component {
public:
    CameraShake() = default;
    TIBBELOT_CLONEABLE(CameraShake)

    // Every frame for duration seconds of game time the position jumps within magnitude of its rest
    // position. A shake started while one runs keeps the first one's rest position.
    CameraShake& StartShake(float duration, float magnitude);
    // Run once when the present shake ends.
    CameraShake& OnFinished(std::function<void()> onShakeFinished);
    // Ends a running shake at its rest position without the finish action; answers false.
    bool StopShake();
    bool IsShaking() const { return _restPosition.has_value(); }

private:
    engine::Task<> Shake(float duration, float magnitude);

    engine::Fresh<std::function<void()>> _onShakeFinished;
    engine::Fresh<std::optional<glm::vec3>> _restPosition;
};
