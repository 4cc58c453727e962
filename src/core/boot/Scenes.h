#pragma once
#include <string_view>

namespace boot {

inline constexpr std::string_view kFirstScene = "Bootstrap";
// The species on the title screen: the one every new game starts with.
inline constexpr std::string_view kTitleSpeciesSprite = "thumbnail_Cheese";

// Registers the builders of the Bootstrap, Title and Ingame scenes.
void RegisterScenes();

}  // namespace boot
