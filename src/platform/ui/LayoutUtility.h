#pragma once
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

// The sizes layout reads from an object, by axis (0 horizontal, 1 vertical): a LayoutElement's
// overrides first, else its layout group's totals, else its image's sprite; otherwise 0.
struct LayoutUtility {
    static float GetMinSize(RectTransform* rt, int axis);
    static float GetPreferredSize(RectTransform* rt, int axis);
    static float GetFlexibleSize(RectTransform* rt, int axis);
    // Active children with a RectTransform that take part in layout, in sibling order.
    static std::vector<RectTransform*> LayoutChildren(const GameObject* parent);
};

}  // namespace engine
