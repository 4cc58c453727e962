#pragma once
#include <string_view>

namespace boot {

inline constexpr std::string_view kFirstScene = "Bootstrap";

// Registers the builders of the Bootstrap, Title and Ingame scenes.
void RegisterScenes();

}  // namespace boot
