#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/IngameWaypoint.h"
#include "platform/engine/Component.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/engine/tween/Tween.h"

// The bedroom lamp's hint: while the camera is in the bedroom and the pet is awake and tired (Sleepy 50
// or less), the lamp swells gently to 1.05 and back. Judged on room and sleep changes only.
class LampAffordance : public engine::Component {
public:
    static constexpr int kTiredSleepy = 50;
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.5f;
    LampAffordance() = default;
    TIBBELOT_CLONEABLE(LampAffordance)

    void OnEnable() override;
    void OnDisable() override;
    void OnWayPointChanged(IngameWaypoint waypoint);
    void AffordancePlay();
    void AffordanceStop();
    bool IsPulsing() const { return _affordanceTween.IsActive(); }

private:
    engine::Fresh<std::vector<engine::rx::Subscription>> _disposables;
    engine::Fresh<engine::tween::Tween> _affordanceTween;
    engine::Fresh<glm::vec3> _restScale{1.f};
};
