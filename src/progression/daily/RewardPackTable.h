#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/MoneyType.h"
#include "core/data/AdRewardData.h"
#include "core/services/IAds.h"
#include "platform/engine/Task.h"

namespace progression {

// One weighted list of amounts from the common table: the amounts and their weights, position by
// position.
struct WeightedAmounts {
    std::vector<int> amounts;
    std::vector<int> weights;
    // The amount of a weighted random draw.
    int Pick() const;
    int Largest() const;
};

// The reward packs' amount lists, read and checked once when the packs are set up. A kind whose lists
// cannot be read is left out of the rotation, so the other kinds keep coming.
class RewardPackTable {
public:
    // Reads "<amountKey>" and "<weightKey>": integers separated by ","; none, logged, when a piece is not
    // an integer, the lists differ in length or are empty.
    static std::optional<WeightedAmounts> Parse(const std::string& amountKey, const std::string& weightKey);
    // Reads every list of the packs and the gift box.
    static void Load();
    static bool IsLoaded();
    // Whether the kind's lists were read (the gift box needs both its coin and its gem lists).
    static bool IsUsable(RewardPackType type);
    static const WeightedAmounts* BagAmounts(RewardPackType type);
    static const WeightedAmounts* GiftBoxCoins();
    static const WeightedAmounts* GiftBoxGems();
    static void ResetForTests();
};

// Asks for a pack's placement; false for a refused one and for one that failed (logged), so the pack
// stays out and takes taps again.
engine::Task<bool> AskPackPlacement(core::AdPlacement placement);
// Pays a granted pack: a weighted amount of the list (when it could be read) with the money effect from
// just above the pack and the coin sound (the gift box adds its opening sound). Whatever goes wrong while
// paying, the pack is then taken from the day's allowance, the next kind set and the pause started.
void PayPack(const WeightedAmounts* amounts, Data::MoneyType type, glm::vec3 packPosition, bool giftBox);

}  // namespace progression
