#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/ui/Text.h"

// Counts a number text to a new value over animationDuration seconds.
class AnimatedValueTextController : public engine::Component {
public:
    AnimatedValueTextController() = default;
    TIBBELOT_CLONEABLE(AnimatedValueTextController)

    float animationDuration = 1.f;
    engine::Fresh<float> animationStartTime = 0.f;
    engine::Fresh<int> currentDisplayedValue = 0;
    engine::Fresh<int> targetValue = 0;
    engine::Ref<engine::Text> valueText;
    std::function<std::string(int)> valueToString;

    void InitValue(int initialValue, std::function<std::string(int)> formatFunction = {});
    // On an inactive object the value shows at once.
    void UpdateValue(int newValue);

private:
    void Show();
    engine::Task<> Count();
    engine::Fresh<engine::Task<>> _routine;
};
