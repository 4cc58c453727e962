#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

// Tells its listener whenever the size of its rect changes (the layout pass of a frame resized it).
class RectUpdateEvent : public engine::Component {
public:
    RectUpdateEvent() = default;
    TIBBELOT_CLONEABLE(RectUpdateEvent)

    engine::Fresh<std::function<void(engine::RectTransform*)>> onUpdateRect;

    void Awake() override;
    // The size is compared once per frame, before that frame's layout, with what the last layout left.
    void LateUpdate() override;

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Fresh<glm::vec2> _lastSize{-1.f};
};
