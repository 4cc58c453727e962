#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace boot {

// The named roots of the in-game scene's skeleton, which every layer's contribution builds under.
inline constexpr std::string_view kWorldRoot = "World";              // the camera and the home's 3D objects
inline constexpr std::string_view kRoomsRoot = "Rooms";              // one child per room
inline constexpr std::string_view kMainCanvas = "MainCanvas";        // bars, gauges, views
inline constexpr std::string_view kPopupCanvas = "PopupCanvas";      // the popup layers
inline constexpr std::string_view kOverlayCanvas = "OverlayCanvas";  // fades, toasts, touch blockers

// Sorting orders of the three canvases, bottom to top.
inline constexpr int kMainCanvasOrder = 0;
inline constexpr int kPopupCanvasOrder = 100;
inline constexpr int kOverlayCanvasOrder = 1000;

// The root of that name; throws std::logic_error naming it when the scene has none.
engine::GameObject* SceneRoot(engine::Scene& scene, std::string_view name);

}  // namespace boot
