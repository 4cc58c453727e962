#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class EventSystem;
}

// Lets the player turn this object about its own vertical axis by dragging across it. Only the first
// touch counts (the held mouse is touch 0), and nothing happens while the pointer is over the UI.
class RotateObject : public engine::Component {
public:
    // Degrees per pixel per second.
    static constexpr float RotateSpeed = 15.f;

    RotateObject() = default;
    TIBBELOT_CLONEABLE(RotateObject)

    bool IsRotating() const { return _isRotating; }

    void Awake() override;
    void Update() override;

private:
    bool HitsThisObject(glm::vec2 screenPoint) const;

    engine::Fresh<engine::Ref<engine::EventSystem>> _eventSystem;
    engine::Fresh<bool> _isRotating = false;
    engine::Fresh<float> _lastX = 0.f;
};
