// The care service's lamp: going to sleep, waking up, the room's light and the bottom bar with them.
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/MissionData.h"
#include "core/data/StaticData.h"
#include "core/rooms/DecorateState.h"
#include "pet/CareUi.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"

namespace {
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
pet::ICareUi& Ui() {
    return core::Services::Get<pet::ICareUi>();
}
}  // namespace

void DidovazoduController::ToggleLampState(engine::GameObject* touched) {
    if (Rooms::DecorateState::IsDecorateMode()) return;
    if (!touched || touched->Tag() != LampTag) return;
    core::PlayUISound(UIAudioType::Light);
    ToggleSleepAndLamp();
}

void DidovazoduController::ToggleSleepAndLamp() {
    CareData& care = Care();
    CharacterManager* pets = CharacterManager::Instance();
    const bool isSleeping = care.GetIsSleep();
    if (!isSleeping && care.GetCareValue(CareType::Sleepy) > kMaxSleepyToLieDown) {
        if (pets) {
            pets->PlayCharacterSound(CharacterSoundType::Refusal, false);
            pets->PlayAction(CharacterActionType::RotateHead, false);
        }
        return;
    }
    const bool fallingAsleep = !isSleeping;
    care.SetIsSleep(fallingAsleep);
    if (fallingAsleep)
        PlaySleepingAudio();
    else
        StopSleepingAudio();
    if (VisualController* view = VisualController::Instance()) {
        view->AnimateMainLightColor(fallingAsleep ? lampOffColor : lampOnColor, kLightFadeSeconds);
        view->SetActiveLampLight(fallingAsleep);
    }
    // The bottom bar turns to the sleep items once the room has gone dark; a wake-up in between is not
    // undone by the end of the block.
    Ui().BlockScreenTouchForDuration(kSleepBlockSeconds, [fallingAsleep] {
        if (fallingAsleep && Care().GetIsSleep())
            core::Services::Get<pet::ICareUi>().ShowSleepingBottomBar(true);
    });
    if (!fallingAsleep) {
        Ui().ShowSleepingBottomBar(false);
        if (pets) {
            Ui().RemoveAllFloatingUIItems(pets->CharacterSleepyEffectTr());
            pets->PlayAnimation(CharacterAnimationState::BedroomIdle);
            pets->StopFaceAction();
        }
        currentSleepyEffect.Reset();
        return;
    }
    const SleepyEffectSettings settings;
    if (pets) {
        currentSleepyEffect.Reset(dynamic_cast<SleepyEffect*>(Ui().CreateFloatingUIItem(
            FloatingUIItemType::SleepyEffect, pets->CharacterSleepyEffectTr(), &settings)));
        Ui().RemoveAllFloatingUIItems(pets->CharacterBubbleTr());
        pets->PlayAnimation(CharacterAnimationState::Sleeping);
        pets->PlaySleepAction();
    }
    // The bubbles over the pet went with it; their routines must not think one is still out.
    ForcedStopLowCareStatNotification();
    StopMiniGameBubbleSequence();
    Ui().SetWakeupTimeText(FormatWakeUpTime(GetTimeUntilSleepyMax(-sleepIncreaseInterval)));
    Data::StaticData::MissionData().IncrementMissionProgressCount("DailyCareSleepy", 1);
}

void DidovazoduController::OnCharacterWakeUp() {
    // Only a sleeping pet wakes: an awake one would be put to bed by the toggle.
    if (!Care().GetIsSleep()) return;
    CharacterManager* pets = CharacterManager::Instance();
    if (pets) {
        pets->PlayParticle();
        pets->PlayCharacterSound(CharacterSoundType::Wakeup, false);
    }
    ToggleSleepAndLamp();
    if (pets) pets->PlayAnimation(CharacterAnimationState::WakeUp);
}
