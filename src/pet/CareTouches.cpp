// The care service's touches on the pet, the low-care bubble and the mini-game bubble.
#include <vector>

#include "core/EvolutionViewState.h"
#include "core/Logger.h"
#include "core/RandomUtil.h"
#include "core/Services.h"
#include "core/audio/PlayUISound.h"
#include "core/boot/SceneController.h"
#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/MissionData.h"
#include "core/data/StaticData.h"
#include "core/input/ObjectTouchHandler.h"
#include "core/services/ITutorial.h"
#include "pet/CareUi.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/HomeView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OwnedRoutine.h"

namespace {
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
pet::ICareUi& Ui() {
    return core::Services::Get<pet::ICareUi>();
}
IngameWaypoint CurrentWaypoint() {
    return core::Services::Get<pet::IHomeView>().CurrentWaypoint().Value();
}
// Asks for no service that is not there: the care service also tidies up at the end of the run.
engine::Transform* BubbleAnchor() {
    CharacterManager* pets = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
    return pets ? pets->CharacterBubbleTr() : nullptr;
}
}  // namespace

void DidovazoduController::SubscribeCareTouches() {
    if (CharacterManager* pets = CharacterManager::Instance()) {
        // Evolution takes over the pet, so both the care handling and the mini-game bubble stop
        // for its length; only the care handling is started again directly when it finishes.
        pets->onEvolutionStart.Add([this] {
            StopCareDataHandling();
            StopMiniGameBubbleSequence();
        });
        pets->onEvolutionFinished.Add([this] {
            LastUpdateTimesToCurrent();
            HandleCareData();
        });
        pets->onBeforeDestroyCharacter.Add({this, &DidovazoduController::OnBeforeDestroyCharacter});
    }
    // The care record outlives a controller made again (tests): the listener checks it is still there.
    Care().SubscribeAnyValueChanged(
        [self = engine::Ref<DidovazoduController>(this)](CareType type, int previous, int next) {
            if (DidovazoduController* c = self.Get()) c->OnCareDataAnyValueChanged(type, previous, next);
        });
    _evolutionViewSubscription = EvolutionViewStatus::Subscribe(
        [this](const EvolutionViewStatus::StatePtr& state) { OnEvolutionViewChanged(state); });
}

// Asks for no service that is not there: the care service also tidies up at the end of the run.
bool DidovazoduController::IsInGameScene() {
    SceneController* scenes = SceneController::HasInstance() ? SceneController::Instance() : nullptr;
    return scenes && scenes->CurrentSceneName() == SceneName::Ingame;
}

void DidovazoduController::InitializeTouchEventHandlers() {
    // The flag keeps a second call from adding the handlers twice, which would count each touch
    // double.
    if (_touchHandlersRegistered) return;
    _touchHandlersRegistered = true;
    // Subscribed at the start of play: at Init the rooms' home view is not registered yet.
    _waypointSubscription = core::Services::Get<pet::IHomeView>().CurrentWaypoint().Subscribe(
        [this](const IngameWaypoint& waypoint) { OnCareWaypointChanged(waypoint); });
    ObjectTouchHandler::OnObjectTouched += {this, &DidovazoduController::HandleTouchAction};
    ObjectTouchHandler::OnObjectTouched += {this, &DidovazoduController::ToggleLampState};
    InitializeBathroomTouchHandlers();
}

// ---- touches ----

void DidovazoduController::HandleTouchAction(engine::GameObject* touched) {
    // Touches are dropped while they are switched off, while the pet sleeps and outside the
    // in-game scene. The scene test comes before the switch, so the home view is asked for its
    // waypoint only in the game.
    if (!touchEnabled || Care().GetIsSleep() || !IsInGameScene()) return;
    switch (CurrentWaypoint()) {
        // These four rooms share one rule: only an object with the character's tag counts, and a
        // touch on nothing is ignored. The toilets pass on whatever was touched, null included,
        // and the bathtub does nothing here.
        case IngameWaypoint::Mainroom:
        case IngameWaypoint::Bedroom:
        case IngameWaypoint::Kitchen:
        case IngameWaypoint::Bathroom:
            if (touched && touched->Tag() == CharacterTag) HandleMainroomTouch();
            return;
        case IngameWaypoint::Toilets:
            OnWorldObjectTouched(touched);
            return;
        case IngameWaypoint::Bathtub:
            return;
    }
}

void DidovazoduController::HandleMainroomTouch() {
    CharacterManager* pets = CharacterManager::Instance();
    core::PlayUISound(UIAudioType::ButtonClick);
    if (pets) pets->PlayFaceAction();
    // The value is read before and after the update, because the reward depends on what really
    // changed and not on the 5 points asked for.
    const int before = Care().GetCareValue(CareType::Play);
    Care().UpdateCareValue(CareType::Play, +5);
    const int after = Care().GetCareValue(CareType::Play);
    if (pets) {
        if (after > before) pets->PlayParticle();
        // Only the touch that brings Play to 100 gets the big reaction: 95 to 100 plays
        // MaxCarePlay, while a touch that starts at 100 gets the ordinary jump and no particles.
        if (before <= 99 && after == 100) {
            pets->PlayCharacterSound(CharacterSoundType::MaxCarePlay, false);
            pets->PlayAnimation(CharacterAnimationState::MaxCarePlay);
        } else {
            pets->PlayAction(CharacterActionType::Jump, true);
            pets->PlayCharacterSound(RandomUtil::Range(0, 2) == 0 ? CharacterSoundType::TouchPlay1
                                                                  : CharacterSoundType::TouchPlay2,
                                     false);
        }
    }
    // Every play touch counts, also one that finds Play already full.
    Data::StaticData::MissionData().IncrementMissionProgressCount("DailyCarePlay", 1);
}

// ---- the low-care bubble ----

void DidovazoduController::StartLowCareStatNotification() {
    // The handle doubles as a lock: it stays set while a bubble shows and through the pause after
    // it, so at most one low-care bubble is under way.
    if (lowCareStatRoutine) return;
    CharacterManager* pets = CharacterManager::Instance();
    if (!pets || !pets->CurrentCharacterObj()) return;
    if (Care().GetIsClear() || Care().GetIsSleep() || CurrentWaypoint() == IngameWaypoint::Bathtub) return;
    std::vector<CareType> low;
    // The limit itself counts as low. The order of the list does not matter, since one entry is
    // drawn at random.
    for (CareType type : {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness})
        if (Care().GetCareValue(type) <= kLowCareValue) low.push_back(type);
    if (low.empty()) return;
    // The upper end of the range has to be exclusive here: with two low values the index may be 0
    // or 1, and 2 would lie past the end.
    const CareType type = low[static_cast<size_t>(RandomUtil::Range(0, static_cast<int>(low.size())))];
    lowCareStatRoutine = engine::OwnedRoutine::Start(this, [this, type] { return LowCareStatRoutine(type); });
}

engine::Task<> DidovazoduController::LowCareStatRoutine(CareType type) {
    // The settings live in the routine's own frame, so the pointer passed below stays valid for
    // the whole call.
    const CareBubbleSettings settings(type);
    // If no item is made, the cast of null leaves the reference empty and the routine still waits
    // out its time before another try.
    currentCareBubble.Reset(dynamic_cast<CareBubble*>(
        Ui().CreateFloatingUIItem(FloatingUIItemType::CareBubble, BubbleAnchor(), &settings)));
    co_await engine::Seconds(kBubbleSeconds);
    // The second wait is the pause between bubbles. It is skipped when the anchor no longer held
    // the bubble, for example after a move to the bathtub took it away.
    if (Ui().RemoveFloatingUIItem(BubbleAnchor(), currentCareBubble.Get()))
        co_await engine::Seconds(kBubbleSeconds);
    currentCareBubble.Reset();
    // Cleared as the last step, since from here on StartLowCareStatNotification may start the next
    // bubble.
    lowCareStatRoutine.Reset();
}

void DidovazoduController::StopLowCareStatNotification(CareType type) {
    // Only a rise in the care the bubble asks for ends it early; feeding the pet leaves a bubble
    // that asks for Play alone.
    CareBubble* bubble = currentCareBubble.Get();
    if (!bubble || bubble->BubbleCareType != type || !lowCareStatRoutine) return;
    // The handle stays set until the block ends, so no new bubble starts meanwhile.
    lowCareStatRoutine.Stop();
    Ui().RemoveFloatingUIItem(BubbleAnchor(), bubble);
    // A block still running from before is dropped, so a single timer clears the handles.
    stopLowCareStatRoutine.Reset();
    stopLowCareStatRoutine = engine::OwnedRoutine::Start(this, [this] { return LowCareStatBlock(); });
}

engine::Task<> DidovazoduController::LowCareStatBlock() {
    // The same pause as after a bubble that ran its full time, so quick care does not bring the
    // next request sooner.
    co_await engine::Seconds(kBubbleSeconds);
    currentCareBubble.Reset();
    lowCareStatRoutine.Reset();
    stopLowCareStatRoutine.Reset();
}

void DidovazoduController::ForcedStopLowCareStatNotification() {
    // Unlike StopLowCareStatNotification this leaves no pause: all the handles are cleared at
    // once, whatever care the bubble asks for, and a new bubble may start right away.
    lowCareStatRoutine.Reset();
    if (CareBubble* bubble = currentCareBubble.Get()) Ui().RemoveFloatingUIItem(BubbleAnchor(), bubble);
    currentCareBubble.Reset();
    stopLowCareStatRoutine.Reset();
}

void DidovazoduController::OnCareDataAnyValueChanged(CareType type, int previous, int next) {
    // A falling value leaves the bubble up, since its request still stands. The mini-game bubble
    // is checked on a change either way, because the lowest care value may cross its limit in both
    // directions.
    if (next > previous) StopLowCareStatNotification(type);
    UpdateMiniGameBubble();
}

// Entering the bathtub removes the bubble but leaves its routine running. When the first wait
// ends, the routine finds the item gone, skips the pause and clears its handle.
void DidovazoduController::OnCareWaypointChanged(IngameWaypoint waypoint) {
    // The toilet's and the bath's rules for the waypoint come first, with the toilet and the bath.
    if (waypoint == IngameWaypoint::Bathtub)
        if (CareBubble* bubble = currentCareBubble.Get()) Ui().RemoveFloatingUIItem(BubbleAnchor(), bubble);
    UpdateMiniGameBubble();
}

// Both anchors are emptied while the character still exists. The references are dropped first, so
// nothing here keeps pointing at items that were given back.
void DidovazoduController::OnBeforeDestroyCharacter(engine::GameObject*) {
    currentSleepyEffect.Reset();
    currentCareBubble.Reset();
    if (CharacterManager* pets = CharacterManager::Instance()) {
        Ui().RemoveAllFloatingUIItems(pets->CharacterSleepyEffectTr());
        Ui().RemoveAllFloatingUIItems(pets->CharacterBubbleTr());
    }
    // The mini-game item sat on the bubble anchor and is released by now; this call ends its
    // routine and drops the reference.
    StopMiniGameBubbleSequence();
}

// ---- the mini-game bubble ----

void DidovazoduController::OnEvolutionViewChanged(const EvolutionViewStatus::StatePtr&) {
    // Opening the view takes the bubble away; closing it lets the bubble come back.
    UpdateMiniGameBubble();
}

// The one place that decides whether the mini-game bubble runs. It may be called at any change and
// as often as needed, since starting a running sequence or stopping a stopped one does nothing.
void DidovazoduController::UpdateMiniGameBubble() {
    // Until the initial tutorial is complete the sequence is neither started nor stopped.
    if (!core::Services::Get<core::ITutorial>().IsComplete(TBTutorial::Scripts::TutorialType::Initial))
        return;
    const auto& view = EvolutionViewStatus::Current().Value();
    CharacterManager* pets = CharacterManager::HasInstance() ? CharacterManager::Instance() : nullptr;
    // A null view state counts as a closed view. The pet manager is tested for null before it is
    // asked anything.
    const bool heldBack =
        (view && view->IsOpened) || !pets || pets->IsEvolution() || !pets->CurrentCharacterObj();
    // The waypoint is read only after the scene test has passed. The lowest care value decides, so
    // a single value under the limit is enough to take the bubble away.
    if (!heldBack && IsInGameScene() && CurrentWaypoint() == IngameWaypoint::Mainroom &&
        Care().GetLowestCareValue() >= kMiniGameBubbleMinCare)
        StartMiniGameBubbleSequence();
    else
        StopMiniGameBubbleSequence();
}

void DidovazoduController::StartMiniGameBubbleSequence() {
    if (_MiniGameBubbleSequenceRoutine) return;
    _miniGameBubbleItem.Reset(
        Ui().CreateFloatingUIItem(FloatingUIItemType::MiniGameBubble, BubbleAnchor(), nullptr));
    // Without an item there is nothing to time; the next care or room change tries again.
    if (!_miniGameBubbleItem) return;
    _MiniGameBubbleSequenceRoutine =
        engine::OwnedRoutine::Start(this, [this] { return MiniGameBubbleSequence(); });
}

// Waits once, then shows and hides the item for equal times without end. Hiding only deactivates
// the object; the item stays on its anchor until ReleaseMiniGameBubble gives it back. The loop
// ends when its handle is reset.
engine::Task<> DidovazoduController::MiniGameBubbleSequence() {
    co_await engine::Seconds(kBubbleSeconds);
    for (;;) {
        ShowMiniGameBubble();
        co_await engine::Seconds(kBubbleSeconds);
        CloseMiniGameBubble();
        co_await engine::Seconds(kBubbleSeconds);
    }
}

void DidovazoduController::StopMiniGameBubbleSequence() {
    // The routine's handle tells whether a sequence is under way, and it is set only after an item
    // was made. The item goes back first, then the routine is dropped.
    if (!_MiniGameBubbleSequenceRoutine) return;
    ReleaseMiniGameBubble();
    _MiniGameBubbleSequenceRoutine.Reset();
}

void DidovazoduController::ShowMiniGameBubble() {
    // An item that has gone meanwhile only logs a warning; the sequence keeps its rhythm.
    if (FloatingUIItem* item = _miniGameBubbleItem.Get())
        item->GetGameObject()->SetActive(true);
    else
        CustomLogger::Logger::LogWarning("Show MiniGameBubble Failed");
}

void DidovazoduController::CloseMiniGameBubble() {
    if (FloatingUIItem* item = _miniGameBubbleItem.Get())
        item->GetGameObject()->SetActive(false);
    else
        CustomLogger::Logger::LogWarning("Close MiniGameBubble Failed");
}

void DidovazoduController::ReleaseMiniGameBubble() {
    // The reference is cleared even when the anchor no longer held the item.
    if (FloatingUIItem* item = _miniGameBubbleItem.Get()) Ui().RemoveFloatingUIItem(BubbleAnchor(), item);
    _miniGameBubbleItem.Reset();
}
