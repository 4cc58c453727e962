/*
 * Works out where a scroll view must stand to centre a grid row, and moves it there from a routine
 * that first waits for the end of the frame.
 */
#include "ui/widgets/ScrollViewSnapper.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

// With 3 columns, cells of 100, spacing 20, content 1000 and viewport 400, item 7 is in row 2: p
// is 120 * 2.5 - 200 = 100, the range is 600, and the result is 1 - 100/600, about 0.83.
std::optional<float> ScrollViewSnapper::SnapPosition(int itemIndex, int constraintCount, float cellHeight,
                                                     float spacing, float contentHeight,
                                                     float viewportHeight) {
    const float range = contentHeight - viewportHeight;
    if (!(range > 0.f)) return std::nullopt;
    const int row = itemIndex / std::max(constraintCount, 1);
    const float p = (cellHeight + spacing) * (static_cast<float>(row) + 0.5f) - viewportHeight / 2.f;
    // p is measured down from the top; the normalised position counts up from the bottom.
    return 1.f - std::clamp(p, 0.f, range) / range;
}

void ScrollViewSnapper::SnapToItem(int itemIndex) {
    StartRoutine([this, itemIndex] { return SnapAtEndOfFrame(itemIndex); });
}

engine::Task<> ScrollViewSnapper::SnapAtEndOfFrame(int itemIndex) {
    co_await engine::EndOfFrame();
    // Looked up after the wait, since either object may have gone by then.
    engine::GridLayoutGroup* grid = gridLayoutGroup.Get();
    engine::ScrollRect* view = scrollView.Get();
    if (!grid || !view || !view->Content() || !view->Viewport()) co_return;
    const auto position =
        SnapPosition(itemIndex, grid->ConstraintCount(), grid->CellSize().y, grid->Spacing().y,
                     view->Content()->Rect().height, view->Viewport()->Rect().height);
    // Content no taller than its viewport: the position stays as it is.
    if (position) view->SetVerticalNormalizedPosition(*position);
}
