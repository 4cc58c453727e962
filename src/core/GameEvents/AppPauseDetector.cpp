/*
 * Turns the platform's focus and pause callbacks into one flag and a raise of the shared event;
 * regaining focus or resuming clears the flag without raising anything.
 */
#include "core/GameEvents/AppPauseDetector.h"

#include "core/Logger.h"

void AppPauseDetector::OnApplicationFocus(bool focused) {
    if (focused)
        IsPaused = false;
    else
        Paused();
}

void AppPauseDetector::OnApplicationPause(bool paused) {
    if (paused)
        Paused();
    else
        IsPaused = false;
}

void AppPauseDetector::Paused() {
    IsPaused = true;
    if (m_PauseEvent)
        m_PauseEvent->Raise();
    else
        CustomLogger::Logger::LogError("AppPauseDetector has no pause event.", GetGameObject());
}
