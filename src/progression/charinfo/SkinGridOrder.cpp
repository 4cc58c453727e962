/*
 * Lists the species by enum value and moves the unlocked ones to the front.
 */
#include "progression/charinfo/SkinGridOrder.h"

#include <algorithm>

#include "core/data/CharacterCollection.h"
#include "core/data/StaticData.h"

namespace CharInfoUI {

std::vector<CharacterType> SkinGridOrder() {
    std::vector<CharacterType> order;
    for (int i = 0; i < kCharacterTypeCount; ++i) order.push_back(static_cast<CharacterType>(i));
    const auto& collection = Data::StaticData::CharacterCollection();
    // A plain partition could shuffle both groups; the stable one keeps enum order. With 2 and 5
    // unlocked among 0 to 5, the result is 2, 5, 0, 1, 3, 4.
    std::stable_partition(order.begin(), order.end(),
                          [&](CharacterType t) { return collection.IsCharacterUnlocked(t).has_value(); });
    return order;
}

}  // namespace CharInfoUI
