// The toilet and the bath as the care service sees them: seating, the ten cleaning touches and the
// flush, the toilet's waypoint rule and the bath's effect on the pet.
#include <algorithm>

#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/boot/SceneController.h"
#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "core/input/ObjectTouchHandler.h"
#include "pet/CareActionUi.h"
#include "pet/CareUi.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/HomeView.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Time.h"

namespace {
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
pet::ICareActionUi& Ui() {
    return core::Services::Get<pet::ICareActionUi>();
}
IngameWaypoint CurrentWaypoint() {
    return core::Services::Get<pet::IHomeView>().CurrentWaypoint().Value();
}
void Refuse() {
    if (CharacterManager* pets = CharacterManager::Instance()) {
        pets->PlayCharacterSound(CharacterSoundType::Refusal, false);
        pets->PlayAction(CharacterActionType::RotateHead, false);
    }
}
// The primary pointer (finger 0, also the held mouse) came down this frame.
bool PrimaryPressedThisFrame() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began) return true;
    return false;
}
}  // namespace

void DidovazoduController::InitializeBathroomTouchHandlers() {
    // Subscribed here, at the start of play, when the home view is the rooms' own.
    _bathroomWaypointSubscription = core::Services::Get<pet::IHomeView>().CurrentWaypoint().Subscribe(
        [this](const IngameWaypoint& waypoint) { OnBathroomWaypointChanged(waypoint); });
    // The world-touch route comes through HandleTouchAction and its gates; the press route is this.
    SceneController::onSceneChanged += {this, &DidovazoduController::OnToiletSceneChanged};
    _pressRoutine = engine::OwnedRoutine::Start(this, [this]() -> engine::Task<> {
        while (true) {
            OnPrimaryPress();
            co_await engine::NextFrame();
        }
    });
}

void DidovazoduController::OnWorldObjectTouched(engine::GameObject*) {
    // This route only seats the pet; the cleaning touches come from the press route, so a press that
    // also hits a world object counts once.
    if (CurrentWaypoint() != IngameWaypoint::Toilets || Care().GetIsClear()) return;
    HandleBathroomTouch();
}

void DidovazoduController::OnToiletSceneChanged(SceneName) {
    // Whatever scene comes, the in-game scene the pet was seated in has ended.
    Care().SetIsClear(false);
    touchClearCount = 0;
}

void DidovazoduController::OnPrimaryPress() {
    if (!Care().GetIsClear() || !IsInGameScene() || !PrimaryPressedThisFrame()) return;
    // The press that seated the pet is not also its first cleaning touch.
    if (_seatedFrame == static_cast<long long>(engine::Time::frameCount())) return;
    HandleBathroomTouch();
}

void DidovazoduController::HandleBathroomTouch() {
    if (Ui().IsPointerOverUI()) return;
    if (Care().GetIsClear())
        PerformClearAction();
    else
        PerformNonClearAction();
}

void DidovazoduController::PerformNonClearAction() {
    if (Care().GetCareValue(CareType::Clearness) < kMinToiletClearness) {
        Refuse();
        return;
    }
    touchClearCount = 0;
    _seatedFrame = static_cast<long long>(engine::Time::frameCount());
    Care().SetIsClear(true);
    if (CharacterManager* pets = CharacterManager::Instance())
        core::Services::Get<pet::ICareUi>().RemoveAllFloatingUIItems(pets->CharacterBubbleTr());
}

void DidovazoduController::PerformClearAction() {
    if (CharacterManager* pets = CharacterManager::Instance()) pets->PlayFaceAction();
    IncrementTouchClearCount();
    ConfigureVibrationBasedOnTouchClearCount();
    if (touchClearCount < kTouchesToFlush) {
        if (CharacterManager* pets = CharacterManager::Instance())
            pets->PlayCharacterSound(CharacterSoundType::TouchClearness, false);
        return;
    }
    touchClearCount = 0;
    PerformJumpActionAndResetClearness();
}

void DidovazoduController::IncrementTouchClearCount() {
    Ui().PulseCleaningGauge();
    ++touchClearCount;
}

void DidovazoduController::ConfigureVibrationBasedOnTouchClearCount() {
    ActionParameters parameters;
    parameters.VibrateIntensity = touchClearCount;
    if (CharacterManager* pets = CharacterManager::Instance())
        pets->PlayAction(CharacterActionType::Vibrate, true, &parameters);
}

void DidovazoduController::PerformJumpActionAndResetClearness() {
    if (CharacterManager* pets = CharacterManager::Instance()) {
        pets->StopAction();
        pets->PlayParticle();
        pets->PlayAnimation(CharacterAnimationState::MaxCareClearness);
        pets->PlayCharacterSound(CharacterSoundType::MaxCareClearness, false);
    }
    core::PlayUISound(UIAudioType::FlushingToilet);
    core::PlayUISound(UIAudioType::Shower);
    Care().UpdateCareValue(CareType::Clearness, 100);
    Care().SetIsClear(false);
    Ui().BlockScreenTouchForDuration(kFlushBlockSeconds);
}

void DidovazoduController::OnBathroomWaypointChanged(IngameWaypoint waypoint) {
    if (waypoint == IngameWaypoint::Bathtub) return;
    if (waypoint == IngameWaypoint::Toilets) {
        if (Care().GetCareValue(CareType::Clearness) <= kMinToiletClearness)
            if (CharacterManager* pets = CharacterManager::Instance())
                pets->PlayCharacterSound(CharacterSoundType::LowClearness, false);
        return;
    }
    // Leaving the toilet view always unseats the pet.
    Care().SetIsClear(false);
    touchClearCount = 0;
}

void DidovazoduController::BathtubActionComplete() {
    const int clearness = Care().GetCareValue(CareType::Clearness);
    Care().UpdateCareValue(CareType::Clearness, std::max(0, kBathMinClearness - clearness));
    if (CharacterManager* pets = CharacterManager::Instance()) {
        pets->PlayCharacterSound(CharacterSoundType::MaxCarePlay, false);
        pets->PlayAnimation(CharacterAnimationState::MaxCarePlay);
    }
    SaveUpdateTimeToLocal("lastClearnessUpdateTime", engine::Clock::UtcNow());
    core::PlayUISound(UIAudioType::Clear);
}
