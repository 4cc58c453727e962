#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/tables/SpreadSheetDataSO.h"
#include "core/localization/LocalizationData.h"

namespace Localization {

// The text table. Shipped as {"columns": [...], "rows": [[cell, ...], ...]} (one array per row, cells in
// column order); the development download brings the usual array of row objects.
class LocalizationDataSO : public SpreadSheetDataSO<LocalizationData> {
public:
    LocalizationDataSO();

    std::string missingTranslation = "Translation not found for that key.";

    // Replaces the rows from the shipped shape. Throws Data::TableLoadError naming the problem (not
    // an object, a missing column, a row of the wrong length, a repeated key); the rows in use then
    // stay as they were.
    void SetColumnRows(const nlohmann::ordered_json& table);
    // Reads the shipped file. Throws Data::TableLoadError (missing file, broken JSON with its line,
    // or what SetColumnRows reports).
    void LoadFromFile(const std::string& path);
};

}  // namespace Localization
