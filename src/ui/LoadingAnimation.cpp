/*
 * Fades and scales the cloud cover and completes the caller's task when that half ends. Both
 * directions share Play, which hooks a one-shot handler on the matching event, starts the tween
 * and waits for the flag the handler sets.
 */
#include "ui/LoadingAnimation.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"

engine::Task<> LoadingAnimation::CloudIn() {
    return Play(true);
}
engine::Task<> LoadingAnimation::CloudOut() {
    return Play(false);
}

engine::Task<> LoadingAnimation::Play(bool in) {
    auto finished = std::make_shared<bool>(false);
    auto& event = in ? onCloudInFinishedEvent : onCloudOutFinishedEvent;
    // The routine holds the handler until the cloud has moved; the handler itself only looks it up, so
    // the two do not keep each other alive after the run.
    auto handler = std::make_shared<engine::Delegate<void()>>();
    *handler = engine::Delegate<void()>([finished, self = std::weak_ptr(handler), &event] {
        *finished = true;
        if (auto h = self.lock()) event.Remove(*h);
    });
    // Subscribed before anything below can fire the event; a missed event would leave the wait at
    // the end without its flag.
    event.Add(*handler);
    GetGameObject()->SetActive(true);
    _tween.Kill();
    engine::Ref<engine::CanvasGroup> g = group;
    engine::Ref<engine::Transform> t(GetGameObject()->GetTransform());
    if (g) {
        g->SetBlocksRaycasts(true);
        // Starts from the present alpha, so a half begun midway does not jump.
        _tween = engine::tween::To([g] { return g->Alpha(); },
                                   [g, t, in](float a) {
                                       g->SetAlpha(a);
                                       // The clouds swell as they close in and shrink as they part.
                                       const float s = 1.25f - 0.25f * a;
                                       // Scale follows alpha: 1.25 at alpha 0, 1.125 at 0.5 and 1
                                       // at full cover.
                                       t->SetLocalScale({s, s, 1.f});
                                       (void)in;
                                   },
                                   in ? 1.f : 0.f, kDuration)
                     .SetUpdate(true)
                     .SetEase(in ? engine::tween::Ease::OutQuad : engine::tween::Ease::InQuad)
                     .OnComplete([this, in] {
                         if (!in) GetGameObject()->SetActive(false);
                         if (in)
                             OnCloudInFinished();
                         else
                             OnCloudOutFinished();
                     })
                     .SetLink(*GetGameObject());
    } else if (in) {
        // Without a group the event fires at once, so the flag is already set when the wait
        // starts.
        OnCloudInFinished();
    } else {
        OnCloudOutFinished();
    }
    co_await engine::Until([finished] { return *finished; });
}
