#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
}

// The kinds of small pooled items kept over the pet; each kind has its own pool in the main UI.
enum class FloatingUIItemType { None = -1, CareBubble = 0, SleepyEffect = 1, MiniGameBubble = 2 };

// An item kept over a world anchor of the pet (a care bubble, the sleep effect, the mini-game bubble).
// It faces the camera and can keep one apparent size whatever the camera's distance.
class FloatingUIItem : public engine::Component {
public:
    FloatingUIItem() = default;
    TIBBELOT_CLONEABLE(FloatingUIItem)

    FloatingUIItemType ItemType = FloatingUIItemType::None;
    bool isLookAtCamera = true;
    bool isMaintainWorldScale = false;
    // The scale at distance 1 under an unscaled parent.
    glm::vec3 constantWorldScale{1.f, 1.f, 1.f};
    engine::Ref<engine::Camera> mainCamera;

    void Awake() override { OnCreated(); }
    void LateUpdate() override;

protected:
    // Runs when the component is created: takes the main UI's camera. Subclasses extend it.
    virtual void OnCreated();
};

// Configures an item freshly taken from its pool.
class FloatingUIItemSettings {
public:
    virtual ~FloatingUIItemSettings() = default;
    virtual void ApplySettings(FloatingUIItem* floatingUIItem) const = 0;
};
