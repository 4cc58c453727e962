/*
 * Turns elapsed real time into changes of the care values. Init settles the intervals and the four
 * stamps, then copies both into careStates, the table the loop works on. HandleCareData starts the
 * loop; each pass compares the clock with the stamp of each entry, applies the whole intervals
 * gone by and stamps the entry anew. Init has to come first, because until then the entries have
 * no key and no care type.
 */
#include "pet/DidovazoduController.h"
#include "core/Services.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/CountdownFormat.h"
#include "core/Logger.h"
#include "core/audio/SoundManager.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CareData.h"
#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "core/data/tables/CareIntervals.h"
#include "core/input/ObjectTouchHandler.h"
#include "pet/CareUi.h"
#include "pet/CharacterManager.h"
#include "pet/HomeView.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/OwnedRoutine.h"

using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;

namespace {
constexpr const char* kPlayKey = "lastPlayUpdateTime";
constexpr const char* kHungryKey = "lastHungryUpdateTime";
constexpr const char* kSleepyKey = "lastSleepyUpdateTime";
constexpr const char* kClearnessKey = "lastClearnessUpdateTime";

// Returned by reference, so UpdateState changes the live data and not a copy.
CareData& Care() {
    return Data::StaticData::Character().CareData;
}
}  // namespace

void DidovazoduController::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    Data::CareIntervals defaults;
    defaults.playDecreaseInterval = playDecreaseInterval;
    defaults.hungryDecreaseInterval = hungryDecreaseInterval;
    defaults.sleepyDecreaseInterval = sleepyDecreaseInterval;
    defaults.clearnessDecreaseInterval = clearnessDecreaseInterval;
    defaults.sleepIncreaseInterval = sleepIncreaseInterval;
    // A missing or non-positive value keeps the default and is logged there.
    const Data::CareIntervals read = Data::CareIntervals::FromCommonTable(defaults);
    // Written back before BuildCareStates, which copies the four decrease intervals: a later
    // change to those fields does not reach the loop. sleepIncreaseInterval is not copied;
    // UpdateState reads it from the field on each pass.
    playDecreaseInterval = read.playDecreaseInterval;
    hungryDecreaseInterval = read.hungryDecreaseInterval;
    sleepyDecreaseInterval = read.sleepyDecreaseInterval;
    clearnessDecreaseInterval = read.clearnessDecreaseInterval;
    sleepIncreaseInterval = read.sleepIncreaseInterval;

    if (PlayerPrefs::HasKey(InitializedKey)) {
        LoadDateTimeVariablesFromLocal();
    } else {
        // The mark goes in with the four stamps: one write of the preferences, not two.
        PlayerPrefs::SetInt(InitializedKey, 1);
        SaveDateTimeVariablesToLocal();
    }
    // Needs the stamps from either branch above, as each entry takes a copy of its own.
    BuildCareStates();
    core::Services::Get<pet::ICareUi>().SetAllCareGaugesInstantly();
    SubscribeCareTouches();
}

void DidovazoduController::OnDestroy() {
    StopCareDataHandling();
    StopMiniGameBubbleSequence();
    _waypointSubscription.Dispose();
    _evolutionViewSubscription.Dispose();
    // The flag guards the three removals and is cleared with them, so a second call removes
    // nothing.
    if (_touchHandlersRegistered) {
        ObjectTouchHandler::OnObjectTouched -= {this, &DidovazoduController::HandleTouchAction};
        ObjectTouchHandler::OnObjectTouched -= {this, &DidovazoduController::ToggleLampState};
        SceneController::onSceneChanged -= {this, &DidovazoduController::OnToiletSceneChanged};
        _touchHandlersRegistered = false;
    }
    _bathroomWaypointSubscription.Dispose();
    _pressRoutine.Reset();
}

void DidovazoduController::BuildCareStates() {
    // The key does two jobs: it names the stored stamp, and UpdateState recognises the Sleepy
    // entry by it.
    careStates = {CareStateData{lastPlayUpdateTime, CareType::Play, playDecreaseInterval, kPlayKey},
                  CareStateData{lastHungryUpdateTime, CareType::Hungry, hungryDecreaseInterval, kHungryKey},
                  CareStateData{lastSleepyUpdateTime, CareType::Sleepy, sleepyDecreaseInterval, kSleepyKey},
                  CareStateData{lastClearnessUpdateTime, CareType::Clearness, clearnessDecreaseInterval,
                                kClearnessKey}};
}

// ---- timestamps ----

void DidovazoduController::SaveDateTimeVariablesToLocal() {
    const DateTime now = engine::Clock::UtcNow();
    // One clock reading serves all four, so the fields are equal afterwards;
    // LastUpdateTimesToCurrent relies on that.
    lastPlayUpdateTime = lastHungryUpdateTime = lastSleepyUpdateTime = lastClearnessUpdateTime = now;
    const std::string text = now.ToRoundTripString();
    for (const char* key : {kPlayKey, kHungryKey, kSleepyKey, kClearnessKey})
        PlayerPrefs::SetString(key, text);
    PlayerPrefs::Save();
}

DateTime DidovazoduController::LoadTimestamp(const std::string& key, const DateTime& now) {
    const std::string text = PlayerPrefs::GetString(key, "");
    // Only a UTC stamp is accepted, because it is later subtracted from UtcNow; a local time would
    // shift the elapsed time by the zone offset.
    if (auto parsed = DateTime::TryParseRoundTrip(text);
        parsed && parsed->Kind() == engine::DateTimeKind::Utc)
        return *parsed;
    // A lost stamp must not stop the start-up: the value counts from now.
    CustomLogger::Logger::LogWarning("The care timestamp \"" + key + "\" is missing or unreadable (\"" +
                                     text + "\"); it starts again from now");
    SaveUpdateTimeToLocal(key, now);
    return now;
}

void DidovazoduController::LoadDateTimeVariablesFromLocal() {
    const DateTime now = engine::Clock::UtcNow();
    lastPlayUpdateTime = LoadTimestamp(kPlayKey, now);
    lastHungryUpdateTime = LoadTimestamp(kHungryKey, now);
    lastSleepyUpdateTime = LoadTimestamp(kSleepyKey, now);
    lastClearnessUpdateTime = LoadTimestamp(kClearnessKey, now);
}

void DidovazoduController::SaveUpdateTimeToLocal(const std::string& key, const DateTime& time) {
    PlayerPrefs::SetString(key, time.ToRoundTripString());
    PlayerPrefs::Save();
}

void DidovazoduController::LastUpdateTimesToCurrent() {
    const DateTime now = engine::Clock::UtcNow();
    for (CareStateData& s : careStates) s.LastUpdateTime = now;
    SaveDateTimeVariablesToLocal();
    // The save above took its own clock reading, so the entries take that stamp and agree with the
    // stored text. Any of the four fields would do, as they are equal.
    for (CareStateData& s : careStates) s.LastUpdateTime = lastPlayUpdateTime;
}

// ---- the loop ----

void DidovazoduController::HandleCareData() {
    // The old loop is dropped first, so a repeated call leaves one loop running and not two.
    updateCareStatesRoutine.Reset();
    updateCareStatesRoutine = engine::OwnedRoutine::Start(this, [this] { return UpdateCareStates(); });
    // The start of play and the end of an evolution come here once the pet stands: the bubble may show.
    UpdateMiniGameBubble();
}

void DidovazoduController::StopCareDataHandling() {
    updateCareStatesRoutine.Reset();
    ForcedStopLowCareStatNotification();
}

engine::Task<> DidovazoduController::UpdateCareStates() {
    for (;;) {
        // The pass comes before the wait, so time spent away is applied without a further half
        // second of delay.
        UpdateAllCareStates();
        co_await engine::Seconds(LoopSeconds);
    }
}

void DidovazoduController::UpdateAllCareStates() {
    _stampsChanged = false;
    for (CareStateData& s : careStates) UpdateState(s);
    // One write of the preferences file for the whole pass, not one per value.
    if (_stampsChanged) PlayerPrefs::Save();
}

void DidovazoduController::UpdateState(CareStateData& state) {
    const DateTime now = engine::Clock::UtcNow();
    CareData& care = Care();
    const bool sleepCase = state.UpdateTimeKey == kSleepyKey && care.GetIsSleep();
    // The sign marks sleep: GetTimeUntilSleepyMax insists on a negative interval, while the
    // division below works with the absolute value.
    const float interval = sleepCase ? -sleepIncreaseInterval : state.DecreaseInterval;
    const float absInterval = std::fabs(interval);
    const TimeSpan elapsed = now - state.LastUpdateTime;
    if (sleepCase) {
        // The stored value alone gives whole points; taking off the time since the stamp makes the
        // countdown run between them. With Sleepy at 40 and 1 s a point, 0.5 s after the stamp
        // leaves 59.5 s.
        const TimeSpan remaining = GetTimeUntilSleepyMax(interval) - elapsed;
        core::Services::Get<pet::ICareUi>().SetWakeupTimeText(FormatWakeUpTime(remaining));
        // A full value ends the sleep here, before any further points are worked out.
        if (care.GetCareValue(CareType::Sleepy) >= 100) {
            OnCharacterWakeUp();
            return;
        }
    }
    // An interval that is not positive would apply endless points; such a value never passes Init.
    if (!(absInterval > 0.f)) return;
    const double seconds = elapsed.TotalSeconds();
    // Less than one interval changes nothing and keeps the old stamp, so short passes add up. A
    // stamp ahead of the clock gives negative seconds and ends here too.
    if (seconds < absInterval) return;
    // Clamped before it becomes an int: a year away must not overflow.
    const double whole = std::floor(seconds / absInterval);
    // With an interval of 2 s, 7.3 s gives 3 points; compared as a double, 5000 whole intervals
    // give 100.
    const int change = whole >= MaxChangePerPass ? MaxChangePerPass : static_cast<int>(whole);
    care.UpdateCareValue(state.CurrentCareType, sleepCase ? change : -change);
    StartLowCareStatNotification();
    state.LastUpdateTime = now;
    PlayerPrefs::SetString(state.UpdateTimeKey, now.ToRoundTripString());
    _stampsChanged = true;
}

TimeSpan DidovazoduController::GetTimeUntilSleepyMax(float interval) const {
    if (interval >= 0.f) throw std::invalid_argument("The interval must be negative for Sleepy care type.");
    const int sleepy = Care().GetCareValue(CareType::Sleepy);
    // At 1 s a point, a Sleepy of 40 gives 60 s, and a full 100 gives zero.
    return TimeSpan::FromSeconds(static_cast<double>(std::fabs(interval)) * (100 - sleepy));
}

TimeSpan DidovazoduController::GetTimeUntilWakeUp() const {
    // Negated to meet the negative-interval rule. Time since the last stamp is not taken off here,
    // unlike in the countdown of UpdateState.
    return GetTimeUntilSleepyMax(-sleepIncreaseInterval);
}

std::string DidovazoduController::FormatWakeUpTime(TimeSpan remaining) {
    return core::FormatCountdown(remaining);
}

void DidovazoduController::PlaySleepingAudio() {
    if (sleepingAudioID != -1) return;
    // -1 stands for no voice. Without a manager the id stays -1, so a later call tries again.
    if (CharacterManager* pets = CharacterManager::Instance())
        sleepingAudioID = pets->PlayCharacterSound(CharacterSoundType::Sleep, true);
}

void DidovazoduController::StopSleepingAudio() {
    if (sleepingAudioID == -1) return;
    SoundManager::StopAudio(sleepingAudioID);
    sleepingAudioID = -1;
}

void DidovazoduController::OnApplicationFocus(bool focused) {
    // Gaining focus catches up at once instead of at the next pass, but only while the loop runs,
    // so a stopped loop is not bypassed.
    if (!focused || !GameManager::IsInitialized || !IsCareLoopRunning()) return;
    UpdateAllCareStates();
    core::Services::Get<pet::ICareUi>().SetAllCareGaugesInstantly();
}
