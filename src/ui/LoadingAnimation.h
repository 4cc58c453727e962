#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

// The cloud cover of a scene change: clouds drift in over the screen, and away again. Each half fires
// its finished event when it ends; CloudIn and CloudOut wait for it. Runs on unscaled time.
class LoadingAnimation : public engine::Component {
public:
    static constexpr float kDuration = 0.45f;

    LoadingAnimation() = default;
    TIBBELOT_CLONEABLE(LoadingAnimation)

    engine::Ref<engine::CanvasGroup> group;
    engine::Fresh<engine::Event<>> onCloudInFinishedEvent;
    engine::Fresh<engine::Event<>> onCloudOutFinishedEvent;

    engine::Task<> CloudIn();
    engine::Task<> CloudOut();
    void OnCloudInFinished() { onCloudInFinishedEvent.Invoke(); }
    void OnCloudOutFinished() { onCloudOutFinishedEvent.Invoke(); }
    void AddOnCloudInFinishedListener(const engine::Delegate<void()>& a) { onCloudInFinishedEvent.Add(a); }
    void RemoveOnCloudInFinishedListener(const engine::Delegate<void()>& a) {
        onCloudInFinishedEvent.Remove(a);
    }
    void AddOnCloudOutFinishedListener(const engine::Delegate<void()>& a) { onCloudOutFinishedEvent.Add(a); }
    void RemoveOnCloudOutFinishedListener(const engine::Delegate<void()>& a) {
        onCloudOutFinishedEvent.Remove(a);
    }

private:
    engine::Task<> Play(bool in);
    engine::Fresh<engine::tween::Tween> _tween;
};
