#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

// A button with two looks: "Enabled" while it can be used and "Disabled" while it cannot.
class ButtonActive : public engine::Component {
public:
    ButtonActive() = default;
    TIBBELOT_CLONEABLE(ButtonActive)

    engine::Ref<engine::Button> m_Button;
    // When unset, the children named "Enabled" and "Disabled" (a missing one is logged).
    engine::Ref<engine::GameObject> Enabled;
    engine::Ref<engine::GameObject> Disabled;
    // The off look still takes taps.
    bool interactableOnDisable = false;

    // The object's button, added when it has none.
    engine::Button* Button();
    void SetActive(bool active);
    void AddListener(std::function<void()> onClick);
    bool IsActive() const;

    void Awake() override;
};
