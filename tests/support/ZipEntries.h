#pragma once
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// A ZIP file as Python's zipfile reads it back (tests/support/zip_entries.py): "entries" with each
// entry's "name", "flag_bits", "compress_type" and "data_b64", and "opens_without_password".
nlohmann::json ReadZipWithPython(const std::filesystem::path& zip, const std::string& password);

// The entries' bytes by name, decoded from such a reading (a folder entry maps to an empty text).
std::map<std::string, std::string> EntryBytes(const nlohmann::json& reading);

// Every file lying directly in a folder, by name, with its bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder);

}  // namespace testing_support
