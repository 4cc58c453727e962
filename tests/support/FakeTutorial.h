#pragma once
#include "core/services/ITutorial.h"

namespace testing_support {

// The tutorial service with the first run finished, so the in-game start brings the pet and every care
// part shows, unless a test says otherwise; it starts no tutorial.
struct FakeTutorial : core::ITutorial {
    bool complete = true;
    bool IsComplete(TBTutorial::Scripts::TutorialType) override { return complete; }
    void StartTutorial(TBTutorial::Scripts::TutorialType) override {}
};

}  // namespace testing_support
