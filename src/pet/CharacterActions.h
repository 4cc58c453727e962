#pragma once
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "pet/CharacterEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"

// Moves the pet model procedurally: the idle bob, sway and breathing every frame, and the actions
// RotateHead, Jump and Vibrate and the evolution spin. Every motion is written in the local space of
// its motion target, a child of the pet object (by default the component's own object), so it adds to
// the pose that the rooms and the species scripts give the pet object instead of replacing it.
class CharacterActions : public engine::Component {
public:
    TIBBELOT_CLONEABLE(CharacterActions)
    CharacterActions() = default;

    static constexpr int DefaultVibrationIntensity = 0;
    static constexpr int LowIntensityThreshold = 2;
    static constexpr int MediumIntensityThreshold = 7;
    static constexpr int HighIntensityThreshold = 100;

    bool animatePosition = true;
    bool animateRotation = true;
    bool animateScale = true;
    float idleAmplitudePosition = 0.1f;
    float idleFrequencyPosition = 1.f;
    float idleAmplitudeRotation = 15.f;
    float idleFrequencyRotation = 1.f;
    float idleAmplitudeScale = 0.1f;
    float idleFrequencyScale = 1.f;
    float headRotationAngle = 45.f;
    float headRotationDuration = 0.5f;
    float jumpHeight = 1.f;
    float jumpDuration = 1.f;

    // What the motions move; none means the component's own transform.
    void SetMotionTarget(engine::Transform* target) { _motionTarget.Reset(target); }
    engine::Transform* MotionTarget() const;

    void StartAction(CharacterActionType actionType, const ActionParameters* actionParameters = nullptr);
    void StopAction();
    void StartEvolution(std::function<void()> callback);
    // The evolution motion as a routine to await (the evolution sequence runs it directly).
    engine::Task<> Evolution(std::function<void()> callback);
    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }
    void ResetToInitialValues();

    // Sets the vibration from an intensity: 2 or less low, 3 to 7 medium, 8 to 100 high; above 100 the
    // setting stays and the error is logged.
    void ConfigureVibration(int intensity);

    bool IsAction() const { return isAction; }
    bool IsPlaying() const { return isPlaying; }
    float VibrationDistance() const { return vibrationDistance; }
    float VibrationFrequency() const { return vibrationFrequency; }
    const glm::vec3& InitialPosition() const { return initialPosition; }
    const glm::vec3& InitialScale() const { return initialScale; }

    void Start() override { SetInitialValues(); }
    void Update() override;

private:
    void SetInitialValues();
    engine::Task<> RotateHead();
    engine::Task<> Jump();
    engine::Task<> Vibrate();
    void EndAction();

    engine::Ref<engine::Transform> _motionTarget;
    engine::OwnedRoutine characterAction;
    engine::Fresh<glm::vec3> initialActionPosition{0.f};
    engine::Fresh<glm::quat> initialActionRotation{1.f, 0.f, 0.f, 0.f};
    engine::Fresh<glm::vec3> initialPosition{0.f};
    engine::Fresh<glm::quat> initialRotation{1.f, 0.f, 0.f, 0.f};
    engine::Fresh<glm::vec3> initialScale{1.f};
    engine::Fresh<bool> initialised = false;
    engine::Fresh<bool> isAction = false;
    engine::Fresh<bool> isPlaying = true;
    float vibrationDistance = 0.01f;
    float vibrationFrequency = 5.f;
};
