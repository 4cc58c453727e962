#pragma once

namespace engine {

// How a canvas reaches the screen: drawn over everything in screen pixels, or placed in the world.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

}  // namespace engine
