#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// A settings file that is missing, not usable JSON, or holds a value whose type differs from the shipped
// default's; the message names the file (and the line or the setting's JSON pointer).
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's settings: defaults shipped in the assets, overridden member by member by a user file.
class Settings {
public:
    // Loads the defaults, then merges the override file when one is given, whose values must have the
    // types of the defaults (members the defaults lack, or whose default is null, take any value).
    // Throws SettingsError.
    static void Load(const std::string& defaultsPath, const std::optional<std::string>& overridePath);
    static void SetForTests(nlohmann::json doc) { Doc() = std::move(doc); }

    // A value by JSON pointer ("/dev/TargetFrameRate"), or the fallback when absent or of another type.
    template <class T>
    static T Get(const std::string& pointer, T fallback) {
        try {
            const auto& v = Doc().at(nlohmann::json::json_pointer(pointer));
            return v.get<T>();
        } catch (const std::exception&) {
            return fallback;
        }
    }
    static const nlohmann::json& All() { return Doc(); }

    // Parses a file; errors name the file and the line.
    static nlohmann::json ReadJsonFile(const std::string& path);

private:
    static nlohmann::json& Doc();
};

}  // namespace engine
