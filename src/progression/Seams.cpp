/*
 * Fills one core hook with a callback that initialises the daily reset controller when invoked.
 */
#include "progression/Seams.h"

#include "core/Seams.h"
#include "progression/DailyResetController.h"

namespace progression {

void RegisterSeams() {
    core::Seams::Get().DailyResetControllerInit = [] { DailyReward::DailyResetController::Instance()->Init(); };
}

}  // namespace progression
