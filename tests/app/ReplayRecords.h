#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// The stored value of one save record of a data folder written with that password; null when it cannot
// be read.
nlohmann::ordered_json SavedRecord(const std::filesystem::path& dataDir, const std::string& saveId,
                                   const std::string& password);

}  // namespace testing_support
