/*
 * Splits a price text at its underscore and converts the type part first, then the amount. A text
 * without the two-part shape gives nullopt, while a part that does not convert throws. For
 * "500_gem" the separator is at 3, "gem" becomes "Gem", and the result is (Gem, 500).
 */
#include "core/data/tables/PriceText.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace Data {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<Data::MoneyType> ParseMoneyType(std::string_view text) {
    if (text == "None" || text == "-1") return Data::MoneyType::None;
    if (text == "Coin" || text == "0") return Data::MoneyType::Coin;
    if (text == "Gem" || text == "1") return Data::MoneyType::Gem;
    return std::nullopt;
}

std::optional<std::pair<Data::MoneyType, int>> ParsePriceText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto sep = text.find('_');
    // A second underscore is refused too, so "5_0_gem" gives nullopt and does not throw.
    if (sep == std::string_view::npos || text.find('_', sep + 1) != std::string_view::npos)
        return std::nullopt;

    std::string typeName(text.substr(sep + 1));
    // ParseMoneyType compares exact case, so the tables' "gem" has to become "Gem" first. Only the
    // first letter changes: "GEM" stays as it is and throws.
    if (!typeName.empty())
        typeName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(typeName[0])));
    const auto type = ParseMoneyType(Trim(typeName));
    if (!type) throw std::invalid_argument("Requested value '" + typeName + "' was not found in MoneyType.");

    const std::string_view amountText = Trim(text.substr(0, sep));
    int amount = 0;
    const char* first = amountText.data();
    const char* last = first + amountText.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (first != last && *first == '+') ++first;
    // The number has to reach the end of the text, so "500x" throws; a value too large for int
    // sets ec and throws as well.
    const auto [end, ec] = std::from_chars(first, last, amount);
    if (amountText.empty() || ec != std::errc() || end != last)
        throw std::invalid_argument(std::string(amountText) + " : The string could not be parsed as an int.");
    return std::make_pair(*type, amount);
}

}  // namespace Data
