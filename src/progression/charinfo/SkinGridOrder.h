#pragma once
#include <vector>

#include "core/data/tables/CharacterType.h"

namespace CharInfoUI {

// The skin tab's grid: the eighteen species, the collected ones first, each part in species order.
std::vector<CharacterType> SkinGridOrder();

}  // namespace CharInfoUI
