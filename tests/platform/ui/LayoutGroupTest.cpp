/*
 * Lays out children with horizontal, vertical and grid groups and compares their screen rectangles
 * with positions worked out by hand. Layout happens when a frame runs or when a rebuild is forced,
 * so the rectangles are read after one of these. Screen y grows upward, which is why lower rows
 * are expected at smaller top edges. One test also counts layout passes, to show that a group
 * works again after a change and then comes to rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Widths of -1 are handed to the LayoutElement as they are; the cases use them where the element
// is to have no say in that value.
struct Child {
    float minW = -1, prefW = -1, flexW = -1;
    float startW = 50;  // its own width, kept when the group does not control it
    bool ignore = false;
};
// The row stands at x 0, so these values can be compared with screen rectangles directly.
struct Expect {
    float x, width;  // left edge from the group's left, and width
};

class LayoutGroupTest : public UiTest {
protected:
    // A 400x100 row at (0, 0) with the given children; returns their rects after a frame.
    std::vector<Rect> Row(const std::vector<Child>& children,
                          const std::function<void(HorizontalLayoutGroup*)>& setup) {
        auto* row = Box(canvas, "Row", {0, 0, 400, 100});
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        // The group is configured before it has children, so the one frame below sees the finished
        // setup.
        setup(group);
        std::vector<GameObject*> objects;
        for (size_t i = 0; i < children.size(); ++i) {
            auto* g = Box(row, "C" + std::to_string(i), {0, 0, children[i].startW, 30});
            auto* e = g->AddComponent<LayoutElement>();
            e->SetMinWidth(children[i].minW);
            e->SetPreferredWidth(children[i].prefW);
            e->SetFlexibleWidth(children[i].flexW);
            e->SetIgnoreLayout(children[i].ignore);
            objects.push_back(g);
        }
        engine.RunFrames(1);
        std::vector<Rect> out;
        // The rectangles are copied out before the row is destroyed. Destroying it at once keeps
        // it from lingering on the canvas while the next case runs.
        for (auto* g : objects) out.push_back(RectTransform::Of(g)->ScreenRect());
        DestroyImmediate(row);
        return out;
    }
};

TEST_F(LayoutGroupTest, HorizontalGroupSizesAndPlacesChildren) {
    auto controlled = [](float spacing, bool expand, RectOffset pad = {}) {
        // Captures by value, because the returned function is called after the parameters of this
        // one are gone.
        return [=](HorizontalLayoutGroup* g) {
            g->SetSpacing(spacing);
            g->SetChildForceExpandWidth(expand);
            g->SetPadding(pad);
        };
    };
    // In the weighted case, 400 less 20 of padding and 20 of spacing leaves 360, split 1 to 3 into
    // 90 and 270; the second child starts at 10 + 90 + 20 = 120. In the case too small for
    // preferred sizes, the minimums take 200 and the preferred sizes would take 600, so 400 is
    // halfway and each child gets 100 + 200 / 2 = 200.
    struct Case {
        const char* what;
        std::vector<Child> children;
        std::function<void(HorizontalLayoutGroup*)> setup;
        std::vector<Expect> expected;
    } cases[] = {
        {"preferred sizes fit, the rest goes to the flexible one",
         {{0, 100, 0}, {0, 100, 1}},
         controlled(0, false),
         {{0, 100}, {100, 300}}},
        {"force expand shares the surplus evenly",
         {{0, 100, -1}, {0, 100, -1}},
         controlled(0, true),
         {{0, 200}, {200, 200}}},
        {"flexible shares by weight, after spacing and padding",
         {{0, 0, 1}, {0, 0, 3}},
         controlled(20, false, {10, 10, 0, 0}),
         {{10, 90}, {120, 270}}},
        {"too small for preferred: between min and preferred",
         {{100, 300, 0}, {100, 300, 0}},
         controlled(0, false),
         {{0, 200}, {200, 200}}},
        {"ignored children stay where they are",
         {{0, 100, 0}, {0, 100, 0, 50, true}, {0, 100, 0}},
         controlled(0, false),
         {{0, 100}, {0, 50}, {100, 100}}},
        {"no flexible room: the block is aligned",
         {{0, 100, 0}},
         [](HorizontalLayoutGroup* g) {
             // With expansion on, the child would take the whole row and leave nothing to align;
             // off, the spare 300 lies to its left.
             g->SetChildForceExpandWidth(false);
             g->SetChildAlignment(TextAnchor::UpperRight);
         },
         {{300, 100}}},
        {"sizes not controlled: own widths in order",
         {{-1, -1, -1, 60}, {-1, -1, -1, 80}},
         [](HorizontalLayoutGroup* g) {
             // The group now only places the children: the second starts at 60 + 5 = 65 and both
             // keep their own widths.
             g->SetChildControlWidth(false);
             g->SetChildForceExpandWidth(false);
             g->SetSpacing(5);
         },
         {{0, 60}, {65, 80}}},
    };
    for (const auto& c : cases) {
        auto rects = Row(c.children, c.setup);
        // Stops here on a mismatch, since the loop below indexes both lists.
        ASSERT_EQ(rects.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_NEAR(rects[i].x, c.expected[i].x, 0.01f) << c.what << " child " << i;
            EXPECT_NEAR(rects[i].width, c.expected[i].width, 0.01f) << c.what << " child " << i;
        }
    }
}

TEST_F(LayoutGroupTest, VerticalGroupRunsTopDownAndFitsItsContent) {
    // A column anchored at the top of a 540x960 screen, grown to its children by a fitter.
    auto* column = Box(canvas, "Column", {0, 0, 300, 10});
    auto* rt = RectTransform::Of(column);
    // With anchors and pivot on the top edge, the column grows downward when the fitter makes it
    // taller, and its top stays at 960.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({0, 0});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({5, 5, 20, 20});
    group->SetChildForceExpandHeight(false);
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    // Takes the height from the group's preferred size, replacing the 10 the column was created
    // with.
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        Box(column, "Row" + std::to_string(i), {0, 0, 10, 10})
            ->AddComponent<LayoutElement>()
            ->SetPreferredHeight(50);
    engine.RunFrames(1);

    EXPECT_FLOAT_EQ(rt->Size().y, 20 + 3 * 50 + 2 * 10 + 20);
    for (int i = 0; i < 3; ++i) {
        Rect r = RectTransform::Of(column->GetChild(static_cast<size_t>(i)))->ScreenRect();
        // Each step down is a row of 50 plus 10 of spacing, so the tops are at 940, 880 and 820.
        EXPECT_FLOAT_EQ(r.YMax(), 960 - 20 - i * 60.f) << "row " << i;
        EXPECT_FLOAT_EQ(r.height, 50);
        EXPECT_FLOAT_EQ(r.x, 5);
        // The column's 300 less 5 of padding on each side, although each row was created 10 wide.
        EXPECT_FLOAT_EQ(r.width, 290) << "rows stretch across";
    }
}

// A row that counts its layout passes.
class CountingRow : public HorizontalLayoutGroup {
public:
    // Counts the pass and then does the normal layout, so the children end up as in an ordinary
    // row.
    void Arrange() override {
        ++passes;
        HorizontalLayoutGroup::Arrange();
    }
    int passes = 0;
};

// A layout is laid out again when something it reads changed, and only then; whatever changed, the
// children end where a pass every frame would put them.
TEST_F(LayoutGroupTest, AGroupLaysOutAgainOnlyWhenWhatItReadsChanged) {
    auto* row = Box(canvas, "Row", {0, 0, 400, 100});
    auto* group = row->AddComponent<CountingRow>();
    group->SetChildForceExpandWidth(false);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 2; ++i) {
        cells.push_back(Box(row, "C" + std::to_string(i), {0, 0, 10, 30}));
        cells.back()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    }
    // Looks a cell up by its object and not by its sibling index, so it still finds the same cell
    // after the order changes.
    auto x = [&](int i) { return RectTransform::Of(cells[static_cast<size_t>(i)])->ScreenRect().x; };
    auto width = [&](int i) { return RectTransform::Of(cells[static_cast<size_t>(i)])->ScreenRect().width; };
    // Lets the first layout settle before the baseline is taken; otherwise passes from building
    // the row would count as needless ones.
    engine.RunFrames(3);
    ASSERT_EQ(x(1), 100);
    int passes = group->passes;
    engine.RunFrames(5);
    EXPECT_EQ(group->passes, passes) << "nothing changed, yet the row was laid out again";

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<void()> check;
    };
    // The cases build on each other and must stay in this order. The first makes cell 0 150 wide,
    // the second adds spacing of 20, so cell 1 moves to 170. An inactive cell takes neither width
    // nor spacing, which puts cell 1 at 0. Once cell 1 comes first, cell 0 starts at 100 + 20 =
    // 120.
    const Case cases[] = {
        {"a child's preferred width",
         [&] { cells[0]->GetComponent<LayoutElement>()->SetPreferredWidth(150); },
         [&] { EXPECT_EQ(x(1), 150); }},
        {"the group's spacing", [&] { group->SetSpacing(20); }, [&] { EXPECT_EQ(x(1), 170); }},
        {"a child's activation", [&] { cells[0]->SetActive(false); }, [&] { EXPECT_EQ(x(1), 0); }},
        {"the child back", [&] { cells[0]->SetActive(true); }, [&] { EXPECT_EQ(x(1), 170); }},
        {"a child's element switched off",
         [&] { cells[1]->GetComponent<LayoutElement>()->SetEnabled(false); },
         [&] { EXPECT_EQ(width(1), 0); }},
        {"the element back", [&] { cells[1]->GetComponent<LayoutElement>()->SetEnabled(true); },
         [&] { EXPECT_EQ(width(1), 100); }},
        {"the order of the children", [&] { cells[1]->SetAsFirstSibling(); }, [&] { EXPECT_EQ(x(0), 120); }},
        {"a child moved from outside",
         [&] {
             // Nothing about the sizes changes here, yet the row must notice the moved child and
             // put it back at 120.
             RectTransform::Of(cells[0])->SetLocalPosition({5, 5, 0});
         },
         [&] { EXPECT_EQ(x(0), 120); }},
        {"a new child",
         [&] {
             // Added last, so it is child 2 and starts after both cells: 100 + 20 + 150 + 20 =
             // 290.
             Box(row, "New", {0, 0, 10, 30})->AddComponent<LayoutElement>()->SetPreferredWidth(40);
         },
         [&] { EXPECT_EQ(RectTransform::Of(row->GetChild(2))->ScreenRect().x, 290); }},
        {"a child destroyed", [&] { DestroyImmediate(row->GetChild(2)); }, [&] { EXPECT_EQ(x(0), 120); }},
        {"the screen's size", [&] { Screen::SetSize(600, 1000); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        passes = group->passes;
        c.apply();
        engine.RunFrames(1);
        // One frame has to be enough for the change to cause a pass.
        EXPECT_GT(group->passes, passes);
        c.check();
        // Allows a few frames for follow-up passes, then demands none. A layout that woke itself
        // up by moving its own children would fail here.
        engine.RunFrames(3);
        passes = group->passes;
        engine.RunFrames(3);
        EXPECT_EQ(group->passes, passes) << "the row did not come to rest";
    }
}

TEST_F(LayoutGroupTest, GridFillsRowsAndHonoursTheColumnConstraint) {
    // Three cells of 100 with two gaps of 10 need 320 and fit in 330; a fourth would need 430.
    auto* grid = Box(canvas, "Grid", {0, 0, 330, 500});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    for (int i = 0; i < 5; ++i) Box(grid, "Cell" + std::to_string(i), {0, 0, 1, 1});
    auto cell = [&](int i) {
        return RectTransform::Of(grid->GetChild(static_cast<size_t>(i)))->ScreenRect();
    };

    // With two fixed rows, five cells need three columns, since two columns would hold only four.
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        int expectColumns;
    } cases[] = {
        {GridLayoutGroup::Constraint::Flexible, 0, 3},  // 330 fits three 100-wide cells with spacing
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, 2},
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 3},
    };
    for (const auto& c : cases) {
        g->SetConstraint(c.constraint);
        // The flexible case has a count of 0 and leaves the constraint count alone.
        if (c.count) g->SetConstraintCount(c.count);
        // Lays the grid out at once, so the cells can be read without running a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(grid));
        for (int i = 0; i < 5; ++i) {
            // Cells fill a row before starting the next. With three columns, cell 4 is in column 1
            // of row 1, so its x is 110 and its top is 500 - 55 = 445.
            const int col = i % c.expectColumns, row = i / c.expectColumns;
            EXPECT_FLOAT_EQ(cell(i).x, col * 110.f) << "cell " << i;
            EXPECT_FLOAT_EQ(cell(i).YMax(), 500 - row * 55.f) << "cell " << i;
            EXPECT_EQ(cell(i).Size(), glm::vec2(100, 50));
        }
    }
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    // Axis 0 is the width, two cells and a gap. Axis 1 is the height, where five cells in two
    // columns make three rows.
    EXPECT_FLOAT_EQ(g->TotalPreferred(0), 210);
    EXPECT_FLOAT_EQ(g->TotalPreferred(1), 3 * 50 + 2 * 5);
}

}  // namespace
