/*
 * Starts and stops an endless scale pulse on the lamp. Room and sleep changes arrive through two
 * subscriptions held from OnEnable to OnDisable, and both lead to OnWayPointChanged or straight to
 * AffordanceStop. The tween handle tells whether a pulse runs, and _restScale keeps the size to
 * return to.
 */
#include "pet/LampAffordance.h"

#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Manager.h"

namespace {
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
}  // namespace

void LampAffordance::OnEnable() {
    _disposables.push_back(VisualController::CurrentIngameWaypoint().Subscribe(
        [this](const IngameWaypoint& waypoint) { OnWayPointChanged(waypoint); }));
    // On waking, the current room is judged again, so a pet that wakes still tired in the bedroom
    // starts the pulse without a room change.
    _disposables.push_back(Care().SubscribeIsSleep([this](const bool& asleep) {
        if (asleep)
            AffordanceStop();
        else
            OnWayPointChanged(VisualController::CurrentIngameWaypoint().Value());
    }));
}

void LampAffordance::OnDisable() {
    // Dropped first, so no later room or sleep change can restart the pulse on a disabled lamp.
    _disposables.clear();
    AffordanceStop();
}

void LampAffordance::OnWayPointChanged(IngameWaypoint waypoint) {
    if (waypoint != IngameWaypoint::Bedroom) {
        AffordanceStop();
        return;
    }
    // Sleepy 50 starts the pulse, 51 does not. A failed test leaves a running pulse alone.
    if (Care().GetCareValue(CareType::Sleepy) <= kTiredSleepy && !Care().GetIsSleep()) AffordancePlay();
}

void LampAffordance::AffordancePlay() {
    // Without this check a second call could record a half-swollen size, such as 1.03, as the rest
    // scale and the lamp would grow.
    if (_affordanceTween.IsActive()) return;
    engine::Transform* tr = GetTransform();
    _restScale = tr->LocalScale();
    // The callbacks hold a Ref and test it, since the transform may be gone when they run.
    engine::Ref<engine::Transform> target(tr);
    _affordanceTween = engine::tween::To([target] { return target ? target->LocalScale() : glm::vec3(1.f); },
                                         [target](glm::vec3 s) {
                                             if (target) target->SetLocalScale(s);
                                         },
                                         _restScale * kPulseScale, kPulseSeconds)
                           .SetEase(engine::tween::Ease::OutQuad)
                           .SetLoops(-1, engine::tween::LoopType::Yoyo)
                           .SetTarget(tr)
                           .SetLink(*GetGameObject())
                           .OnComplete([this, target] {
                               if (target) target->SetLocalScale(_restScale);
                               // Cleared so that IsPulsing turns false and the next play records
                               // the rest scale afresh.
                               _affordanceTween = {};
                           });
}

void LampAffordance::AffordanceStop() {
    if (!_affordanceTween.IsActive()) return;
    // Completing the endless pulse restores the lamp's own size.
    engine::tween::Manager::Kill(GetTransform(), true);
}
