#pragma once
#include "core/data/tables/CharacterType.h"
#include "progression/costumes/CharCustomizingDataLoader.h"

namespace CharacterCustomizing {

// The costume tab's actions on the record: wear or take off an owned item, ask about and buy another.
class CostumeShop {
public:
    enum class Result { Worn, TakenOff, Asked, Bought, Locked, AlreadyOwned, NotEnoughMoney, BadPrice };

    // A tap on a cell's buy, wear or worn button.
    static Result OnTapItem(CharacterType species, const ItemPtr& item);
    // The purchase question's yes: pays, then owns and wears the item. A negative price is refused
    // before anything is paid (paying it would add money).
    static Result Purchase(CharacterType species, const ItemPtr& item);
};

}  // namespace CharacterCustomizing
