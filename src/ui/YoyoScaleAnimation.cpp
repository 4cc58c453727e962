/*
 * Starts an endless scale tween on enable and kills it on disable, around the scale noted in
 * Awake.
 */
#include "ui/YoyoScaleAnimation.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Manager.h"

void YoyoScaleAnimation::Awake() {
    _startScale = GetTransform()->LocalScale();
}

void YoyoScaleAnimation::OnEnable() {
    engine::Transform* t = GetTransform();
    // Disabling can stop the tween in mid-pulse; without this the next one would start from that
    // leftover size.
    t->SetLocalScale(_startScale);
    engine::Ref<engine::Transform> ref(t);
    engine::tween::To([ref] { return ref->LocalScale(); },
                      [ref](glm::vec3 s) {
                          if (auto* r = ref.Get()) r->SetLocalScale(s);
                      },
                      _startScale * scaleAmount, scaleDuration)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetTarget(t)
        .SetLink(*GetGameObject());
}

void YoyoScaleAnimation::OnDisable() {
    // SetTarget tied the tween to this transform, so Kill can find it.
    engine::tween::Manager::Kill(GetTransform());
}
