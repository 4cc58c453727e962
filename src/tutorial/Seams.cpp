/*
 * Points the core's TutorialInit hook at the tutorial singleton, which is looked up at each call.
 */
#include "tutorial/Seams.h"

#include "core/Seams.h"
#include "tutorial/Tutorial.h"

namespace tutorial {

void RegisterSeams() {
    core::Seams::Get().TutorialInit = [] { TBTutorial::Scripts::Tutorial::Instance()->Init(); };
}

}  // namespace tutorial
