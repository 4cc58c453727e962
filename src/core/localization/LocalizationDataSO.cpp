/*
 * Turns the shipped JSON text table into rows keyed for lookup. LoadFromFile reads and parses a
 * file, then SetColumnRows checks its compact shape, rebuilds each row as an object and hands the
 * whole list to SetDatas. Text then picks one language out of a finished row. Problems on the way
 * surface as TableLoadError, so a caller has one table error to expect for file, syntax and shape.
 */
#include "core/localization/LocalizationDataSO.h"

#include <fstream>
#include <sstream>

#include "core/data/tables/TableLoadError.h"

namespace Localization {

LocalizationDataSO::LocalizationDataSO() {
    tableName = "Localization";
    assetName = "Localization";
    resourcePath = "data/Localization.json";
}

// The pointer refers into this row, so it lives only as long as the row does. A value outside the
// listed languages gives nullptr, which Localize::GetValue turns into the missing-translation
// text.
const std::string* LocalizationData::Text(Languages language) const {
    switch (language) {
        case Languages::English:
            return &english;
        case Languages::Korean:
            return &korean;
        case Languages::Japanese:
            return &japanese;
        case Languages::Spanish:
            return &spanish;
        case Languages::Chinese_CN:
            return &chinese_CN;
        case Languages::Chinese_TW:
            return &chinese_TW;
        case Languages::French:
            return &french;
        case Languages::German:
            return &german;
        case Languages::Vietnamese:
            return &vietnamese;
        case Languages::Indonesian:
            return &indonesian;
        case Languages::Filipino:
            return &filipino;
        case Languages::Arabic:
            return &arabic;
    }
    return nullptr;
}

void LocalizationDataSO::SetColumnRows(const nlohmann::ordered_json& table) {
    // The contains checks must come first: operator[] on a const JSON object requires the key to
    // exist.
    if (!table.is_object() || !table.contains("columns") || !table["columns"].is_array() ||
        !table.contains("rows") || !table["rows"].is_array())
        throw Data::TableLoadError(Describe("needs the members \"columns\" and \"rows\" (arrays)"));
    const auto& columns = table["columns"];
    for (const auto& c : columns)
        if (!c.is_string()) throw Data::TableLoadError(Describe("has a column name that is not a text"));
    auto objects = nlohmann::ordered_json::array();
    const auto& rows = table["rows"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Equal lengths let the loop below index both arrays with one counter. Row numbers in the
        // message start at 1, so i = 0 is reported as row 1.
        if (!row.is_array() || row.size() != columns.size())
            throw Data::TableLoadError(Describe("row " + std::to_string(i + 1) +
                                                " does not have one cell per column (" +
                                                std::to_string(columns.size()) + ")"));
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // Columns ["a","b"] with row ["x","y"] become {"a":"x","b":"y"}.
        for (size_t c = 0; c < columns.size(); ++c) object[columns[c].get<std::string>()] = row[c];
        objects.push_back(std::move(object));
    }
    // Handed over only after every row passed, so a bad last row cannot leave half a table behind.
    SetDatas(objects);
}

void LocalizationDataSO::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Data::TableLoadError(Describe("file " + path + " cannot be read"));
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json table;
    try {
        table = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and valid syntax the reader cannot hold (a number out of range) alike.
        throw Data::TableLoadError(Describe("file " + path + " is not usable JSON: " + e.what()));
    }
    SetColumnRows(table);
}

}  // namespace Localization
