#pragma once
#include "core/data/tables/CharacterType.h"

namespace core {

// The testers' cheat switch, as the skin preview asks it.
class ICheatToggle {
public:
    virtual ~ICheatToggle() = default;
    // Whether the developer toggle is on.
    virtual bool IsOn() = 0;
    // Makes the species the pet outright (only asked while the toggle is on).
    virtual void AppearanceCheat(CharacterType species) = 0;

    // Without the developer tools the toggle is off.
    static ICheatToggle& Null();
};

class NullCheatToggle : public ICheatToggle {
public:
    bool IsOn() override;
    void AppearanceCheat(CharacterType species) override;
};

}  // namespace core
