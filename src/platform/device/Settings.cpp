#include "platform/device/Settings.h"

#include <fstream>
#include <sstream>

namespace engine {

nlohmann::json& Settings::Doc() {
    static nlohmann::json doc = nlohmann::json::object();
    return doc;
}

nlohmann::json Settings::ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError("settings file " + path + ": cannot be read (missing or not accessible)");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1;
        for (size_t i = 0; i < e.byte && i < text.size(); ++i)
            if (text[i] == '\n') ++line;
        throw SettingsError("settings file " + path + ":" + std::to_string(line) + ": not valid JSON (" + e.what() +
                            ")");
    }
}

void Settings::Load(const std::string& defaultsPath, const std::optional<std::string>& overridePath) {
    nlohmann::json doc = ReadJsonFile(defaultsPath);
    if (overridePath) {
        nlohmann::json user = ReadJsonFile(*overridePath);
        if (!user.is_object()) throw SettingsError("settings file " + *overridePath + ":1: must hold a JSON object");
        doc.merge_patch(user);
    }
    Doc() = std::move(doc);
}

}  // namespace engine
