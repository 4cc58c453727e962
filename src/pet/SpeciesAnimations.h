/*
 * Declares the animation script of each species as an override of CharacterAnimation, so callers
 * use the same virtual calls whichever kind they hold. Eight species share the state-playing
 * behaviour unchanged and differ only in type, and the reaper adds its own bedroom and sleep
 * states. Birds and cats also react to waypoint changes, which the state-playing scripts do not
 * override.
 */
#pragma once
#include "pet/CharacterAnimation.h"

// The species scripts. The state-playing kind starts animator states by name ("idle", "like", and
// for the reaper "sleep"); the parameter-driven kind (birds, cats) fires triggers and sets flags and
// leaves the choice of state to the controller's transitions.

class StatePlayingAnimation : public CharacterAnimation {
public:
    using CharacterAnimation::CharacterAnimation;
    void StopAllAnimation() override;
    // All four happy moments start the same state, so a species that needs to tell them apart must
    // override them one by one.
    void PlayMaxCarePlayAnimation() override { PlayState("like"); }
    void PlayMaxCareClearnessAnimation() override { PlayState("like"); }
    void PlayMaxCareHungryAnimation() override { PlayState("like"); }
    void PlayWakeUpAnimation() override { PlayState("like"); }
    void PlayBedroomIdleAnimation() override;
    void PlaySleepingAnimation() override;

protected:
    // Does nothing when the pet has no animator.
    void PlayState(const char* state);
};

// Each use makes a distinct class with the inherited constructors and no behaviour of its own. A
// species that needs different animations has to be written out as a class, as the reaper is.
#define TIBBELOT_STATE_SCRIPT(Name)                         \
    class Name : public StatePlayingAnimation {             \
    public:                                                 \
        using StatePlayingAnimation::StatePlayingAnimation; \
        TIBBELOT_CLONEABLE(Name)                            \
    };
TIBBELOT_STATE_SCRIPT(AcornratAnimation)
TIBBELOT_STATE_SCRIPT(BearAnimation)
TIBBELOT_STATE_SCRIPT(CheeseAnimation)
TIBBELOT_STATE_SCRIPT(EggplantAnimation)
TIBBELOT_STATE_SCRIPT(FennecFoxAnimation)
TIBBELOT_STATE_SCRIPT(OnionAnimation)
TIBBELOT_STATE_SCRIPT(PinkRabbitAnimation)
TIBBELOT_STATE_SCRIPT(PuppyAnimation)
#undef TIBBELOT_STATE_SCRIPT

class ReaperAnimation : public StatePlayingAnimation {
public:
    using StatePlayingAnimation::StatePlayingAnimation;
    TIBBELOT_CLONEABLE(ReaperAnimation)
    void PlayBedroomIdleAnimation() override;
    void PlaySleepingAnimation() override;
};

class BirdsAnimation : public CharacterAnimation {
public:
    // By default there are no custom offsets and the idle speed is 1; the speed is only stored
    // here and reaches the animator in OnCreated.
    explicit BirdsAnimation(const WaypointOffsets& offsets = {}, float idleSpeed = 1.f)
        : CharacterAnimation(offsets), idleSpeedValue(idleSpeed) {}
    TIBBELOT_CLONEABLE(BirdsAnimation)

    float idleSpeedValue = 1.f;

    void OnUpdateWayPoint(IngameWaypoint waypoint) override;
    void StopAllAnimation() override;
    void PlayMaxCarePlayAnimation() override;
    void PlayMaxCareClearnessAnimation() override;
    void PlayMaxCareHungryAnimation() override;
    void PlayBathroomIdleAnimation() override;
    void PlayBedroomIdleAnimation() override;
    void PlayWakeUpAnimation() override;
    void PlaySleepingAnimation() override;

protected:
    void OnCreated() override;
};

class CatAnimation : public CharacterAnimation {
public:
    using CharacterAnimation::CharacterAnimation;
    TIBBELOT_CLONEABLE(CatAnimation)

    void OnUpdateWayPoint(IngameWaypoint waypoint) override;
    void StopAllAnimation() override;
    void PlayMaxCarePlayAnimation() override;
    void PlayMaxCareClearnessAnimation() override;
    void PlayMaxCareHungryAnimation() override;
    void PlayKitchenIdleAnimation() override;
    // Deliberately empty: a request for the low-care sleep leaves a cat's animator and rotation as
    // they are.
    void PlayLowCareSleepAnimation() override {}
    void PlayBedroomIdleAnimation() override;
    void PlayWakeUpAnimation() override;
    // Empty as well, so a cat keeps its current animation while eating.
    void PlayEatingAnimation() override {}
    void PlaySleepingAnimation() override;
};
