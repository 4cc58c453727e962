/*
 * Shows a toast by activating its object, playing its sound and starting the coroutine a concrete
 * toast supplies. PopupToast's coroutine holds for a moment, waits out any pause, runs a fade and
 * a rise of equal length side by side, then deactivates the object once the fade is no longer
 * active. Disabling the object kills both tweens.
 */
#include "ui/Toast.h"

#include "core/audio/PlayUISound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupManager.h"

void Toast::SetMessage(const std::string& message) {
    Message = message;
    if (auto* text = textMessage.Get()) text->SetText(message);
}

void Toast::StartFade() {
    GetGameObject()->SetActive(true);
    core::PlayUISound(AudioType, false, false);
    StartRoutine([this] { return Fade(); });
}

engine::Task<> PopupToast::Fade() {
    if (auto* group = canvasGroup.Get()) group->SetAlpha(1.f);
    co_await engine::RealSeconds(FadeOutTime);
    co_await engine::Until([this] { return !IsPause; });
    // With the defaults the hold takes 0.48 s and the fade 1.6 - 0.48 = 1.12 s. The floor keeps
    // the duration positive when LifeTime is not above FadeOutTime.
    const float duration = std::max(LifeTime - FadeOutTime, 0.01f);
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    if (group)
        _fade = engine::tween::To([group] { return group->Alpha(); },
                                  [group](float a) { group->SetAlpha(a); }, 0.f, duration)
                    .SetUpdate(true)
                    .SetLink(*GetGameObject());
    auto* rt = GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Ref<engine::RectTransform> rect(rt);
    if (rt) {
        const glm::vec2 start = rt->AnchoredPosition();
        _rise = engine::tween::To([rect] { return rect->AnchoredPosition(); },
                                  [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); },
                                  start + glm::vec2(0.f, ToAddPosY), duration)
                    .SetUpdate(true)
                    .SetLink(*GetGameObject());
    }
    // From here Pause() has no effect. The manager's slot is released while the fade still runs,
    // and only if it still holds this toast, so a newer one keeps its place.
    IsStartFade = true;
    if (auto* manager = PopupManager::Instance(); manager && manager->CurrentToast() == this)
        manager->SetCurrentToast(nullptr);
    co_await engine::Until([this] { return !_fade.IsActive(); });
    GetGameObject()->SetActive(false);
}

void PopupToast::OnDisable() {
    _fade.Kill();
    _rise.Kill();
}
