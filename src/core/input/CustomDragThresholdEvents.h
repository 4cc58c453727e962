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

    // Sets the drag threshold in whole pixels from the screen's dots per inch.
    void SetDragThreshold();

    // The scene's own event system, on an object named "EventSystem"; every scene of the game makes one
    // when it is built, so no scene falls back on the engine's plain dispatcher.
    static CustomDragThresholdEvents* CreateInScene();

    void OnEnable() override;
};
