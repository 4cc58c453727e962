/*
 * Shows or hides the button by its scale alone, leaving the object active so its routine can run.
 * ResetButton is the single entry: start, enabling, a return to the home and the end of a game all
 * lead there. It shrinks the button to zero and starts one routine that polls until the game is
 * playable, pops the button in and then pulses it.
 */
#include "minigames/AvoidPoopsButton.h"

#include <cmath>

#include "core/boot/SceneController.h"
#include "minigames/AvoidPoopsGameController.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"

namespace AvoidPoops {

namespace {
void Scale(engine::Transform* t, float s) {
    if (t) t->SetLocalScale(glm::vec3(s, s, 1.f));
}
bool InHome() {
    auto* scenes = SceneController::HasInstance() ? SceneController::Instance() : nullptr;
    return scenes && scenes->CurrentSceneName() == SceneName::Ingame;
}
}  // namespace

void AvoidPoopsButton::Start() {
    if (!scaleTarget) scaleTarget.Reset(GetTransform());
    if (auto* item = GetGameObject()->GetComponent<UIItem>()) {
        engine::Ref<AvoidPoopsButton> self(this);
        item->Clickable(engine::Delegate<void()>([self] {
            if (self) self->OnClick();
        }));
    }
    // The scene event is static and can outlive the button, so OnDestroy removes this same
    // handler; the flag keeps the two in step.
    if (!_subscribed) {
        _subscribed = true;
        SceneController::onSceneChanged += {this, &AvoidPoopsButton::OnSceneChanged};
    }
    ResetButton();
}

void AvoidPoopsButton::OnDestroy() {
    if (_subscribed) SceneController::onSceneChanged -= {this, &AvoidPoopsButton::OnSceneChanged};
    _subscribed = false;
}

void AvoidPoopsButton::OnSceneChanged(SceneName scene) {
    if (scene == SceneName::Ingame) ResetButton();
}

void AvoidPoopsButton::OnEnable() {
    ResetButton();
}

void AvoidPoopsButton::OnDisable() {
    _routine.Reset();
}

void AvoidPoopsButton::ResetButton() {
    // The old routine must stop before the scale is zeroed, or its pulse would enlarge the button
    // again on the next frame.
    _routine.Reset();
    Scale(scaleTarget ? scaleTarget.Get() : GetTransform(), 0.f);
    if (!InHome() || !GetGameObject()->ActiveInHierarchy()) return;
    _routine = engine::OwnedRoutine::Start(this, [this] { return WaitThenShow(); });
}

void AvoidPoopsButton::ResetAll() {
    for (AvoidPoopsButton* button : engine::FindObjectsOfType<AvoidPoopsButton>()) button->ResetButton();
}

// The exact comparison works because ResetButton writes a literal zero.
bool AvoidPoopsButton::IsResting() const {
    const engine::Transform* t = scaleTarget ? scaleTarget.Get() : GetTransform();
    return t->LocalScale().x == 0.f;
}

void AvoidPoopsButton::OnClick() {
    if (!AvoidPoopsGameController::isPlayable()) return;
    if (auto* popups = PopupManager::Instance()) popups->ShowAvoidPoops();
}

engine::Task<> AvoidPoopsButton::WaitThenShow() {
    while (!AvoidPoopsGameController::isPlayable()) co_await engine::Seconds(1.0);
    co_await PopIn();
}

engine::Task<> AvoidPoopsButton::PopIn() {
    engine::Transform* target = scaleTarget ? scaleTarget.Get() : GetTransform();
    float t = 0.f;
    while (t < 0.5f) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // The cap matters on the last frame: at t = 0.52 the quotient would be 1.04.
        Scale(target, std::min(1.f, t / 0.5f));
    }
    // Then it breathes between full size and a little more, for as long as it shows.
    float phase = 0.f;
    for (;;) {
        co_await engine::NextFrame();
        phase += engine::Time::deltaTime();
        const float cycle = std::fmod(phase, 1.f);
        // A triangle wave with a period of one second: phase 0.25 gives k = 0.5 and scale 1.025,
        // 0.5 gives the peak of 1.05, and 0.75 is back at 1.025.
        const float k = cycle < 0.5f ? cycle / 0.5f : (1.f - cycle) / 0.5f;
        Scale(target, 1.f + 0.05f * k);
    }
}

}  // namespace AvoidPoops
