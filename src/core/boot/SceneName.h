#pragma once
#include <optional>
#include <string_view>

// A scene is loaded by the text of its member name.
enum class SceneName { None = -1, Bootstrap = 0, Title = 1, Ingame = 2, CollectiblesLand = 3 };

constexpr std::string_view ToString(SceneName s) {
    switch (s) {
        case SceneName::Bootstrap: return "Bootstrap";
        case SceneName::Title: return "Title";
        case SceneName::Ingame: return "Ingame";
        case SceneName::CollectiblesLand: return "CollectiblesLand";
        default: return "None";
    }
}

inline std::optional<SceneName> SceneNameFromString(std::string_view text) {
    for (auto s : {SceneName::Bootstrap, SceneName::Title, SceneName::Ingame, SceneName::CollectiblesLand})
        if (ToString(s) == text) return s;
    return std::nullopt;
}

struct SceneExtensions {
    // The island has its own camera set-up.
    static bool UseDifferentCameraSystem(SceneName s) { return s == SceneName::CollectiblesLand; }
};
