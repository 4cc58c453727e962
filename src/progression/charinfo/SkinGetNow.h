#pragma once
#include "core/data/tables/CharacterType.h"

namespace CharInfoUI {

// The skin tab's "get it now": a locked species bought for its price becomes the pet through an
// evolution that ignores experience.
class SkinGetNow {
public:
    enum class Result { Started, AlreadyUnlocked, NoPrice, Refused, NotEnoughMoney };

    // Whether the species' button shows a price at all: a locked species that may be bought, with a
    // currency and a positive amount. A malformed price hides the button (logged).
    static bool Offered(CharacterType species);
    // The purchase question's yes. Everything the evolution needs is checked before anything is paid; a
    // refusal shows "cant_evolve" and charges nothing. The price is taken only once the evolution starts.
    static Result Buy(CharacterType species);
};

}  // namespace CharInfoUI
