/*
 * Moves the pet's transform in three ways: an idle sway, short actions and the long evolution
 * spin. Update draws the idle motion from the rest pose recorded once, and holds still while
 * isAction is set or isPlaying is off, because all three write the same transform. StartAction
 * notes the current pose, raises isAction and runs one action as a coroutine; the action ends
 * itself through EndAction or is cut short by StopAction, which puts the pose back. The evolution
 * runs as a routine of its own and uses the jump as its opening.
 */
#include "pet/CharacterActions.h"
#include "core/Services.h"

#include <cmath>
#include <string>

#include "core/Logger.h"
#include "core/audio/SoundManager.h"
#include "core/audio/UIAudioClips.h"
#include "pet/CareUi.h"
#include "pet/CharacterAnimation.h"
#include "pet/SpinTrail.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// A missing entry or an empty clip simply plays nothing.
void PlayUi(std::optional<UIAudioInfo> info) {
    if (info && info->clip) SoundManager::PlayUISound(info->clip, false, false);
}
}  // namespace

engine::Transform* CharacterActions::MotionTarget() const {
    // With no motion target set, or once it is gone, the object moves its own transform.
    if (engine::Transform* t = _motionTarget.Get()) return t;
    return GetTransform();
}

void CharacterActions::SetInitialValues() {
    // The rest pose is taken only once. A later reading could catch the pet in mid sway and shift
    // the base of all idle motion.
    if (initialised) return;
    initialised = true;
    engine::Transform* t = MotionTarget();
    initialPosition = t->LocalPosition();
    initialRotation = t->LocalRotation();
    initialScale = t->LocalScale();
}

void CharacterActions::Update() {
    if (!initialised) SetInitialValues();
    if (!isPlaying || isAction) return;
    engine::Transform* t = MotionTarget();
    const float time = static_cast<float>(engine::Time::time());
    // Each part starts from the rest pose and not from the last frame, so errors do not add up.
    // The absolute value turns the sine into hops: the pet never sinks below its rest height, and
    // it hops twice per sine period.
    if (animatePosition)
        t->SetLocalPosition(
            initialPosition +
            glm::vec3(0.f, std::fabs(idleAmplitudePosition * std::sin(time * idleFrequencyPosition)), 0.f));
    if (animateRotation) {
        const float yaw = idleAmplitudeRotation * std::sin(time * idleFrequencyRotation);
        t->SetLocalRotation(initialRotation * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    }
    if (animateScale)
        t->SetLocalScale(initialScale * (1.f + idleAmplitudeScale * std::sin(time * idleFrequencyScale)));
}

void CharacterActions::StartAction(CharacterActionType actionType, const ActionParameters* actionParameters) {
    // A running action is not interrupted; the new request is dropped.
    if (isAction) return;
    if (!initialised) SetInitialValues();
    engine::Transform* t = MotionTarget();
    // Unknown types leave before isAction is raised; otherwise no routine would ever lower it and
    // the idle motion would stay off.
    switch (actionType) {
        case CharacterActionType::RotateHead:
        case CharacterActionType::Jump:
        case CharacterActionType::Vibrate:
            break;
        default:
            return;
    }
    initialActionPosition = t->LocalPosition();
    initialActionRotation = t->LocalRotation();
    // Raised before the routine starts, since an action with zero duration can reach EndAction
    // inside the call to Start.
    isAction = true;
    switch (actionType) {
        case CharacterActionType::RotateHead:
            characterAction = engine::OwnedRoutine::Start(this, [this] { return RotateHead(); });
            break;
        case CharacterActionType::Jump:
            jumpHeight = actionParameters ? actionParameters->JumpHeight() : 0.03f;
            characterAction = engine::OwnedRoutine::Start(this, [this] { return Jump(); });
            break;
        default:
            ConfigureVibration(actionParameters ? actionParameters->VibrateIntensity
                                                : DefaultVibrationIntensity);
            characterAction = engine::OwnedRoutine::Start(this, [this] { return Vibrate(); });
            break;
    }
    // An action that ended inside the call leaves no handle behind.
    if (!isAction) characterAction.Reset();
}

void CharacterActions::EndAction() {
    // Called by an action at its own end, when it has already restored the pose; that is why
    // nothing is moved here.
    characterAction.Reset();
    isAction = false;
}

void CharacterActions::StopAction() {
    // Position and rotation return to where the action began, the scale to its rest value. Without
    // a handle nothing happens, so the jump inside the evolution is not stopped from here.
    if (!characterAction) return;
    characterAction.Reset();
    engine::Transform* t = MotionTarget();
    t->SetLocalPosition(initialActionPosition);
    t->SetLocalRotation(initialActionRotation);
    t->SetLocalScale(initialScale);
    isAction = false;
}

void CharacterActions::ResetToInitialValues() {
    engine::Transform* t = MotionTarget();
    t->SetLocalPosition(initialPosition);
    t->SetLocalRotation(initialRotation);
    t->SetLocalScale(initialScale);
}

void CharacterActions::ConfigureVibration(int intensity) {
    // The upper end of each band belongs to it. An intensity above the highest band logs an error
    // and keeps the distance and frequency set before.
    if (intensity <= LowIntensityThreshold) {
        vibrationDistance = 0.01f;
        vibrationFrequency = 5.f;
    } else if (intensity <= MediumIntensityThreshold) {
        vibrationDistance = 0.01f;
        vibrationFrequency = 7.5f;
    } else if (intensity <= HighIntensityThreshold) {
        vibrationDistance = 0.0125f;
        vibrationFrequency = 12.5f;
    } else {
        CustomLogger::Logger::LogError("Invalid intensity value provided: " + std::to_string(intensity),
                                       this);
    }
}

engine::Task<> CharacterActions::RotateHead() {
    engine::Transform* t = MotionTarget();
    const glm::quat start = t->LocalRotation();
    const glm::vec3 up(0, 1, 0);
    // The head turns to one side, across to the other and back. The middle leg covers twice the
    // angle in twice the time, so the speed stays even: with 20 degrees and 0.2 s the legs would
    // be 20, 40 and 20 degrees in 0.2, 0.4 and 0.2 s.
    const glm::quat mid = start * glm::angleAxis(glm::radians(headRotationAngle), up);
    const glm::quat end = start * glm::angleAxis(glm::radians(-headRotationAngle), up);
    struct Phase {
        glm::quat from, to;
        float duration;
    };
    const Phase phases[] = {{start, mid, headRotationDuration},
                            {mid, end, 2.f * headRotationDuration},
                            {end, start, headRotationDuration}};
    for (const Phase& p : phases) {
        float elapsed = 0.f;
        while (elapsed < p.duration) {
            t->SetLocalRotation(CharacterAnimation::Nlerp(p.from, p.to, elapsed / p.duration));
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
    }
    // The loops stop before the fraction reaches 1, so the exact start rotation is written at the
    // end.
    t->SetLocalRotation(start);
    EndAction();
}

engine::Task<> CharacterActions::Jump() {
    engine::Transform* t = MotionTarget();
    const glm::vec3 start = t->LocalPosition();
    const glm::vec3 startScale = t->LocalScale();
    const float h = jumpDuration / 2.f;
    // Eases in and out: 0 gives 0, 0.5 gives 0.5 and 1 gives 1, with no speed at either end.
    auto smooth = [](float u) { return 3.f * u * u - 2.f * u * u * u; };
    float elapsed = 0.f;
    while (elapsed < h) {
        const float u = std::clamp(elapsed / h, 0.f, 1.f);
        t->SetLocalPosition({start.x, start.y + jumpHeight * smooth(u), start.z});
        t->SetLocalScale(startScale + (startScale * 1.06f - startScale) * u);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    elapsed = 0.f;
    while (elapsed < h) {
        const float u = std::clamp(elapsed / h, 0.f, 1.f);
        // Each frame covers a share of the height still left, so the fall is quicker than the
        // rise. Frames at u 0.25 and 0.5 leave 0.84 and then 0.42 of the height, where the curve
        // alone would leave 0.5. The path therefore depends a little on the frame rate.
        const float y = t->LocalPosition().y;
        t->SetLocalPosition({start.x, y + (start.y - y) * smooth(u), start.z});
        t->SetLocalScale(startScale * 1.06f + (startScale - startScale * 1.06f) * u);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    t->SetLocalPosition(start);
    t->SetLocalScale(startScale);
    EndAction();
}

engine::Task<> CharacterActions::Vibrate() {
    engine::Transform* t = MotionTarget();
    const glm::vec3 start = t->LocalPosition();
    const glm::vec3 startScale = t->LocalScale();
    // Has no end of its own; it runs until its handle is dropped, as StopAction does.
    for (;;) {
        const float time = static_cast<float>(engine::Time::time());
        t->SetLocalPosition({start.x + vibrationDistance * std::sin(2.f * kPi * vibrationFrequency * time),
                             start.y, start.z});
        // The stretch runs at half the rate of the shake: at a frequency of 5 the pet moves
        // sideways 5 times a second and stretches 2.5 times.
        t->SetLocalScale({startScale.x,
                          startScale.y + vibrationDistance * std::sin(kPi * vibrationFrequency * time),
                          startScale.z});
        co_await engine::NextFrame();
    }
}

void CharacterActions::StartEvolution(std::function<void()> callback) {
    // The callback is moved on into the coroutine's parameter and lives in its frame, so this
    // lambda is good for one call.
    StartRoutine([this, callback = std::move(callback)]() mutable { return Evolution(std::move(callback)); });
}

engine::Task<> CharacterActions::Evolution(std::function<void()> callback) {
    // Idle motion goes off for the whole evolution, and this routine does not turn it on again.
    isPlaying = false;
    if (!initialised) SetInitialValues();
    // Awaited directly and not through StartAction, so characterAction holds no handle for it. The
    // height is whatever jumpHeight holds at the time.
    co_await Jump();
    isAction = false;
    core::Services::Get<pet::ICareUi>().StartCameraShake(4.f, 0.015f);
    PlayUi(UIAudioClips::Quake());
    engine::Transform* t = MotionTarget();
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(t->LocalRotation()));
    const float startYaw = euler.y;
    const glm::vec3 startScale = t->LocalScale();
    // 2880 degrees are 8 full turns, made in 4 seconds.
    const float D = 4.f, A = 2880.f, f = 6.f;
    PlayUi(UIAudioClips::Evolution1());
    // A flat pet turning fast reads only as a flicker; the trail shows the turn and its speed.
    SpinTrail trail;
    trail.Begin(t);
    // The slope of the turn's easing at its last moment, about 1131 degrees per second.
    const float topSpeed = A * kPi / (2.f * D);
    float elapsed = 0.f;
    while (elapsed < D) {
        // The turn starts at rest and is fastest at the end: halfway through the time it has made
        // only 0.29 of the angle, about 844 degrees.
        const float a = 1.f - std::cos((elapsed / D) * kPi / 2.f);
        const float yaw = startYaw + A * std::clamp(a, 0.f, 1.f);
        t->SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        // The size pulses between 0.9 and 1.1 of the start scale, ever faster. The phase ends on a
        // whole number of cycles, so the pulse begins and ends near the start scale.
        const float p = (std::sin((elapsed / D) * a * f * 2.f * kPi) + 1.f) / 2.f;
        const float k = 0.9f + 0.2f * std::clamp(p, 0.f, 1.f);
        t->SetLocalScale(startScale * k);
        const float speed = topSpeed * std::sin((elapsed / D) * kPi / 2.f);
        // The last value grows with the speed from 0 to 1.6.
        trail.Update(yaw, speed, 1.6f * speed / topSpeed);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    trail.End();
    // After whole turns this faces the same way as the start yaw. It is set before the callback,
    // which so finds the pet at rest.
    t->SetLocalRotation(glm::angleAxis(glm::radians(startYaw + A), glm::vec3(0, 1, 0)));
    if (callback) callback();
}
