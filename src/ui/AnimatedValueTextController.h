#pragma once
#include <functional>
#include <string>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/ui/Text.h"

// Counts a number text to a new value over animationDuration seconds.
class AnimatedValueTextController : public engine::Component {
public:
    AnimatedValueTextController() = default;
    TIBBELOT_CLONEABLE(AnimatedValueTextController)
    AnimatedValueTextController(const AnimatedValueTextController& other)
        : Component(other),
          animationDuration(other.animationDuration),
          valueText(other.valueText),
          valueToString(other.valueToString) {}

    float animationDuration = 1.f;
    float animationStartTime = 0.f;
    int currentDisplayedValue = 0;
    int targetValue = 0;
    engine::Ref<engine::Text> valueText;
    std::function<std::string(int)> valueToString;

    void InitValue(int initialValue, std::function<std::string(int)> formatFunction = {});
    // On an inactive object the value shows at once.
    void UpdateValue(int newValue);

    void RemapReferences(const engine::CloneMap& map) override { map.Remap(valueText); }

private:
    void Show();
    engine::Task<> Count();
    engine::Task<> _routine;
};
