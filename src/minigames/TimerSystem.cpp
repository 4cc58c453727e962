/*
 * Counts currentTime down while _running is set and redraws the text and gauge through Refresh.
 * StartTimer goes on from the time that is left, so a fresh round needs ResetTimer or SetTime
 * beforehand.
 */
#include "minigames/TimerSystem.h"

#include <cmath>
#include <stdexcept>

#include "minigames/MiniGameSound.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TimerSystem::Bind(engine::Image* gauge, engine::Text* text) {
    gaugeBar.Reset(gauge);
    timeText.Reset(text);
    if (gauge) defaultColor = gauge->GetColor();
    currentTime = _maxTime;
    Refresh();
}

std::string TimerSystem::FormatTime(float seconds) {
    // Rounding up keeps "0:10" on show from 10 s down to just above 9; a time slightly below 0
    // gives "0:00".
    const int s = std::max(0, static_cast<int>(std::ceil(seconds)));
    const int rest = s % 60;
    return std::to_string(s / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void TimerSystem::Refresh() {
    if (auto* text = timeText.Get()) text->SetText(FormatTime(currentTime));
    if (auto* gauge = gaugeBar.Get()) {
        gauge->SetFillAmount(currentTime / _maxTime);
        gauge->SetColor(IsWarning(currentTime, _maxTime) ? kWarningColor : defaultColor);
    }
}

void TimerSystem::StartTimer() {
    // Stops any earlier ticking first; otherwise its id would be overwritten and that sound could
    // no longer be stopped.
    StopTimer();
    audioID = minigames::PlaySound(UIAudioType::TickingClock);
    _running = true;
}

void TimerSystem::Update() {
    if (!_running) return;
    if (currentTime > 0.f) {
        currentTime -= engine::Time::deltaTime();
        Refresh();
        return;
    }
    // The frame after the time ran out: the end shows, then the game hears of it once.
    currentTime = 0.f;
    // Cleared before the action runs, so the action may start the timer again.
    _running = false;
    Refresh();
    if (onTimeOut) {
        // Called through a copy, so the action may replace onTimeOut while it is running.
        auto action = onTimeOut;
        action();
    }
}

void TimerSystem::StopTimer() {
    _running = false;
    minigames::StopSound(audioID);
    audioID = -1;
}

void TimerSystem::ResetTimer() {
    StopTimer();
    currentTime = _maxTime;
    Refresh();
}

void TimerSystem::SetTime(float maxTime) {
    if (!(maxTime > 0.f)) throw std::invalid_argument("A timer needs a maximum time above 0.");
    _maxTime = currentTime = maxTime;
    Refresh();
}

void TimerSystem::OnDisable() {
    // A hidden game's countdown does not go on counting behind it.
    StopTimer();
}
