/*
 * Connects the tutorial to the rest of the game, as a core service that forwards to the Tutorial
 * instance and as a start-up step that initialises it.
 */
#include "tutorial/Register.h"

#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/services/ITutorial.h"
#include "tutorial/Tutorial.h"

namespace tutorial {

namespace {
// The tutorial service as the in-game start sees it.
class TutorialService : public core::ITutorial {
public:
    // Without a Tutorial instance every tutorial counts as not complete.
    bool IsComplete(TBTutorial::Scripts::TutorialType type) override {
        auto* tutorial = TBTutorial::Scripts::Tutorial::Instance();
        return tutorial && tutorial->IsComplete(type);
    }
    void StartTutorial(TBTutorial::Scripts::TutorialType type) override {
        if (auto* tutorial = TBTutorial::Scripts::Tutorial::Instance()) tutorial->StartTutorial(type);
    }
};
}  // namespace

void Register() {
    // Static because the registry is given its address, which must stay valid after Register
    // returns.
    static TutorialService service;
    core::Services::Register<core::ITutorial>(&service);
    GameManager::InitializeSteps().Add(60, "TBTutorial.Scripts.Tutorial",
                                       [] { TBTutorial::Scripts::Tutorial::Instance()->Init(); });
}

}  // namespace tutorial
