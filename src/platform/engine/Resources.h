#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The shipped content folder, read by paths relative to it. A path may leave out the extension;
// ".json" and then ".txt" are tried after the path as given. A path that would leave the folder
// (absolute, or climbing out with "..") is refused: the call logs an error and finds nothing.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // The file the path names under the root (no extension is tried); nullopt when refused.
    static std::optional<std::filesystem::path> FullPath(std::string_view relPath);
    static bool Exists(std::string_view relPath);
    // The whole file; nullopt when it is missing, refused or unreadable (the last two are logged).
    static std::optional<std::string> LoadText(std::string_view relPath);
    // As LoadText, parsed. Text that is not valid JSON throws std::runtime_error naming the file and line.
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view relPath);

private:
    static std::optional<std::filesystem::path> Find(std::string_view relPath);
};

}  // namespace engine
