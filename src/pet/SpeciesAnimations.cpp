/*
 * Turns care events and room changes into animator commands for each species. The state-playing
 * scripts start a named state directly, while birds and cats set triggers for single requests and
 * booleans for the room the pet is in. Bird and cat methods reset rival triggers before setting
 * their own, so that an older request does not compete with the new one. Each use of the animator
 * is guarded, so without one only the rotation and offset work is done.
 */
#include "pet/SpeciesAnimations.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Transform.h"

namespace {

// Parameter ids, turned from names once.
struct Ids {
    int like = engine::Animator::StringToHash("like");
    int idle = engine::Animator::StringToHash("idle");
    int bathroom = engine::Animator::StringToHash("bathroom");
    int bedroom = engine::Animator::StringToHash("bedroom");
    int sleeping = engine::Animator::StringToHash("sleeping");
    int grooming = engine::Animator::StringToHash("grooming");
    int roll = engine::Animator::StringToHash("roll");
    int kitchen = engine::Animator::StringToHash("kitchen");
    int inbathroom = engine::Animator::StringToHash("inbathroom");
    int inbedroom = engine::Animator::StringToHash("inbedroom");
    int inkitchen = engine::Animator::StringToHash("inkitchen");
    int idleSpeed = engine::Animator::StringToHash("idleSpeed");
};
// A function-local static, so the names are hashed on the first call rather than during static
// initialisation, and later calls share the same ids.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

}  // namespace

// ---- state-playing scripts ----

void StatePlayingAnimation::PlayState(const char* state) {
    if (engine::Animator* a = GetAnimator()) a->Play(state, -1, 0.f);
}

void StatePlayingAnimation::StopAllAnimation() {
    PlayState("idle");
}

// Only the rotation is handled here; no state is started, so the animator goes on with what it was
// playing.
void StatePlayingAnimation::PlayBedroomIdleAnimation() {
    RotateXToZeroOverTime(0.f, EulerRotation(offsets.BedroomOffsetRot));
}

void StatePlayingAnimation::PlaySleepingAnimation() {
    // The identity rotation (w = 1) takes the place of the bedroom offset that the bedroom idle
    // passes.
    RotateXToZeroOverTime(0.f, glm::quat(1, 0, 0, 0));
}

void ReaperAnimation::PlayBedroomIdleAnimation() {
    // The base version deals with the rotation alone, so the reaper starts its state itself and
    // must still call the base to get the bedroom offset.
    PlayState("idle");
    StatePlayingAnimation::PlayBedroomIdleAnimation();
}

void ReaperAnimation::PlaySleepingAnimation() {
    PlayState("sleep");
    StatePlayingAnimation::PlaySleepingAnimation();
}

// ---- birds ----

void BirdsAnimation::OnCreated() {
    // Nothing else in this class passes the speed on, so a later change to idleSpeedValue does not
    // reach the animator by itself.
    if (engine::Animator* a = GetAnimator()) a->SetFloat(Id().idleSpeed, idleSpeedValue);
}

void BirdsAnimation::OnUpdateWayPoint(IngameWaypoint waypoint) {
    UpdateOffsetForWaypoint(waypoint);
    if (engine::Animator* a = GetAnimator()) {
        // Both flags are written on every change, so leaving a room clears its flag: going from
        // Toilets to Bedroom gives inbathroom false and inbedroom true. Bathroom and Bathtub leave
        // inbathroom false, since only Toilets matches.
        a->SetBool(Id().inbathroom, waypoint == IngameWaypoint::Toilets);
        a->SetBool(Id().inbedroom, waypoint == IngameWaypoint::Bedroom);
    }
}

void BirdsAnimation::StopAllAnimation() {
    // Undoes the tilt that the bedroom idle sets; it stands outside the animator check, so it
    // happens even without an animator.
    GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (engine::Animator* a = GetAnimator()) {
        a->ResetTrigger(Id().bathroom);
        a->ResetTrigger(Id().bedroom);
        a->ResetTrigger(Id().sleeping);
        a->SetTrigger(Id().idle);
    }
}

void BirdsAnimation::PlayMaxCarePlayAnimation() {
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(Id().like);
}
// Birds have one celebration: clean, fed and woken all end in the "like" trigger.
void BirdsAnimation::PlayMaxCareClearnessAnimation() {
    PlayMaxCarePlayAnimation();
}
void BirdsAnimation::PlayMaxCareHungryAnimation() {
    PlayMaxCarePlayAnimation();
}
void BirdsAnimation::PlayWakeUpAnimation() {
    PlayMaxCarePlayAnimation();
}

void BirdsAnimation::PlayBathroomIdleAnimation() {
    GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(Id().bathroom);
}

void BirdsAnimation::PlayBedroomIdleAnimation() {
    GetTransform()->SetLocalRotation(EulerRotation(offsets.BedroomOffsetRot));
    if (engine::Animator* a = GetAnimator()) {
        a->ResetTrigger(Id().sleeping);
        a->SetTrigger(Id().bedroom);
    }
}

// The rotation is left alone, so a bird that comes from the bedroom idle sleeps at the bedroom
// offset.
void BirdsAnimation::PlaySleepingAnimation() {
    if (engine::Animator* a = GetAnimator()) {
        a->ResetTrigger(Id().bedroom);
        a->SetTrigger(Id().sleeping);
    }
}

// ---- cats ----

void CatAnimation::OnUpdateWayPoint(IngameWaypoint waypoint) {
    UpdateOffsetForWaypoint(waypoint);
    if (engine::Animator* a = GetAnimator()) {
        // Any waypoint other than these two leaves both flags false.
        a->SetBool(Id().inbedroom, waypoint == IngameWaypoint::Bedroom);
        a->SetBool(Id().inkitchen, waypoint == IngameWaypoint::Kitchen);
    }
}

void CatAnimation::StopAllAnimation() {
    if (engine::Animator* a = GetAnimator()) {
        a->ResetTrigger(Id().kitchen);
        a->ResetTrigger(Id().bedroom);
        a->SetTrigger(Id().idle);
    }
}

// Unlike birds, cats show a different trigger for each kind of full care: roll for play, like for
// cleanness, grooming for food.
void CatAnimation::PlayMaxCarePlayAnimation() {
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(Id().roll);
}
void CatAnimation::PlayMaxCareClearnessAnimation() {
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(Id().like);
}
void CatAnimation::PlayMaxCareHungryAnimation() {
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(Id().grooming);
}
void CatAnimation::PlayWakeUpAnimation() {
    PlayMaxCareClearnessAnimation();
}

void CatAnimation::PlayKitchenIdleAnimation() {
    if (engine::Animator* a = GetAnimator()) {
        // Kitchen and bedroom idles each reset the other's trigger, so after a quick change of
        // room only the latest request is left pending.
        a->ResetTrigger(Id().bedroom);
        a->SetTrigger(Id().kitchen);
    }
}

void CatAnimation::PlayBedroomIdleAnimation() {
    if (engine::Animator* a = GetAnimator()) {
        a->ResetTrigger(Id().kitchen);
        a->SetTrigger(Id().bedroom);
    }
}

void CatAnimation::PlaySleepingAnimation() {
    if (engine::Animator* a = GetAnimator()) {
        a->ResetTrigger(Id().bedroom);
        a->SetTrigger(Id().sleeping);
    }
}
