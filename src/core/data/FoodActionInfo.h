#pragma once
#include <string>

namespace Data {

// What a food listener is told: added or taken, how many, which food.
struct FoodActionInfo {
    enum class FoodActionType { None = 0, Add = 1, Subtract = 2 };

    FoodActionType ActionType = FoodActionType::None;
    int Count = 0;
    std::string FoodId;

    bool operator==(const FoodActionInfo&) const = default;
    // "FoodActionInfo { ActionType = Add, Count = 2, FoodId = apple }".
    std::string ToString() const;
};

}  // namespace Data
