#pragma once
#include <glm/glm.hpp>

#include "platform/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filled row by row (or column by column) from the top-left; the
// block of used cells is placed by the child alignment. The number of columns or rows may be fixed.
class GridLayoutGroup : public LayoutGroup {
public:
    TIBBELOT_CLONEABLE(GridLayoutGroup)
    GridLayoutGroup() = default;

    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 s) {
        cellSize_ = s;
        LayoutInputs::Changed();
    }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 s) {
        spacing_ = s;
        LayoutInputs::Changed();
    }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) {
        startAxis_ = a;
        LayoutInputs::Changed();
    }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) {
        constraint_ = c;
        LayoutInputs::Changed();
    }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) {
        constraintCount_ = n < 1 ? 1 : n;
        LayoutInputs::Changed();
    }

    float TotalMin(int axis) const override;
    float TotalPreferred(int axis) const override;
    float TotalFlexible(int) const override { return 0; }
    void Arrange() override;

private:
    float Span(int axis, int cells) const;
    // Cells that fit along axis in the current rect.
    int FittingCells(int axis) const;

    glm::vec2 cellSize_{100.f, 100.f};
    glm::vec2 spacing_{0.f, 0.f};
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
