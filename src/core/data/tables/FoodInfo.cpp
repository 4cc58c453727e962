/*
 * Turns a food row into a stats object by column name: StatColumns filters the row's visited
 * fields, and ToStats writes each one into the Data::Stats field that Field finds.
 */
#include "core/data/tables/FoodInfo.h"

#include "core/Logger.h"

std::vector<std::pair<std::string_view, float>> FoodInfo::StatColumns() const {
    std::vector<std::pair<std::string_view, float>> columns;
    // VisitFields is not const, so a const row has to be visited through a copy. The returned
    // names stay valid after the copy is gone because they view string literals.
    auto copy = *this;
    copy.VisitFields([&columns](std::string_view name, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>) {
            if (name.starts_with("stat")) columns.emplace_back(name, field);
        }
    });
    return columns;
}

Data::Stats FoodInfo::ToStats() const {
    Data::Stats stats;
    for (const auto& [name, value] : StatColumns()) {
        if (float* field = stats.Field(std::string(name))) {
            *field = value;
        } else {
            CustomLogger::Logger::LogWarning("FoodInfo.ToStats() - Unknown field: " + std::string(name));
        }
    }
    return stats;
}
