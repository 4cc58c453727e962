/*
 * Gives a test its own editable copy of the asset folder and points the engine's resource root at
 * it until the object is destroyed. Edits read a whole JSON table, change it in memory and write
 * the whole file back.
 */
#include "support/TestTables.h"

#include <fstream>

#include "platform/engine/Resources.h"

namespace testing_support {

TestTables::TestTables() : previousRoot_(engine::Resources::Root()) {
    // The copy is complete before the root switches, so a resource lookup never meets a
    // half-filled folder.
    std::filesystem::copy(previousRoot_, assets_.Path(), std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(assets_.Path());
}

TestTables::~TestTables() {
    // The destructor body runs before the members are destroyed, so the root has left the
    // temporary folder by the time assets_ goes away.
    engine::Resources::SetRoot(previousRoot_);
}

nlohmann::json TestTables::Read(const std::string& table) const {
    std::ifstream in(assets_.Path() / "data" / (table + ".json"));
    return nlohmann::json::parse(in);
}

void TestTables::Write(const std::string& table, const nlohmann::json& doc) const {
    // The stream is a temporary that closes at the end of this statement, so a Read that follows
    // sees the full text.
    std::ofstream(assets_.Path() / "data" / (table + ".json"), std::ios::trunc) << doc.dump(2);
}

void TestTables::SetRows(const std::string& table, const nlohmann::json& rows) {
    nlohmann::json doc = Read(table);
    // Only "rows" is replaced; other top-level keys of the table stay as they were.
    doc["rows"] = rows;
    Write(table, doc);
}

void TestTables::SetCommon(const std::string& key, const std::string& value) {
    nlohmann::json doc = Read("Common");
    for (auto& row : doc["rows"])
        if (row["key"] == key) {
            // The first row with the key is changed in place and the search ends, so a later
            // duplicate would keep its old value.
            row["value"] = value;
            Write("Common", doc);
            return;
        }
    doc["rows"].push_back({{"key", key}, {"value", value}});
    Write("Common", doc);
}

}  // namespace testing_support
