/*
 * Taps and presses buttons and toggles through the fixture's input and checks what comes out:
 * listener calls, the tint or scale of the target, and which toggle of a group is on. Objects are
 * built under the shared canvas with fixed rects, so a touch position picks its target by lying
 * inside one. Listeners write into locals of the test, a Counter or a vector of strings, and the
 * assertions read those after the touch.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace engine;

namespace {

class ButtonTest : public UiTest {
protected:
    Button* MakeButton(const std::string& name, Rect r) {
        auto* b = Panel(canvas, name, r)->GetGameObject()->AddComponent<Button>();
        return b;
    }
};

// Target for delegates bound to a member function. They are given its address, so it has to stay
// alive and in place for as long as a tap can still reach it.
struct Counter {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST_F(ButtonTest, CodeListenersAreRemovedApartFromPersistentOnes) {
    Button* b = MakeButton("Ok", {0, 0, 100, 100});
    std::vector<std::string> order;
    b->onClick().AddPersistentListener([&] { order.push_back("scene"); });
    Counter counter;
    Delegate<void()> byMember(&counter, &Counter::Hit);
    Delegate<void()> lambda([&] { order.push_back("code"); });
    b->onClick().AddListener(lambda);
    b->onClick().AddListener(byMember);

    input.Tap({50, 50});
    EXPECT_EQ(order, (std::vector<std::string>{"scene", "code"}));
    EXPECT_EQ(counter.calls, 1);

    // An equal delegate made again removes the member listener.
    EXPECT_TRUE(b->onClick().RemoveListener(Delegate<void()>(&counter, &Counter::Hit)));
    // The lambda and the persistent listener are still attached here, so order grows with this tap
    // and has to be cleared before it is compared again.
    input.Tap({50, 50});
    EXPECT_EQ(counter.calls, 1);

    b->onClick().RemoveAllListeners();
    order.clear();
    input.Tap({50, 50});
    EXPECT_EQ(order, (std::vector<std::string>{"scene"}));
    EXPECT_EQ(b->onClick().GetPersistentEventCount(), 1u);

    // A copy keeps the scene's wiring only.
    b->onClick().AddListener(lambda);
    // The lambda was put back just before, so the source holds one listener of each kind. Without
    // it the copy's runtime count of 0 would prove nothing.
    GameObject* copy = Instantiate(b->GetGameObject(), canvas);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick().GetPersistentEventCount(), 1u);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick().RuntimeListenerCount(), 0u);
}

TEST_F(ButtonTest, NotInteractableSwallowsTheTap) {
    Counter behind;
    Button* back = MakeButton("Back", {0, 0, 540, 960});
    back->onClick().AddListener(Delegate<void()>(&behind, &Counter::Hit));
    // Made after Back and lying over its corner, so a tap at (50, 50) is inside both rects and
    // meets this one first.
    Button* b = MakeButton("Dead", {0, 0, 100, 100});
    Counter dead;
    b->onClick().AddListener(Delegate<void()>(&dead, &Counter::Hit));

    // Each case turns one flag off and leaves the other on, so either one alone must be enough to
    // disable the button.
    struct Case {
        const char* what;
        bool own, group;
    } cases[] = {{"own flag off", false, true}, {"group not interactable", true, false}};
    auto* group = b->GetGameObject()->AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        b->SetInteractable(c.own);
        group->SetInteractable(c.group);
        input.Tap({50, 50});
        EXPECT_EQ(dead.calls, 0) << c.what;
        EXPECT_EQ(behind.calls, 0) << c.what << ": the button behind gets nothing";
        engine.RunFrames(1);
        EXPECT_EQ(b->CurrentSelectionState(), Selectable::SelectionState::Disabled) << c.what;
    }
    // With both flags on the same tap counts, which shows that the zeros above came from the flags
    // and not from a listener that was never wired up.
    b->SetInteractable(true);
    group->SetInteractable(true);
    input.Tap({50, 50});
    EXPECT_EQ(dead.calls, 1);
}

TEST_F(ButtonTest, PressStatesTintOrScaleTheTarget) {
    Button* tint = MakeButton("Tint", {0, 0, 100, 100});
    tint->TargetGraphic()->SetColor(Color::FromHex(0xFF9EBB));
    Selectable::ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    tint->SetColors(colors);
    Button* pill = MakeButton("Pill", {200, 0, 100, 100});
    pill->SetTransition(Selectable::Transition::Scale);

    input.Press({50, 50});
    // The pressed colour multiplies the graphic's own colour and does not replace it: red is 0xFF,
    // so 1 * 0.5 = 0.5, and green is 0x9E, so about 0.62 * 0.5 = 0.31.
    const Color pressed = tint->TargetGraphic()->GetColor();
    EXPECT_NEAR(pressed.r, 0.5f, 1e-4f);
    EXPECT_NEAR(pressed.g, Color::FromHex(0xFF9EBB).g * 0.5f, 1e-4f);
    input.Release({50, 50});
    EXPECT_EQ(tint->TargetGraphic()->GetColor(), Color::FromHex(0xFF9EBB)) << "the own colour comes back";

    input.Press({250, 50});
    EXPECT_NEAR(pill->GetTransform()->LocalScale().x, 0.92f, 1e-5f);
    input.Release({250, 50});
    EXPECT_EQ(pill->GetTransform()->LocalScale(), glm::vec3(1.f));
}

// A button made inside a hidden group and then switched to another transition shows its own colour.
TEST_F(ButtonTest, LeavingTheTintRestoresTheOwnColour) {
    auto* holder = Panel(canvas, "Hidden", {0, 0, 300, 100})->GetGameObject();
    auto* group = holder->AddComponent<CanvasGroup>();
    // Switched off before the button is added, so the button starts out disabled and its tint
    // falls on the colour the image already has.
    group->SetInteractable(false);
    auto* image = Panel(holder, "Button", {0, 0, 100, 100});
    image->SetColor(Color::FromHex(0xFF5A5F));
    auto* b = image->GetGameObject()->AddComponent<Button>();
    // Has to hold before the transition changes: if the image were not tinted here, the comparison
    // after it would pass without anything being restored.
    ASSERT_NE(image->GetColor(), Color::FromHex(0xFF5A5F)) << "disabled while its group is";
    b->SetTransition(Selectable::Transition::Scale);
    EXPECT_EQ(image->GetColor(), Color::FromHex(0xFF5A5F));
    group->SetInteractable(true);
    input.Press({50, 50});
    input.Release({50, 50});
    EXPECT_EQ(image->GetColor(), Color::FromHex(0xFF5A5F));
    // A colour set from outside while tinted is kept.
    Button* tint = MakeButton("Tint", {200, 0, 100, 100});
    // Disabled first so that a tint is active when white is set. Leaving the tint must then keep
    // white and not write back the colour from before.
    tint->SetInteractable(false);
    tint->TargetGraphic()->SetColor(Color::White());
    tint->SetTransition(Selectable::Transition::None);
    EXPECT_EQ(tint->TargetGraphic()->GetColor(), Color::White());
}

TEST_F(ButtonTest, ToggleGroupKeepsOneOn) {
    auto* groupObject = Box(canvas, "Tabs", {0, 0, 540, 100});
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* t = Panel(groupObject, "Tab" + std::to_string(i), {i * 150.f, 0, 100, 100})
                      ->GetGameObject()
                      ->AddComponent<Toggle>();
        // Set without notifying, before the group and the listener are attached, so changes is
        // still empty at the first tap.
        t->SetIsOnWithoutNotify(i == 0);
        auto* check = Panel(t->GetGameObject(), "Check", {10, 10, 20, 20});
        t->SetGraphic(check);
        t->SetGroup(group);
        // Captures i by value because the listener runs after the loop has ended. changes is
        // shared by reference, so it records the order across all three toggles.
        t->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    input.Tap({350, 50});  // Tab2
    // The toggle that gives way reports before the one that takes over.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->GetGraphic()->IsEnabled());
    EXPECT_TRUE(toggles[2]->GetGraphic()->IsEnabled());

    changes.clear();
    input.Tap({350, 50});  // the one that is on cannot be switched off
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(changes.empty());

    group->SetAllowSwitchOff(true);
    input.Tap({350, 50});
    EXPECT_FALSE(toggles[2]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
}

}  // namespace
