#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/CountdownFormat.h"
#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TimeSpan.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

// Shows a countdown in a text, every frame, and tells when it starts and when the time is up. Counts
// either a span from the moment it was given (UTC, real time) or the seconds a function answers.
class CountdownText : public engine::Component {
public:
    enum class TimeSpanEnum {
        None = -1,
        Seconds10 = 10,
        Minute1 = 60,
        Minute2 = 120,
        Minute5 = 300,
        Minute10 = 600,
        Minute30 = 1800,
    };

    CountdownText() = default;
    TIBBELOT_CLONEABLE(CountdownText)

    engine::Ref<engine::Text> text;
    std::string format{core::kCountdownFormat};
    engine::UIEvent<> onTimerStart;
    engine::UIEvent<> onTimeOver;

    void Initialize(engine::TimeSpan timeSpan);
    // Ignored without a function.
    void Initialize(std::function<double()> seconds);
    void Play(TimeSpanEnum timeSpanEnum);

    bool IsCounting() const { return _cooldown.has_value() || static_cast<bool>(_seconds); }

    void Update() override;
    void OnDisable() override;

private:
    void Show(engine::TimeSpan left);
    engine::TimeSpan TimeLeft() const;

    engine::Fresh<std::optional<engine::TimeSpan>> _cooldown;
    engine::Fresh<std::function<double()>> _seconds;
    engine::Fresh<engine::DateTime> _startTime;
};

// The name the mini-game and island code use for the same countdown label.
using TimerToTMP = CountdownText;
