/*
 * Turns a JSON template into pairs of numeric id and loaded clip. A problem with the template as a
 * whole ends the load with nullopt, while a bad entry is skipped, so one mistyped name costs one
 * sound.
 */
#include "core/audio/AudioTemplate.h"

#include <exception>
#include <string>

#include "core/Logger.h"
#include "platform/engine/Resources.h"

namespace core {

using CustomLogger::Logger;

std::optional<std::vector<std::pair<int, engine::AudioClipPtr>>> AudioTemplate::Load(std::string_view path,
                                                                                     std::string_view listKey,
                                                                                     const ParseId& parseId) {
    const std::string where = "the audio template \"" + std::string(path) + "\"";
    std::optional<nlohmann::ordered_json> json;
    // Failure comes in two forms: an exception is logged as unreadable, an empty optional as
    // missing.
    try {
        json = engine::Resources::LoadJson(path);
    } catch (const std::exception& e) {
        Logger::LogError(where + " cannot be read: " + e.what());
        return std::nullopt;
    }
    if (!json) {
        Logger::LogError(where + " is missing");
        return std::nullopt;
    }
    // Only an object is searched by key; other JSON yields the end iterator, so a wrong root and
    // an absent key share the error below.
    const auto list = json->is_object() ? json->find(std::string(listKey)) : json->end();
    if (list == json->end() || !list->is_array()) {
        Logger::LogError(where + " has no list \"" + std::string(listKey) + "\"");
        return std::nullopt;
    }
    std::vector<std::pair<int, engine::AudioClipPtr>> entries;
    for (const auto& item : *list) {
        const auto type = item.is_object() ? item.find("audioType") : item.end();
        const auto clipPath = item.is_object() ? item.find("clip") : item.end();
        // The end checks come first because an end iterator must not be dereferenced.
        if (type == item.end() || !type->is_string() || clipPath == item.end() || !clipPath->is_string()) {
            Logger::LogError(where + " has an entry without a text audioType and clip: " + item.dump());
            continue;
        }
        // The caller's parser supplies the number, which keeps this reader independent of the id
        // enums.
        const std::optional<int> id = parseId(type->get<std::string>());
        if (!id) {
            Logger::LogError(where + " names an unknown audio id \"" + type->get<std::string>() + "\"");
            continue;
        }
        engine::AudioClipPtr clip = engine::AudioClip::Load(clipPath->get<std::string>());
        if (!clip) continue;  // AudioClip logged why
        entries.emplace_back(*id, std::move(clip));
    }
    // May be empty, which differs from nullopt, and may repeat an id.
    return entries;
}

}  // namespace core
