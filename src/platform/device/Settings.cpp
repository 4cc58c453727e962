/*
 * Keeps one process-wide JSON document, built from the shipped defaults with an optional user file
 * merged over them. Load parses both files, checks the user's types against the defaults, merges,
 * and only then replaces the live document, so a SettingsError thrown on the way leaves the
 * earlier settings in force.
 */
#include "platform/device/Settings.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Deeper than any settings file needs; a document nested further is refused before merging, whose
// recursion would otherwise run out of stack.
constexpr int kMaxDepth = 64;

// Thrown out of the parser callback to abandon the parse. It is unrelated to nlohmann's
// exceptions, so ReadJsonFile can report it separately.
struct TooDeep {};

std::string KindOf(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "null";
    }
}

// A member name as one JSON pointer token.
std::string Escaped(const std::string& key) {
    std::string out;
    // One pass over the source, so the tilde of an inserted escape is not escaped again: "a/b~c"
    // gives "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Signed and unsigned integers count as one kind. A default of 5 accepts -3 but refuses 5.5, while
// a default of 1.5 also accepts 2.
bool SameKind(const nlohmann::json& shipped, const nlohmann::json& v) {
    if (shipped.is_number_integer()) return v.is_number_integer();
    if (shipped.is_number()) return v.is_number();
    return shipped.type() == v.type();
}

// The user's values must have the types of the shipped defaults; a member the defaults lack, or one
// whose default is null, takes any value.
void CheckTypes(const nlohmann::json& shipped, const nlohmann::json& user, const std::string& pointer,
                const std::string& path) {
    if (shipped.is_null()) return;
    if (!SameKind(shipped, user)) {
        std::string shown = user.dump();
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        throw SettingsError("settings file " + path + ": the setting " + pointer + " must be " +
                            KindOf(shipped) + ", not " + KindOf(user) + " (" + shown + ")");
    }
    if (shipped.is_object()) {
        for (auto it = user.begin(); it != user.end(); ++it) {
            auto found = shipped.find(it.key());
            if (found == shipped.end()) continue;
            CheckTypes(*found, it.value(), pointer + "/" + Escaped(it.key()), path);
        }
    } else if (shipped.is_array() && !shipped.empty()) {
        // The first shipped element sets the type for the whole list: with a default of [1, 2],
        // the user's [3, "x"] fails at index 1. An empty shipped list leaves the elements
        // unchecked.
        for (std::size_t i = 0; i < user.size(); ++i)
            CheckTypes(shipped[0], user[i], pointer + "/" + std::to_string(i), path);
    }
}

// Counts from 1 by the newlines before the offset. The size check matters because an error at the
// end of input can report an offset past the text.
std::size_t LineAt(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

}  // namespace

// Built on first use as an empty object, so a Get before any Load finds nothing and returns its
// fallback.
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
        return nlohmann::json::parse(
            text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
                // Tested as each object or list opens, so parsing stops before the deeper levels
                // are built.
                if (depth > kMaxDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                          event == nlohmann::json::parse_event_t::array_start))
                    throw TooDeep{};
                // Returning false would silently drop the value from the result.
                return true;
            });
    } catch (const TooDeep&) {
        throw SettingsError("settings file " + path + ": nested deeper than " + std::to_string(kMaxDepth) +
                            " levels");
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError("settings file " + path + ":" + std::to_string(LineAt(text, e.byte)) +
                            ": not valid JSON (" + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number out of range ("1e999") and the like: valid syntax the reader cannot hold.
        throw SettingsError("settings file " + path + ": not usable JSON (" + e.what() + ")");
    }
}

void Settings::Load(const std::string& defaultsPath, const std::optional<std::string>& overridePath) {
    nlohmann::json doc = ReadJsonFile(defaultsPath);
    if (overridePath) {
        nlohmann::json user = ReadJsonFile(*overridePath);
        if (!user.is_object())
            throw SettingsError("settings file " + *overridePath + ":1: must hold a JSON object");
        // Must precede the merge, which would overwrite a default whatever its type. It also
        // refuses null for a typed default, which merge_patch would take as an order to remove the
        // member.
        CheckTypes(doc, user, "", *overridePath);
        // Objects merge member by member, lists are replaced whole: {"a":{"x":1,"y":2}} patched
        // with {"a":{"x":5}} keeps y at 2.
        doc.merge_patch(user);
    }
    Doc() = std::move(doc);
}

}  // namespace engine
