#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"

// Scrolls a grid's scroll view so that the row of one item stands in the middle of the view, as near as
// the content's ends allow.
class ScrollViewSnapper : public engine::Component {
public:
    ScrollViewSnapper() = default;
    TIBBELOT_CLONEABLE(ScrollViewSnapper)

    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Ref<engine::ScrollRect> scrollView;

    // At the end of this frame, once the layout has placed the cells.
    void SnapToItem(int itemIndex);

    // The vertical normalised position (0 the bottom end, 1 the top end) that centres the item's row;
    // none when the content is no taller than its viewport (there is nothing to scroll).
    static std::optional<float> SnapPosition(int itemIndex, int constraintCount, float cellHeight,
                                             float spacing, float contentHeight, float viewportHeight);

private:
    engine::Task<> SnapAtEndOfFrame(int itemIndex);
};
