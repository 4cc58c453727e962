#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/tables/IKey.h"
#include "core/data/tables/TableLoadError.h"

namespace Data {

// Column conversions, tolerant of spreadsheet exports that write every cell as text ("12", "TRUE").
// Each throws std::invalid_argument saying what was found.
void ReadColumn(const nlohmann::ordered_json& value, std::string& out);
void ReadColumn(const nlohmann::ordered_json& value, int& out);
void ReadColumn(const nlohmann::ordered_json& value, float& out);
void ReadColumn(const nlohmann::ordered_json& value, bool& out);

[[noreturn]] void ThrowRowError(std::string_view table, std::size_t rowIndex, const std::string& keyText,
                                const std::string& what);

// The rows of a JSON array of row objects, read by column name. Every column must be present;
// extra members are ignored. Throws TableLoadError naming the table, the row and the column.
template <class T>
std::vector<T> ReadRows(const nlohmann::ordered_json& rows, std::string_view table) {
    if (!rows.is_array())
        throw TableLoadError("Data table " + std::string(table) + ": rows are not a JSON array");
    std::vector<T> result;
    result.reserve(rows.size());
    std::set<typename T::KeyType> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& object = rows[i];
        if (!object.is_object()) ThrowRowError(table, i, "", "is not a JSON object");
        std::string keyText;
        if (object.contains("key"))
            keyText = object["key"].dump();
        else if (object.contains("Level"))
            keyText = object["Level"].dump();
        T row;
        row.VisitFields([&](std::string_view column, auto& field) {
            const auto it = object.find(std::string(column));
            if (it == object.end())
                ThrowRowError(table, i, keyText, "misses the column \"" + std::string(column) + "\"");
            try {
                ReadColumn(*it, field);
            } catch (const std::invalid_argument& e) {
                ThrowRowError(table, i, keyText, "column \"" + std::string(column) + "\": " + e.what());
            }
        });
        if (!keys.insert(row.KeyValue()).second)
            ThrowRowError(table, i, keyText, "repeats the key of an earlier row");
        result.push_back(std::move(row));
    }
    return result;
}

// The rows as JSON objects with their columns in order (the spreadsheet upload).
template <class T>
nlohmann::ordered_json WriteRows(const std::vector<T>& rows) {
    auto array = nlohmann::ordered_json::array();
    for (T row : rows) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        row.VisitFields(
            [&object](std::string_view column, const auto& field) { object[std::string(column)] = field; });
        array.push_back(std::move(object));
    }
    return array;
}

template <class T>
std::vector<std::string> ColumnNames() {
    std::vector<std::string> names;
    T row;
    row.VisitFields([&names](std::string_view column, const auto&) { names.emplace_back(column); });
    return names;
}

}  // namespace Data
