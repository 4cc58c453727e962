/*
 * Checks that a tab control keeps one page visible once a tab has been chosen, and reports
 * accepted choices to its listeners. Selection comes either from Select() or from a tap on a tab's
 * button, and the tests compare page visibility and the selected index afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabControl.h"

using namespace engine;

namespace {

// Three tabs side by side along the bottom, each a button, and their pages above them.
class TabControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        control = canvas->AddComponent<TabControl>();
        control->onTabSelected.Add(Delegate<void(int)>([this](int i) { selections.push_back(i); }));
        for (int i = 0; i < 3; ++i) {
            // Tabs start at x 0, 180 and 360 and end at y 100, while pages start at y 200, so a
            // tap at y 50 can't land on a page.
            auto* tab = Panel(canvas, "Tab" + std::to_string(i), {i * 180.f, 0, 170, 100})->GetGameObject();
            tab->AddComponent<Button>();
            pages.push_back(Panel(canvas, "Page" + std::to_string(i), {0, 200, 540, 600})->GetGameObject());
            control->AddTab(tab, pages.back());
        }
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* p : pages) shown.push_back(p->ActiveSelf());
        return shown;
    }

    TabControl* control = nullptr;
    std::vector<GameObject*> pages;
    std::vector<int> selections;
};

TEST_F(TabControlTest, SelectingATabShowsItsPageAndHidesTheOthers) {
    // Adding tabs selects nothing: the pages are hidden and the index is -1 until the first
    // choice.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(control->SelectedIndex(), -1);
    struct Case {
        int select;
        bool accepted;
        std::vector<bool> shown;
        int selected;
    };
    const Case cases[] = {
        {1, true, {false, true, false}, 1},   {0, true, {true, false, false}, 0},
        {0, true, {true, false, false}, 0},   {3, false, {true, false, false}, 0},
        {-1, false, {true, false, false}, 0}, {2, true, {false, false, true}, 2},
    };
    // Order matters, as the rejected indices 3 and -1 must leave the state of the case before them
    // untouched.
    for (const auto& c : cases) {
        EXPECT_EQ(control->Select(c.select), c.accepted) << c.select;
        EXPECT_EQ(Shown(), c.shown) << c.select;
        EXPECT_EQ(control->SelectedIndex(), c.selected) << c.select;
    }
    // Choosing 0 again is accepted and announced again, whereas the two rejected calls add
    // nothing.
    EXPECT_EQ(selections, (std::vector<int>{1, 0, 0, 2}));
}

TEST_F(TabControlTest, TappingATabSelectsIt) {
    control->Select(0);
    // 360 + 85 = 445 is the middle of the third tab, which covers x 360 to 530.
    input.Tap({2 * 180.f + 85, 50});
    EXPECT_EQ(control->SelectedIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    input.Tap({180.f + 85, 50});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

}  // namespace
