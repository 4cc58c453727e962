#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameEvents/AbstractGameEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/world/Collider.h"

// Raises its event when the player's collider enters this object's trigger volume: the box or sphere
// collider on the same object. Each frame it looks for the colliders that overlap the volume; one that
// was outside the last time counts as entering, so leaving and coming back raises the event again.
class TriggerEvent : public engine::Component {
public:
    static constexpr std::string_view k_PlayerTag = "Player";

    TIBBELOT_CLONEABLE(TriggerEvent)
    TriggerEvent() = default;
    // A copy starts with nobody inside its volume.

    // Does nothing without an event.
    std::shared_ptr<AbstractGameEvent> m_Event;

    // A collider has entered the volume: raises the event when its object carries the player's tag.
    void OnTriggerEnter(engine::Collider& other);
    // Whether the collider is inside the volume as the last frame found it.
    bool IsInside(const engine::Collider& other) const;

    void Update() override;
    void OnDisable() override;

private:
    engine::Fresh<std::vector<engine::Ref<engine::Collider>>> _inside;
};
