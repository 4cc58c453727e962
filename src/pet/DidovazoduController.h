#pragma once
#include <array>
#include <optional>
#include <string>

#include "core/EvolutionViewState.h"
#include "core/IngameWaypoint.h"
#include "core/Singleton.h"
#include "core/boot/SceneName.h"
#include "core/data/CareType.h"
#include "pet/CareBubble.h"
#include "platform/engine/Color.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TimeSpan.h"
#include "platform/engine/rx/Subscription.h"

// The care service. This part is its care loop: every 0.5 s in the in-game scene, each care value
// falls by the whole intervals of real time since its timestamp (Sleepy rises while the pet sleeps);
// the timestamps live in the preferences, so time away counts too.
namespace engine {
class GameObject;
}

class DidovazoduController : public Singleton<DidovazoduController> {
public:
    static constexpr std::string_view TypeName = "DidovazoduController";
    static constexpr const char* CharacterTag = "Character";
    static constexpr const char* LampTag = "Lamp";
    static constexpr const char* InitializedKey = "CareUpdateTimeInitialized";
    static constexpr float LoopSeconds = 0.5f;
    // The most one pass applies to a value: more than the whole range changes nothing more.
    static constexpr int MaxChangePerPass = 100;

    struct CareStateData {
        engine::DateTime LastUpdateTime;
        CareType CurrentCareType = CareType::None;
        float DecreaseInterval = 2.f;
        std::string UpdateTimeKey;
    };

    bool touchEnabled = true;
    float playDecreaseInterval = 2.f;
    float hungryDecreaseInterval = 2.f;
    float sleepyDecreaseInterval = 2.f;
    float clearnessDecreaseInterval = 2.f;
    float sleepIncreaseInterval = 1.f;
    engine::DateTime lastPlayUpdateTime, lastHungryUpdateTime, lastSleepyUpdateTime, lastClearnessUpdateTime;
    std::array<CareStateData, 4> careStates;
    int sleepingAudioID = -1;

    void Init();
    bool IsInitialized() const { return _isInitialized; }

    void HandleCareData();
    void StopCareDataHandling();
    bool IsCareLoopRunning() const { return static_cast<bool>(updateCareStatesRoutine); }
    void UpdateAllCareStates();
    engine::TimeSpan GetTimeUntilWakeUp() const;
    // |interval| x (100 - Sleepy) seconds; an interval of 0 or more is refused (std::invalid_argument).
    engine::TimeSpan GetTimeUntilSleepyMax(float interval) const;
    void LastUpdateTimesToCurrent();
    void SaveDateTimeVariablesToLocal();
    void LoadDateTimeVariablesFromLocal();
    static void SaveUpdateTimeToLocal(const std::string& key, const engine::DateTime& time);
    // The wake-up countdown: "mm:ss", and "h:mm:ss" from one hour up; never below "00:00".
    static std::string FormatWakeUpTime(engine::TimeSpan remaining);
    // The pet wakes up (the lamp's own wake-up comes with the lamp).
    void OnCharacterWakeUp();
    // Once per process, at the first start of play.
    void InitializeTouchEventHandlers();
    // Starts the looped sleeping voice unless one plays.
    void PlaySleepingAudio();
    // Stops the sleeping voice if one plays.
    void StopSleepingAudio();

    // ---- touches on the pet, the care bubbles, the mini-game bubble, the lamp and sleep ----
    static constexpr int kLowCareValue = 20;
    static constexpr int kMiniGameBubbleMinCare = 70;
    static constexpr int kMaxSleepyToLieDown = 70;
    static constexpr float kBubbleSeconds = 5.f;
    static constexpr float kLightFadeSeconds = 1.f;
    static constexpr float kSleepBlockSeconds = 1.01f;
    engine::Color lampOffColor{100.f / 255.f, 100.f / 255.f, 100.f / 255.f, 1.f};
    engine::Color lampOnColor{1.f, 1.f, 1.f, 1.f};
    engine::Ref<CareBubble> currentCareBubble;
    engine::Ref<FloatingUIItem> _miniGameBubbleItem;
    engine::Ref<SleepyEffect> currentSleepyEffect;
    void HandleTouchAction(engine::GameObject* touched);
    void HandleMainroomTouch();
    void StartLowCareStatNotification();
    void StopLowCareStatNotification(CareType type);
    void ForcedStopLowCareStatNotification();
    bool IsLowCareStatRoutineRunning() const { return static_cast<bool>(lowCareStatRoutine); }
    // The mini-game bubble shows while the tutorial is done, the pet is in the main room of the in-game
    // scene, every care value is 70 or more and neither the evolution view nor an evolution holds it back.
    void UpdateMiniGameBubble();
    void StartMiniGameBubbleSequence();
    void StopMiniGameBubbleSequence();
    void ShowMiniGameBubble();
    void CloseMiniGameBubble();
    void ReleaseMiniGameBubble();
    bool IsMiniGameBubbleSequenceRunning() const { return static_cast<bool>(_MiniGameBubbleSequenceRoutine); }
    void OnCareDataAnyValueChanged(CareType type, int previous, int next);
    void OnBeforeDestroyCharacter(engine::GameObject* character);
    void ToggleLampState(engine::GameObject* touched);
    // Puts the pet to sleep, or wakes it; an awake pet with Sleepy above 70 refuses.
    void ToggleSleepAndLamp();

    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // ---- the toilet and the bath ----
    static constexpr int kMinToiletClearness = 20;
    static constexpr int kTouchesToFlush = 10;
    static constexpr float kFlushBlockSeconds = 2.f;
    static constexpr int kBathMinClearness = 30;
    int touchClearCount = 0;
    // The toilet touch: seats the pet, or counts one cleaning touch while it is seated.
    void HandleBathroomTouch();
    void PerformNonClearAction();
    void PerformClearAction();
    void IncrementTouchClearCount();
    void ConfigureVibrationBasedOnTouchClearCount();
    void PerformJumpActionAndResetClearness();
    bool IsTouchClearCountThresholdReached() const { return touchClearCount > kTouchesToFlush - 1; }
    void ResetTouchClearCount() { touchClearCount = 0; }
    // Clearness up to at least 30, the pet's joy, the bath's time stamp and sound.
    void BathtubActionComplete();
    // The toilet's part of InitializeTouchEventHandlers: a world touch at the toilet seats the pet, a
    // press while seated cleans.
    void InitializeBathroomTouchHandlers();
    // The toilet's part of a waypoint change.
    void OnBathroomWaypointChanged(IngameWaypoint waypoint);
    // The toilet's two touch routes: a tap on a world object at the toilet view (through
    // HandleTouchAction's gates), and each frame's press in the in-game scene.
    void OnWorldObjectTouched(engine::GameObject* touched);
    void OnPrimaryPress();
    // Any scene load ends the seat.
    void OnToiletSceneChanged(SceneName scene);
    static bool IsInGameScene();

private:
    engine::Task<> UpdateCareStates();
    void UpdateState(CareStateData& state);
    void BuildCareStates();
    engine::DateTime LoadTimestamp(const std::string& key, const engine::DateTime& now);

    // ---- touches, bubbles and sleep ----
    void SubscribeCareTouches();
    void OnCareWaypointChanged(IngameWaypoint waypoint);
    void OnEvolutionViewChanged(const EvolutionViewStatus::StatePtr& state);
    engine::Task<> LowCareStatRoutine(CareType type);
    engine::Task<> LowCareStatBlock();
    engine::Task<> MiniGameBubbleSequence();
    engine::OwnedRoutine lowCareStatRoutine, stopLowCareStatRoutine, _MiniGameBubbleSequenceRoutine;
    engine::rx::Subscription _evolutionViewSubscription;
    bool _touchHandlersRegistered = false;

    engine::OwnedRoutine updateCareStatesRoutine;
    engine::rx::Subscription _waypointSubscription;
    // The toilet and the bath.
    engine::rx::Subscription _bathroomWaypointSubscription;
    engine::OwnedRoutine _pressRoutine;
    long long _seatedFrame = -1;
    bool _isInitialized = false;
    bool _stampsChanged = false;
};
