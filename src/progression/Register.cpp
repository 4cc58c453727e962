#include "progression/Register.h"

#include "core/boot/GameManager.h"
#include "progression/DailyResetController.h"

namespace progression {

void Register() {
    GameManager::InitializeSteps().Add(40, "DailyReward.DailyResetController",
                                       [] { DailyReward::DailyResetController::Instance()->Init(); });
}

}  // namespace progression
