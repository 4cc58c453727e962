#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

// Tells its listener whenever the size of its rect changes (the layout pass of a frame resized it).
class RectUpdateEvent : public engine::Component {
public:
    RectUpdateEvent() = default;
    TIBBELOT_CLONEABLE(RectUpdateEvent)
    RectUpdateEvent(const RectUpdateEvent& other) : Component(other), _rect(other._rect) {}

    std::function<void(engine::RectTransform*)> onUpdateRect;

    void Awake() override;
    // The size is compared once per frame, before that frame's layout, with what the last layout left.
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_rect); }

private:
    engine::Ref<engine::RectTransform> _rect;
    glm::vec2 _lastSize{-1.f};
};
