#pragma once
#include <memory>

#include "core/GameEvents/AbstractGameEvent.h"
#include "platform/engine/Component.h"

// Raises its event when the app loses focus or is paused; IsPaused holds while either lasts.
class AppPauseDetector : public engine::Component {
public:
    TIBBELOT_CLONEABLE(AppPauseDetector)
    AppPauseDetector() = default;

    // Required: without it a pause is logged as an error and raises nothing.
    std::shared_ptr<AbstractGameEvent> m_PauseEvent;
    bool IsPaused = false;

    void OnApplicationFocus(bool focused) override;
    // Called by the platform when the app is paused (minimised or hidden) or resumed.
    void OnApplicationPause(bool paused) override;

private:
    void Paused();
};
