/*
 * GetNowPrice hands the price text to ParsePriceText and turns its exceptions into a log entry and
 * nullopt, so callers see no parse exception.
 */
#include "core/data/tables/CharactersInfo.h"

#include <stdexcept>

#include "core/Logger.h"
#include "core/data/tables/PriceText.h"

std::optional<std::pair<Data::MoneyType, int>> CharactersInfo::GetNowPrice() const {
    try {
        return Data::ParsePriceText(getNowPrice);
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogException(e);
        return std::nullopt;
    }
}
