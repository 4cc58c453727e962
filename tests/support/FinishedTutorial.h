#pragma once
#include "core/services/ITutorial.h"

namespace testing_support {

// A finished first run, so the in-game start brings the pet and every care part shows.
struct FinishedTutorial : core::ITutorial {
    bool IsComplete(TBTutorial::Scripts::TutorialType) override { return true; }
    void StartTutorial(TBTutorial::Scripts::TutorialType) override {}
};

}  // namespace testing_support
