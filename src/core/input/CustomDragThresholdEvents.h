#pragma once
#include "platform/ui/EventSystem.h"

// The game's UI event dispatcher: a press must move half a centimetre on the physical screen before
// the UI treats it as a drag, whatever the display's pixel density.
class CustomDragThresholdEvents : public engine::EventSystem {
public:
    static constexpr float dragThresholdCM = 0.5f;
    static constexpr float inchToCm = 2.54f;

    CustomDragThresholdEvents() = default;
    TIBBELOT_CLONEABLE(CustomDragThresholdEvents)
    CustomDragThresholdEvents(const CustomDragThresholdEvents& other) = default;

    // Sets the drag threshold in whole pixels from the screen's dots per inch.
    void SetDragThreshold();

    void OnEnable() override;
};
