/*
 * Works out how many columns and rows the children need, reports the size of that block as the
 * layout totals, and places each child by its index. Fixed constraints derive one count from the
 * other; Flexible reads the rect's current size, so its results change with the rect.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up: 7 children in lines of 3 need 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
}  // namespace

// Gaps lie only between cells: 3 cells of 100 with spacing 10 span 320 plus padding. No cells
// leave the padding alone.
float GridLayoutGroup::Span(int axis, int cells) const {
    cells = std::max(cells, 0);
    const float content = cells > 0 ? cellSize_[axis] * cells + spacing_[axis] * (cells - 1) : 0.f;
    return PaddingTotal(axis) + content;
}

int GridLayoutGroup::FittingCells(int axis) const {
    RectTransform* rt = Own();
    const float size = rt ? rt->Size()[axis] : 0.f;
    const float step = cellSize_[axis] + spacing_[axis];
    if (step <= 0) return 1;
    // Adding one spacing makes up for the last cell having no gap: 320 wide without padding gives
    // 330 / 110 = 3 cells. The small extra keeps rounding error from losing an exact fit, and at
    // least one cell is always reported.
    return std::max(
        1, static_cast<int>(std::floor((size - PaddingTotal(axis) + spacing_[axis] + 0.001f) / step)));
}

float GridLayoutGroup::TotalMin(int axis) const {
    const int n = static_cast<int>(LayoutUtility::LayoutChildren(GetGameObject()).size());
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount) return Span(0, constraintCount_);
        if (constraint_ == Constraint::FixedRowCount) return Span(0, CeilDiv(n, constraintCount_));
        return Span(0, 1);
    }
    return TotalPreferred(1);
}

float GridLayoutGroup::TotalPreferred(int axis) const {
    const int n = static_cast<int>(LayoutUtility::LayoutChildren(GetGameObject()).size());
    if (axis == 0) {
        // Flexible prefers a near-square block: 7 children ask for 3 columns.
        if (constraint_ == Constraint::Flexible)
            return Span(0, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        return TotalMin(0);
    }
    // In Flexible mode the row count follows the current width, so the width has to be set before
    // the height is asked for.
    int rows = 0;
    if (constraint_ == Constraint::FixedColumnCount)
        rows = CeilDiv(n, constraintCount_);
    else if (constraint_ == Constraint::FixedRowCount)
        rows = constraintCount_;
    else
        rows = CeilDiv(n, FittingCells(0));
    return Span(1, rows);
}

void GridLayoutGroup::Arrange() {
    const auto children = LayoutUtility::LayoutChildren(GetGameObject());
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            rows = CeilDiv(n, columns);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = CeilDiv(n, rows);
            break;
        case Constraint::Flexible:
            columns = FittingCells(0);
            rows = FittingCells(1);
            break;
    }
    const bool rowsFirst = startAxis_ == Axis::Horizontal;
    const int perLine = rowsFirst ? columns : rows;
    int usedColumns, usedRows;
    // Only cells in use count for alignment: 5 children in 3 columns use 2 rows even if 4 fit.
    // Lines beyond the rows that fit are still placed, past the aligned block.
    if (rowsFirst) {
        usedColumns = std::clamp(columns, 1, n);
        usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        usedRows = std::clamp(rows, 1, n);
        usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    const float startX = StartOffset(0, Span(0, usedColumns) - PaddingTotal(0));
    const float startY = StartOffset(1, Span(1, usedRows) - PaddingTotal(1));
    for (int i = 0; i < n; ++i) {
        const int x = rowsFirst ? i % perLine : i / perLine;
        const int y = rowsFirst ? i / perLine : i % perLine;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startX + (cellSize_.x + spacing_.x) * x,
                          cellSize_.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startY + (cellSize_.y + spacing_.y) * y,
                          cellSize_.y);
    }
}

}  // namespace engine
