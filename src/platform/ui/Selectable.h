#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Graphic;
class Transform;

// Base of the widgets a player presses. It is interactable only when its own flag and every
// CanvasGroup above it allow; a widget that is not still takes the hit (nothing behind it is pressed)
// but does nothing. Pressing shows on the target graphic as a colour tint, or as a scale of the
// target transform. The tint multiplies the graphic's colour, so a white block leaves it as set.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, Scale };
    enum class SelectionState { Normal, Pressed, Disabled };

    struct ColorBlock {
        engine::Color normalColor = engine::Color::White();
        engine::Color pressedColor = engine::Color::FromHex(0xC8C8C8);
        engine::Color disabledColor = engine::Color::FromHex(0xC8C8C8, 0.5f);
        float colorMultiplier = 1.f;
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_.Reset(g); }
    Transition GetTransition() const { return transition_; }
    // Leaving the tint puts the graphic's own colour back, so a button made inside a hidden group does
    // not keep the disabled tint.
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    // Scale transition: the target's scale while pressed, relative to its scale at rest.
    float PressedScale() const { return pressedScale_; }
    void SetPressedScale(float s) { pressedScale_ = s; }
    // The transform the scale transition acts on (the target graphic's by default).
    void SetScaleTarget(Transform* t) { scaleTarget_.Reset(t); }

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Selectable() = default;
    // Shows the current state on the target now.
    void ApplyState();

private:
    Transform* ScaleTransform() const;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    float pressedScale_ = 0.92f;
    Ref<Graphic> targetGraphic_;
    Ref<Transform> scaleTarget_;
    Fresh<bool> pressed_ = false;
    // What the transition last applied, so a change of state (or of the groups above) shows once.
    Fresh<SelectionState> shown_ = SelectionState::Normal;
    Fresh<bool> scaled_ = false;
    Fresh<bool> tinted_ = false;
    Fresh<engine::Color> base_;
    Fresh<engine::Color> lastTint_;
    Fresh<glm::vec3> restScale_{1.f};
};

}  // namespace engine
