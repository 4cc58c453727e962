#include "tutorial/Register.h"

#include "core/boot/GameManager.h"
#include "tutorial/Tutorial.h"

namespace tutorial {

void Register() {
    GameManager::InitializeSteps().Add(60, "TBTutorial.Scripts.Tutorial",
                                       [] { TBTutorial::Scripts::Tutorial::Instance()->Init(); });
}

}  // namespace tutorial
