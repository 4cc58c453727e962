/*
 * Fills three of the core's seams with functions that run a manager's Init when they are called,
 * not at registration.
 */
#include "pet/Seams.h"

#include "core/Seams.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/VisualController.h"

namespace pet {

void RegisterSeams() {
    auto& s = core::Seams::Get();
    s.CharacterManagerInit = [] { CharacterManager::Instance()->Init(); };
    s.DidovazoduControllerInit = [] { DidovazoduController::Instance()->Init(); };
    s.VisualControllerInit = [] { VisualController::Instance()->Init(); };
}

}  // namespace pet
