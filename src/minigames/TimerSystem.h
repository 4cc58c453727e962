#pragma once
#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A game's countdown in game time: a "m:ss" text, a gauge that empties and turns red in the last 40%,
// and the ticking clock from the start.
class TimerSystem : public engine::Component {
public:
    static constexpr engine::Color kWarningColor{157.f / 255.f, 44.f / 255.f, 44.f / 255.f, 1.f};
    static constexpr float kWarningShare = 0.4f;

    // The gauge's own colour is read here; the display shows the full time.
    void Bind(engine::Image* gauge, engine::Text* text);

    void StartTimer();
    void StopTimer();
    void ResetTimer();
    // Throws std::invalid_argument for a time of 0 or less (or not a number): such a timer could never run.
    void SetTime(float maxTime);
    float GetTime() const { return currentTime; }
    float GetMaxTime() const { return _maxTime; }
    float GetNormalizedTime() const { return currentTime / _maxTime; }
    bool IsRunning() const { return _running; }
    void SetOnTimeOutAction(std::function<void()> action) { onTimeOut = std::move(action); }

    // The text of a time left: whole seconds rounded up, "0:10", "1:15".
    static std::string FormatTime(float seconds);
    static bool IsWarning(float seconds, float maxTime) { return seconds <= kWarningShare * maxTime; }

    void Update() override;
    void OnDisable() override;

private:
    void Refresh();

    engine::Ref<engine::Image> gaugeBar;
    engine::Ref<engine::Text> timeText;
    float _maxTime = 10.f;
    int audioID = -1;
    float currentTime = 10.f;
    engine::Color defaultColor = engine::Color::White();
    std::function<void()> onTimeOut;
    bool _running = false;
};
