#pragma once
#include "ui/RedDot.h"

namespace RedDots {

// The island's badge: lit while the player has reached a level that the island has not yet recorded
// as its last check level.
class CollectiblesItemRedDot : public RedDot {
public:
    CollectiblesItemRedDot() = default;
    TIBBELOT_CLONEABLE(CollectiblesItemRedDot)

protected:
    bool ShouldShowRedDot() override;
    void HookEvents() override;
};

}  // namespace RedDots
