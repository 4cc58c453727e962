#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/IngameWaypoint.h"
#include "pet/CharacterEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class Animator;
}

// Where a pet model stands under each room's pet anchor (local position; Euler angles in degrees).
struct WaypointOffsets {
    bool ignoreOffset = false;
    glm::vec3 MainroomOffsetPos{0.f}, MainroomOffsetRot{0.f};
    glm::vec3 KitchenOffsetPos{0.f}, KitchenOffsetRot{0.f};
    glm::vec3 BedroomOffsetPos{0.f}, BedroomOffsetRot{0.f};
    glm::vec3 BathroomOffsetPos{0.f}, BathroomOffsetRot{0.f};
    glm::vec3 ToiletsOffsetPos{0.f}, ToiletsOffsetRot{0.f};
    glm::vec3 BathtubOffsetPos{0.f}, BathtubOffsetRot{0.f};
};

// The pet model's animation component: turns animation requests into animator commands (one play
// operation per request, answered by the species script) and places the model at the offset of the
// room the camera shows. Add it after the model's Animator: it takes the animator when created.
class CharacterAnimation : public engine::Component {
public:
    explicit CharacterAnimation(const WaypointOffsets& offsets = {}) : offsets(offsets) {}

    WaypointOffsets offsets;
    const glm::vec3& MainroomOffsetPos() const { return offsets.MainroomOffsetPos; }

    void PlayAnimation(CharacterAnimationState state);

    virtual void OnUpdateWayPoint(IngameWaypoint waypoint) { UpdateOffsetForWaypoint(waypoint); }
    virtual void StopAllAnimation() = 0;
    virtual void PlayMaxCarePlayAnimation() = 0;
    virtual void PlayMaxCareClearnessAnimation() = 0;
    virtual void PlayMaxCareHungryAnimation() = 0;
    virtual void PlayKitchenIdleAnimation() { StopAllAnimation(); }
    virtual void PlayLowCareSleepAnimation() {}
    virtual void PlayBathroomIdleAnimation() { StopAllAnimation(); }
    virtual void PlayBedroomIdleAnimation() { StopAllAnimation(); }
    virtual void PlayWakeUpAnimation() = 0;
    virtual void PlayEatingAnimation() {}
    virtual void PlaySleepingAnimation() {}

    void UpdateOffsetForWaypoint(IngameWaypoint waypoint);

    void Awake() override;
    void OnDestroy() override { subscriptions.Dispose(); }

    // The engine's Euler order (about z, then x, then y), from degrees.
    static glm::quat EulerRotation(const glm::vec3& degrees);
    // Normalised linear interpolation along the shorter way, t clamped to 0..1.
    static glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);

protected:
    engine::Animator* GetAnimator() const { return animator.Get(); }
    // Sets the local rotation through the interpolating routine; a duration of 0 sets it at once.
    void RotateXToZeroOverTime(float duration, const glm::quat& targetRotation);

    engine::Fresh<engine::rx::Subscription> subscriptions;
    engine::Fresh<engine::Ref<engine::Animator>> animator;

    // Awake runs inside AddComponent, before a derived constructor's body would: the creation hook of
    // a species script runs from here too.
    virtual void OnCreated() {}

private:
    engine::Task<> RotateRoutine(float duration, glm::quat target);
};
