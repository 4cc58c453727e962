#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// What a pointer handler is told. The object pointers are valid during the call only.
struct PointerEventData {
    int pointerId = 0;  // the touch's fingerId (the mouse while its left button is held is 0; hover is -1)
    glm::vec2 position{0.f};                      // screen pixels, origin bottom-left
    glm::vec2 delta{0.f};                         // since the last event of this pointer
    glm::vec2 pressPosition{0.f};                 // where it went down
    glm::vec2 scrollDelta{0.f};                   // wheel notches (scroll events)
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost raycast target under the pointer now
    GameObject* pointerPressRaycast = nullptr;    // the one under it when it went down
    GameObject* pointerPress = nullptr;     // the object that took the press (down handler or click handler)
    GameObject* rawPointerPress = nullptr;  // the raycast target it went down on
    GameObject* pointerDrag = nullptr;      // the object that takes drags from this press
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
