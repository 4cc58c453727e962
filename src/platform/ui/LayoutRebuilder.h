#pragma once

namespace engine {

class RectTransform;

// Runs the layout groups and content size fitters of the loaded UI, parents before children, in the
// frame's layout phase (and before ray casts, so a UI built this frame is hit where it will be drawn).
// A pass runs only when something a layout reads changed since the last one (see LayoutInputs).
class LayoutRebuilder {
public:
    static void RebuildAll();
    // Lays out rt's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);

    // Layout components count themselves in while enabled; the layout phase hook lives while any do.
    static void Retain();
    static void Release();
    static int ControllerCount();
};

}  // namespace engine
