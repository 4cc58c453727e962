/*
 * Pops a transform in by collapsing its scale to zero and tweening it back to full size. The
 * member overload only passes its scene-set target to the static one, which does the work.
 */
#include "ui/UIAnimationHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Manager.h"

engine::tween::Tween UIAnimationHandler::AnimateScaleIn(float duration) {
    return AnimateScaleIn(_target.Get(), duration);
}

engine::tween::Tween UIAnimationHandler::AnimateScaleIn(engine::Transform* target, float duration) {
    if (!target) return {};
    // Kill looks tweens up by target; the SetTarget call below is what lets the next scale-in find
    // this one.
    engine::tween::Manager::Kill(target);
    target->SetLocalScale(glm::vec3(0.f));
    engine::Ref<engine::Transform> ref(target);
    return engine::tween::To([ref] { return ref->LocalScale(); },
                             [ref](glm::vec3 s) { ref->SetLocalScale(s); }, glm::vec3(1.f), duration)
        .SetUpdate(true)
        .SetEase(engine::tween::Ease::OutBack)
        .SetTarget(target)
        .SetLink(*target->GetGameObject());
}
