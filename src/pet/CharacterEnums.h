#pragma once
#include <cstdint>

// The animation requests a species script answers.
enum class CharacterAnimationState : std::int32_t {
    None = 0,
    MaxCarePlay = 1,
    MaxCareClearness = 2,
    MaxCareHungry = 3,
    BathroomIdle = 4,
    BedroomIdle = 5,
    KitchenIdle = 6,
    LowCareSleep = 7,
    Sleeping = 8,
    Eating = 9,
    WakeUp = 10,
};

// The procedural motions of the pet model.
enum class CharacterActionType : std::int32_t { None = -1, RotateHead = 0, Jump = 1, Vibrate = 2 };

// The voice clips of a pet model.
enum class CharacterSoundType : std::int32_t {
    None = -1,
    MaxCarePlay = 0,
    MaxCareClearness = 1,
    MaxCareHungry = 2,
    Refusal = 3,
    Wakeup = 4,
    TouchClearness = 5,
    LowClearness = 6,
    TouchPlay1 = 7,
    TouchPlay2 = 8,
    Sleep = 9,
};

// Optional arguments of an action; the care code passes one only for Vibrate.
class ActionParameters {
public:
    ActionParameters() = default;
    explicit ActionParameters(float jumpHeight) : _jumpHeight(jumpHeight) {}
    float JumpHeight() const { return _jumpHeight; }
    int VibrateIntensity = 0;

private:
    float _jumpHeight = 0.f;
};
