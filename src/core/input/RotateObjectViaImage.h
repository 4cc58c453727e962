#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class Transform;
}

// On a UI element: dragging across the element turns TargetObject about its own vertical axis.
class RotateObjectViaImage : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
public:
    // Degrees per pixel per second.
    static constexpr float RotateSpeed = 15.f;

    // The transform to turn; set by the element's owner.
    engine::Ref<engine::Transform> TargetObject;

    RotateObjectViaImage() = default;
    TIBBELOT_CLONEABLE(RotateObjectViaImage)

    bool IsRotating() const { return _isRotating; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::Fresh<bool> _isRotating = false;
    engine::Fresh<float> _lastX = 0.f;
};
