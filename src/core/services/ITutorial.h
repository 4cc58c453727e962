#pragma once
#include "core/data/TutorialType.h"

namespace core {

// What the in-game start asks of the tutorial service.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    // Whether the live tutorial record marks the tutorial of type complete.
    virtual bool IsComplete(TBTutorial::Scripts::TutorialType type) = 0;
    // Starts the tutorial of type at its next step; its end resumes normal play.
    virtual void StartTutorial(TBTutorial::Scripts::TutorialType type) = 0;

    // Without the tutorial service no tutorial is complete and none starts.
    static ITutorial& Null();
};

class NullTutorial : public ITutorial {
public:
    bool IsComplete(TBTutorial::Scripts::TutorialType type) override;
    void StartTutorial(TBTutorial::Scripts::TutorialType type) override;
};

}  // namespace core
