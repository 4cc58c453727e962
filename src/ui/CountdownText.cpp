#include "ui/CountdownText.h"

#include <cmath>

#include "platform/engine/Clock.h"

using engine::TimeSpan;

namespace {

TimeSpan SecondsToSpan(double seconds) {
    // A huge or undefined answer must not throw out of a frame; it shows as "time is up" or a long wait.
    if (!(seconds > 0)) return TimeSpan::Zero();
    if (seconds >= static_cast<double>(TimeSpan::MaxValue().Ticks()) / TimeSpan::TicksPerSecond)
        return TimeSpan::MaxValue();
    return TimeSpan::FromSeconds(seconds);
}

}  // namespace

void CountdownText::Initialize(TimeSpan timeSpan) {
    _startTime = engine::Clock::UtcNow();
    _cooldown = timeSpan;
    if (TimeLeft() > TimeSpan::Zero()) onTimerStart.Invoke();
}

void CountdownText::Initialize(std::function<double()> seconds) {
    if (!seconds) return;
    _seconds = std::move(seconds);
    if (_seconds() > 0) onTimerStart.Invoke();
}

void CountdownText::Play(TimeSpanEnum timeSpanEnum) {
    Initialize(TimeSpan::FromSeconds(static_cast<double>(static_cast<int>(timeSpanEnum))));
}

TimeSpan CountdownText::TimeLeft() const {
    // Start + cooldown - now, kept in spans so a cooldown near the calendar's end cannot overflow it.
    return *_cooldown - (engine::Clock::UtcNow() - _startTime);
}

void CountdownText::Show(TimeSpan left) {
    if (auto* t = text.Get()) t->SetText(core::FormatTimeSpan(left, format));
}

void CountdownText::Update() {
    if (_cooldown) {
        const TimeSpan left = TimeLeft();
        Show(left);
        if (left <= TimeSpan::Zero()) {
            _cooldown.reset();
            onTimeOver.Invoke();
        }
    }
    if (_seconds) {
        const double answer = _seconds();
        Show(SecondsToSpan(answer));
        if (!(answer > 0)) {
            _seconds = nullptr;
            onTimeOver.Invoke();
        }
    }
}

void CountdownText::OnDisable() {
    _cooldown.reset();
    _seconds = nullptr;
}
