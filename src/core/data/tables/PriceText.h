#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "core/MoneyType.h"

namespace Data {

// Reads a table price "amount_moneyType" ("500_gem", "120_coin"): exactly one "_", the amount a
// 32-bit whole number, the type a MoneyType name whose first letter may be lower case.
// Throws std::invalid_argument naming the text when the amount or the type does not parse;
// nullopt when the text is empty or does not have exactly two parts.
std::optional<std::pair<Data::MoneyType, int>> ParsePriceText(std::string_view text);

// A MoneyType member name (exact case) or the decimal number of a member.
std::optional<Data::MoneyType> ParseMoneyType(std::string_view text);

}  // namespace Data
