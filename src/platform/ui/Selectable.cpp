/*
 * Presses, enabling and SetInteractable feed one derived state, and ApplyState turns that state
 * into a tint or a scale on the target. Update compares the derived state with shown_, which
 * catches changes that arrive without a call here, such as a canvas group above being switched.
 * base_ and restScale_ remember the look at rest, so each change starts from it and not from the
 * look last applied.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
Color Scaled(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
}  // namespace

void Selectable::Awake() {
    RectTransform::Ensure(GetGameObject());
    if (!targetGraphic_) targetGraphic_.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EventSystem::EnsureExists();
    ApplyState();
}

// Clearing the press first means ApplyState cannot choose Pressed, so a target shrunk by the Scale
// transition returns to its rest scale.
void Selectable::OnDisable() {
    pressed_ = false;
    ApplyState();
}

void Selectable::Update() {
    if (CurrentSelectionState() != shown_) ApplyState();
}

void Selectable::SetTransition(Transition t) {
    if (transition_ == Transition::ColorTint && t != Transition::ColorTint && tinted_) {
        // The base colour goes back only while the graphic still shows the last tint; a colour set
        // from outside since then is kept.
        if (Graphic* g = targetGraphic_.Get())
            if (g->GetColor() == lastTint_) g->SetColor(base_);
        tinted_ = false;
    }
    transition_ = t;
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(GetGameObject());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // Disabled outranks a held press. pressed_ survives a group above switching off, so the state
    // returns to Pressed if the group comes back before the pointer is released.
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Transform* Selectable::ScaleTransform() const {
    if (Transform* t = scaleTarget_.Get()) return t;
    if (Graphic* g = targetGraphic_.Get()) return g->GetTransform();
    return GetTransform();
}

void Selectable::ApplyState() {
    const SelectionState state = IsActiveAndEnabled() ? CurrentSelectionState() : SelectionState::Normal;
    shown_ = state;
    if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic_.Get()) {
            const Color& c = state == SelectionState::Pressed    ? colors_.pressedColor
                             : state == SelectionState::Disabled ? colors_.disabledColor
                                                                 : colors_.normalColor;
            // The tint multiplies the graphic's own colour; a colour set from outside since the last
            // tint becomes the new base.
            if (!tinted_ || g->GetColor() != lastTint_) base_ = g->GetColor();
            // Computed from base_, not from the shown colour, so tints do not pile up: a red of
            // 0.5 under a factor of 0.8 shows 0.4, and a later factor of 1 gives 0.5 again.
            lastTint_ = base_ * Scaled(c, colors_.colorMultiplier);
            tinted_ = true;
            g->SetColor(lastTint_);
        }
    } else if (transition_ == Transition::Scale) {
        Transform* t = ScaleTransform();
        if (!t) return;
        // scaled_ lets the rest scale be captured once per press. With a rest scale of 1 and a
        // factor of 0.92, a second capture would take 0.92 as the rest.
        if (state == SelectionState::Pressed && !scaled_) {
            restScale_ = t->LocalScale();
            t->SetLocalScale(restScale_ * pressedScale_);
            scaled_ = true;
        } else if (state != SelectionState::Pressed && scaled_) {
            t->SetLocalScale(restScale_);
            scaled_ = false;
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}

// Unlike the press, the release has no interactable check, so a widget disabled while held still
// lets go.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

}  // namespace engine
