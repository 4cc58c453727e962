/*
 * Converts JSON cells into typed row fields, with one ReadColumn overload per field type. The
 * overloads accept numbers and flags written as text, since a spreadsheet may deliver either form.
 * Each assigns its output only once the value has passed its checks, and otherwise throws
 * std::invalid_argument quoting the cell. ThrowRowError puts such a message into the context of
 * its table and row.
 */
#include "core/data/tables/RowJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Data {
namespace {

std::string Describe(const nlohmann::ordered_json& value) {
    return value.dump();
}

}  // namespace

void ReadColumn(const nlohmann::ordered_json& value, std::string& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_number()) {
        out = value.dump();  // a spreadsheet may hand "300" over as a number
    } else {
        throw std::invalid_argument("expected a text, found " + Describe(value));
    }
}

void ReadColumn(const nlohmann::ordered_json& value, int& out) {
    if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        // The number is read as 64 bits and compared before narrowing, so 3000000000 is reported
        // and not wrapped into an int.
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            throw std::invalid_argument("the whole number " + Describe(value) + " is out of range");
        out = static_cast<int>(wide);
        return;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const char* first = text.data();
        const char* last = first + text.size();
        if (first != last && *first == '+') ++first;
        int parsed = 0;
        const auto [end, ec] = std::from_chars(first, last, parsed);
        // The whole text has to be digits with an optional sign: "12" gives 12, while "12.0" stops
        // at the point and is refused. A JSON number 12.0 is refused too, because it is not stored
        // as an integer.
        if (!text.empty() && ec == std::errc() && end == last) {
            out = parsed;
            return;
        }
    }
    throw std::invalid_argument("expected a whole number, found " + Describe(value));
}

void ReadColumn(const nlohmann::ordered_json& value, float& out) {
    double parsed = 0;
    bool ok = false;
    if (value.is_number()) {
        parsed = value.get<double>();
        ok = true;
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        ok = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    }
    // Text such as "nan" or "inf" parses successfully, so finiteness is checked apart from ok.
    if (!ok || !std::isfinite(parsed))
        throw std::invalid_argument("expected a number, found " + Describe(value));
    out = static_cast<float>(parsed);
}

// Only these three spellings of each word count; the numbers 1 and 0 are refused, as is the text
// "1".
void ReadColumn(const nlohmann::ordered_json& value, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "true" || text == "TRUE" || text == "True") {
            out = true;
            return;
        }
        if (text == "false" || text == "FALSE" || text == "False") {
            out = false;
            return;
        }
    }
    throw std::invalid_argument("expected true or false, found " + Describe(value));
}

// Always throws. rowIndex counts from 0 and the message from 1: table "Stat", index 4, an empty
// keyText and "is bad" give "Data table Stat: row 5 is bad". An empty keyText leaves out the key
// part, for a row whose key is not known.
void ThrowRowError(std::string_view table, std::size_t rowIndex, const std::string& keyText,
                   const std::string& what) {
    std::string message = "Data table " + std::string(table) + ": row " + std::to_string(rowIndex + 1);
    if (!keyText.empty()) message += " (key " + keyText + ")";
    throw TableLoadError(message + " " + what);
}

}  // namespace Data
