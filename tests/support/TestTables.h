#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"

namespace testing_support {

// The shipped data tables copied into a temporary assets folder, which is the resource root while
// the object lives; a test replaces a table's rows or a common value before the tables are first read.
class TestTables {
public:
    TestTables();
    ~TestTables();
    TestTables(const TestTables&) = delete;
    TestTables& operator=(const TestTables&) = delete;

    // Replaces the rows of the table file data/<table>.json ("PlayerLevel", "Stat", ...).
    void SetRows(const std::string& table, const nlohmann::json& rows);
    // Sets one value of the common table, adding the row when it is missing.
    void SetCommon(const std::string& key, const std::string& value);
    const std::filesystem::path& Root() const { return assets_.Path(); }

private:
    nlohmann::json Read(const std::string& table) const;
    void Write(const std::string& table, const nlohmann::json& doc) const;

    TempDir assets_;
    std::filesystem::path previousRoot_;
};

}  // namespace testing_support
