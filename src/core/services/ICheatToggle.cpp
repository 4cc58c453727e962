/*
 * Answers the cheat switch when no real one is present: calls are logged as missing and the toggle
 * reads off.
 */
#include "core/services/ICheatToggle.h"

#include "core/Services.h"

namespace core {

ICheatToggle& ICheatToggle::Null() {
    static NullCheatToggle null;
    return null;
}

bool NullCheatToggle::IsOn() {
    Services::LogMissing("ICheatToggle", "IsOn");
    return false;
}

void NullCheatToggle::AppearanceCheat(CharacterType) {
    Services::LogMissing("ICheatToggle", "AppearanceCheat");
}

}  // namespace core
