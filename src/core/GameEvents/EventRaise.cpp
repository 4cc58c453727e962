/*
 * Passes a raise on to its event, doing nothing without one.
 */
#include "core/GameEvents/EventRaise.h"

namespace Share {

void EventRaise::Raise() {
    if (raiseEvent) raiseEvent->Raise();
}

}  // namespace Share
