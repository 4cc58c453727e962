#pragma once

namespace Data {

// The two currencies; prices in tables are written as an amount, "_" and a member name ("500_gem").
enum class MoneyType { None = -1, Coin = 0, Gem = 1 };

// The member's name, "None" for any value that is not a member.
inline const char* ToString(MoneyType type) {
    switch (type) {
        case MoneyType::Coin:
            return "Coin";
        case MoneyType::Gem:
            return "Gem";
        default:
            return "None";
    }
}

}  // namespace Data
