/*
 * Turns the button's selection state into scale tweens on the same object. Update polls that state
 * each frame and calls Press or Release when it differs from the one last shown. Both share one
 * tween handle, and the rest scale taken at the press is what the release and the disabling go
 * back to.
 */
#include "ui/ButtonAnimator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/Button.h"

using engine::tween::Ease;

void ButtonAnimator::Update() {
    const auto* button = GetComponent<engine::Button>();
    const bool pressed =
        button && button->CurrentSelectionState() == engine::Selectable::SelectionState::Pressed;
    // Without this return a held button would restart its tween every frame.
    if (pressed == _showingPressed) return;
    if (pressed)
        Press();
    else
        Release();
}

void ButtonAnimator::Press() {
    engine::Transform* t = GetTransform();
    // A press during the spring back keeps the rest scale taken before it.
    if (!_animating) _restScale = t->LocalScale();
    // _animating stays set until the release tween completes, which marks _restScale as the scale
    // to return to. A rest scale of 1 goes down to 0.92.
    _showingPressed = true;
    _animating = true;
    _tween.Kill();
    engine::Ref<engine::Transform> target(t);
    _tween = engine::tween::To([target] { return target->LocalScale(); },
                               [target](glm::vec3 s) { target->SetLocalScale(s); },
                               _restScale * kPressedScale, kPressDuration)
                 .SetEase(Ease::OutQuad)
                 .SetUpdate(true)
                 .SetLink(*GetGameObject());
}

void ButtonAnimator::Release() {
    _showingPressed = false;
    // The press tween may still be running and would write the same scale.
    _tween.Kill();
    engine::Ref<engine::Transform> target(GetTransform());
    _tween =
        engine::tween::To([target] { return target->LocalScale(); },
                          [target](glm::vec3 s) { target->SetLocalScale(s); }, _restScale, kReleaseDuration)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .SetLink(*GetGameObject())
            .OnComplete([this] { _animating = false; });
}

void ButtonAnimator::OnDisable() {
    // A button hidden mid-press comes back at rest.
    _tween.Kill();
    // The check matters because _restScale holds a real measurement only once a press has been
    // made.
    if (_animating) GetTransform()->SetLocalScale(_restScale);
    _animating = false;
    _showingPressed = false;
}

void ButtonAnimator::OnDestroy() {
    _tween.Kill();
}
