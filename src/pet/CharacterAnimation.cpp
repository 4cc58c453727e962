/*
 * Maps animation requests onto the play operations that a species script overrides, and sets the
 * model's local position and rotation from per-room offsets. Awake finds the Animator, lets the
 * derived class set itself up, then subscribes to the camera's waypoint, so a change of room
 * reaches OnUpdateWayPoint. The timed turn in RotateRoutine writes the same local rotation as the
 * room offset, so whichever writes last in a frame decides the pose.
 */
#include "pet/CharacterAnimation.h"
#include "core/Services.h"

#include "core/RandomUtil.h"
#include "pet/HomeView.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

// A quaternion and its negation are the same rotation, so a negative dot product means b lies the
// long way round and is flipped first. The flip also keeps the blend of two unit inputs well away
// from zero length, which normalize needs.
glm::quat CharacterAnimation::Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat end = glm::dot(a, b) < 0.f ? -b : b;
    const float u = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return glm::normalize(a * (1.f - u) + end * u);
}

glm::quat CharacterAnimation::EulerRotation(const glm::vec3& degrees) {
    // Converts degrees to radians: (0, 90, 0) gives r.y of about 1.5708, qx and qz become
    // identity, and the result is a quarter turn about y.
    const glm::vec3 r = degrees * 0.017453292f;
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

void CharacterAnimation::Awake() {
    animator.Reset(GetComponent<engine::Animator>());
    // Runs before the subscription because the first waypoint arrives during Subscribe, and an
    // override of OnUpdateWayPoint may need what this hook set up.
    OnCreated();
    // A virtual call, so a species override runs; the observable calls at once.
    subscriptions = core::Services::Get<pet::IHomeView>().CurrentWaypoint().Subscribe(
        [this](const IngameWaypoint& waypoint) { OnUpdateWayPoint(waypoint); });
}

void CharacterAnimation::PlayAnimation(CharacterAnimationState state) {
    switch (state) {
        case CharacterAnimationState::MaxCarePlay:
            PlayMaxCarePlayAnimation();
            break;
        case CharacterAnimationState::MaxCareClearness:
            PlayMaxCareClearnessAnimation();
            break;
        case CharacterAnimationState::MaxCareHungry:
            PlayMaxCareHungryAnimation();
            break;
        case CharacterAnimationState::BathroomIdle:
            PlayBathroomIdleAnimation();
            break;
        case CharacterAnimationState::BedroomIdle:
            PlayBedroomIdleAnimation();
            break;
        case CharacterAnimationState::KitchenIdle:
            PlayKitchenIdleAnimation();
            break;
        case CharacterAnimationState::LowCareSleep:
            PlayLowCareSleepAnimation();
            break;
        case CharacterAnimationState::Sleeping:
            PlaySleepingAnimation();
            break;
        case CharacterAnimationState::Eating:
            PlayEatingAnimation();
            break;
        case CharacterAnimationState::WakeUp:
            PlayWakeUpAnimation();
            break;
        // None and unknown values leave the current animation as it is.
        default:
            break;
    }
}

void CharacterAnimation::UpdateOffsetForWaypoint(IngameWaypoint waypoint) {
    if (offsets.ignoreOffset) return;
    engine::Transform* t = GetTransform();
    glm::vec3 pos{0.f}, rot{0.f};
    bool known = true;
    switch (waypoint) {
        case IngameWaypoint::Mainroom:
            pos = offsets.MainroomOffsetPos;
            // The negation below flips all three angles, so (0, 20, 0) becomes (0, -20, 0); the
            // position stays the same in both stances.
            rot = offsets.MainroomOffsetRot;
            // Two mirrored stances, drawn again at every entry.
            if (core::RandomUtil::Range(0, 2) == 1) rot = -rot;
            break;
        case IngameWaypoint::Bedroom:
            pos = offsets.BedroomOffsetPos;
            rot = offsets.BedroomOffsetRot;
            break;
        case IngameWaypoint::Kitchen:
            pos = offsets.KitchenOffsetPos;
            rot = offsets.KitchenOffsetRot;
            break;
        case IngameWaypoint::Bathroom:
            pos = offsets.BathroomOffsetPos;
            rot = offsets.BathroomOffsetRot;
            break;
        case IngameWaypoint::Toilets:
            pos = offsets.ToiletsOffsetPos;
            rot = offsets.ToiletsOffsetRot;
            break;
        case IngameWaypoint::Bathtub:
            pos = offsets.BathtubOffsetPos;
            rot = offsets.BathtubOffsetRot;
            break;
        default:
            known = false;
            break;
    }
    // A waypoint without an offset puts the model back to zero and identity, so the previous
    // room's offset does not linger.
    t->SetLocalPosition(known ? pos : glm::vec3(0.f));
    t->SetLocalRotation(known ? EulerRotation(rot) : glm::quat(1, 0, 0, 0));
}

// The whole rotation turns to the target, not just its x part.
void CharacterAnimation::RotateXToZeroOverTime(float duration, const glm::quat& targetRotation) {
    if (duration <= 0.f) {
        GetTransform()->SetLocalRotation(targetRotation);
        return;
    }
    StartRoutine([this, duration, targetRotation] { return RotateRoutine(duration, targetRotation); });
}

// The target is taken by value because the coroutine reads it again after suspending, when a
// caller's object could be gone.
engine::Task<> CharacterAnimation::RotateRoutine(float duration, glm::quat target) {
    engine::Transform* t = GetTransform();
    const glm::quat start = t->LocalRotation();
    float elapsed = 0.f;
    while (elapsed < duration) {
        t->SetLocalRotation(Nlerp(start, target, elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last fraction in the loop stays below 1, so the target is written once more: with a
    // duration of 0.5 and frames of 0.2 the loop writes 0, 0.4 and 0.8, then ends.
    t->SetLocalRotation(target);
}
