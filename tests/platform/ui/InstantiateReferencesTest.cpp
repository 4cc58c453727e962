/*
 * Builds small UI trees, copies them with Instantiate and checks where the references in the copy
 * lead. A reference to something inside the copied tree must lead to its counterpart in the copy,
 * while one to something outside must still lead to the same object. Some tests compare pointers
 * only; others also drag or tap the copy and then look at the template, which must not have
 * reacted. A copy starts at the template's position, so those tests move it aside before they use
 * the pointer.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/engine/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace engine;

namespace {

// A game component of a popup: it holds parts of its own tree and one object outside it, and its
// close button is wired to it by the scene. It lists none of them for the copy.
class PopupPart : public Component {
public:
    TIBBELOT_CLONEABLE(PopupPart)

    Ref<Image> badge;
    // Set to the canvas by the popup test, so the copy must hold the very same pointer.
    Ref<GameObject> outside;
    // The popup test stores one text from inside the popup and one from outside, so each element
    // has to be resolved separately and not the list as a whole.
    std::vector<Ref<Text>> labels;
    // Counted per instance, which shows whether a tap reached the copy's component or the
    // template's.
    int closes = 0;

    // Leaves three traces on the instance it runs on: the count, a black badge and an inactive
    // object. An empty badge is skipped, and the other two still happen.
    void Close() {
        ++closes;
        if (Image* b = badge.Get()) b->SetColor(Color::Black());
        GetGameObject()->SetActive(false);
    }
};

class InstantiateReferencesTest : public UiTest {
protected:
    // Moves a copy so the pointer reaches it and not the template under it.
    static void ShiftRight(GameObject* g, float by) {
        // The object must have a RectTransform, as the result is used without a check. Adding to
        // the position keeps the copy's y as it was.
        auto* rt = g->GetComponent<RectTransform>();
        rt->SetAnchoredPosition(rt->AnchoredPosition() + glm::vec2(by, 0.f));
    }
};

TEST_F(InstantiateReferencesTest, ACopiedScrollRectScrollsItsOwnContent) {
    auto* view = Panel(canvas, "Scroll View", {20, 100, 200, 300})->GetGameObject();
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = Box(view, "Content", {0, 0, 200, 1000})->GetComponent<RectTransform>();
    // Anchors and pivot at the top left make an anchored y of 0 mean that the content's top meets
    // the view's top; scrolling up then makes y grow.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetViewport(view->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);
    // Without inertia the content does not coast on after the drag, so the position read two
    // frames later comes from the drag itself.
    scroll->SetInertia(false);

    GameObject* copy = Instantiate(view, canvas);
    // The template spans x 20 to 220 and the copy now spans 300 to 500, so a drag at x 400 meets
    // only the copy and one at x 120 only the template.
    ShiftRight(copy, 280.f);
    auto* copiedScroll = copy->GetComponent<ScrollRect>();
    auto* copiedContent = copy->Find("Content")->GetComponent<RectTransform>();
    // Checked before dragging, because a copy still holding the template's content would scroll
    // the wrong object.
    ASSERT_EQ(copiedScroll->Content(), copiedContent);
    EXPECT_EQ(copiedScroll->Viewport(), copy->GetComponent<RectTransform>());

    input.Drag({400, 150}, {400, 350}, 6);  // up across the copy
    engine.RunFrames(2);
    EXPECT_GT(copiedContent->AnchoredPosition().y, 100.f) << "the copy's content scrolled";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.f) << "the template's did not";

    input.Drag({120, 150}, {120, 250}, 6);  // and the template still scrolls its own
    engine.RunFrames(2);
    EXPECT_GT(content->AnchoredPosition().y, 50.f);
}

TEST_F(InstantiateReferencesTest, ACopiedPopupsButtonDrivesTheCopysParts) {
    auto* popup = Panel(canvas, "Popup", {20, 100, 200, 300})->GetGameObject();
    auto* part = popup->AddComponent<PopupPart>();
    part->badge.Reset(Panel(popup, "Badge", {10, 250, 40, 40}));
    part->outside.Reset(canvas);
    auto* title = Box(popup, "Title", {60, 250, 100, 40})->AddComponent<Text>();
    part->labels.push_back(Ref<Text>(title));
    // Its parent is the canvas and not the popup, so it lies outside the tree that gets copied.
    auto* elsewhere = Box(canvas, "Elsewhere", {400, 900, 100, 40})->AddComponent<Text>();
    part->labels.push_back(Ref<Text>(elsewhere));
    auto* close = Panel(popup, "CloseButton", {50, 50, 100, 60})->GetGameObject()->AddComponent<Button>();
    // The listener is bound to this very component. The copy's button must call the copied
    // component instead, or tapping it would close the template.
    close->onClick().AddPersistentListener({part, &PopupPart::Close});

    GameObject* copy = Instantiate(popup, canvas);
    ShiftRight(copy, 280.f);
    auto* copiedPart = copy->GetComponent<PopupPart>();
    EXPECT_EQ(copiedPart->badge.Get(), copy->Find("Badge")->GetComponent<Image>());
    EXPECT_EQ(copiedPart->labels[0].Get(), copy->Find("Title")->GetComponent<Text>());
    EXPECT_EQ(copiedPart->outside.Get(), canvas) << "outside the copied tree: kept";
    EXPECT_EQ(copiedPart->labels[1].Get(), elsewhere) << "outside the copied tree: kept";

    // The copied button spans x 350 to 450 and the template's 70 to 170, so the tap cannot land on
    // both.
    input.Tap(testing_support::TestInput::CenterOf(copy->Find("CloseButton")));
    EXPECT_EQ(copiedPart->closes, 1);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copiedPart->badge->GetColor(), Color::Black());
    EXPECT_EQ(part->closes, 0) << "the template was not touched";
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(part->badge->GetColor(), Color::White());
}

TEST_F(InstantiateReferencesTest, EngineWidgetsPointIntoTheCopyAndOutsideReferencesStay) {
    auto* root = Box(canvas, "Card", {20, 100, 300, 400});
    // Slider with its fill and handle.
    auto* sliderObject = Box(root, "Slider", {0, 0, 200, 30});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetFillRect(Box(sliderObject, "Fill", {0, 0, 100, 30})->GetComponent<RectTransform>());
    slider->SetHandleRect(Box(sliderObject, "Handle", {90, 0, 20, 30})->GetComponent<RectTransform>());
    // Toggles: one in a group inside the card, one in a group outside it.
    auto* innerGroup = root->AddComponent<ToggleGroup>();
    auto* outerGroup = canvas->AddComponent<ToggleGroup>();
    auto* innerToggle = Panel(root, "Inner", {0, 40, 30, 30})->GetGameObject()->AddComponent<Toggle>();
    auto* check = Panel(innerToggle->GetGameObject(), "Check", {0, 0, 30, 30});
    innerToggle->SetGraphic(check);
    innerToggle->SetGroup(innerGroup);
    auto* outerToggle = Panel(root, "Outer", {40, 40, 30, 30})->GetGameObject()->AddComponent<Toggle>();
    outerToggle->SetIsOn(false);
    outerToggle->SetGroup(outerGroup);
    // A button tinting a graphic outside the card.
    auto* shared = Panel(canvas, "SharedTint", {400, 900, 40, 40});
    auto* button = Panel(root, "Button", {0, 80, 60, 30})->GetGameObject()->AddComponent<Button>();
    // Replaces the button's target with an image outside the card, which the copy has to go on
    // tinting.
    button->SetTargetGraphic(shared);
    // An input field with its text and placeholder.
    auto* fieldObject = Panel(root, "Field", {0, 120, 200, 40})->GetGameObject();
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetTextComponent(Box(fieldObject, "Text", {0, 0, 200, 40})->AddComponent<Text>());
    field->SetPlaceholder(Box(fieldObject, "Placeholder", {0, 0, 200, 40})->AddComponent<Text>());
    // Particles drawn to a target inside the card, and others to one outside it.
    auto* inward = GameObject::Create("Inward", root)->AddComponent<ParticleSystem>();
    inward->SetAttractorTarget(Box(root, "Target", {250, 350, 10, 10})->GetTransform());
    auto* outward = GameObject::Create("Outward", root)->AddComponent<ParticleSystem>();
    outward->SetAttractorTarget(shared->GetTransform());

    GameObject* copy = Instantiate(root, canvas);
    // Paths start at the copied root and use a slash to go down a level. Results are used without
    // a null check, so each path must exist.
    auto part = [copy](const char* path) { return copy->Find(path); };
    auto* s = part("Slider")->GetComponent<Slider>();
    EXPECT_EQ(s->FillRect(), part("Slider/Fill")->GetComponent<RectTransform>());
    EXPECT_EQ(s->HandleRect(), part("Slider/Handle")->GetComponent<RectTransform>());
    auto* t1 = part("Inner")->GetComponent<Toggle>();
    EXPECT_EQ(t1->Group(), copy->GetComponent<ToggleGroup>());
    EXPECT_EQ(t1->GetGraphic(), part("Inner/Check")->GetComponent<Image>());
    // The test sets no target graphic on this toggle; it is the image on the toggle's own object,
    // and the copy must use its own image too.
    EXPECT_EQ(t1->TargetGraphic(), part("Inner")->GetComponent<Image>());
    EXPECT_EQ(part("Outer")->GetComponent<Toggle>()->Group(), outerGroup);
    EXPECT_EQ(part("Button")->GetComponent<Button>()->TargetGraphic(), shared);
    auto* f = part("Field")->GetComponent<InputField>();
    EXPECT_EQ(f->TextComponent(), part("Field/Text")->GetComponent<Text>());
    EXPECT_EQ(f->Placeholder(), part("Field/Placeholder")->GetComponent<Text>());
    // Attractor targets are transforms, so the rule is checked for them as well as for components:
    // the target inside the card is swapped, the one outside is kept.
    EXPECT_EQ(part("Inward")->GetComponent<ParticleSystem>()->AttractorTarget(),
              part("Target")->GetTransform());
    EXPECT_EQ(part("Outward")->GetComponent<ParticleSystem>()->AttractorTarget(), shared->GetTransform());

    // Each group keeps its own toggles.
    EXPECT_EQ(copy->GetComponent<ToggleGroup>()->ActiveToggles(), std::vector<Toggle*>{t1});
    EXPECT_EQ(innerGroup->ActiveToggles(), std::vector<Toggle*>{innerToggle});
}

TEST_F(InstantiateReferencesTest, ACopyOfACopyPointsIntoItsOwnTree) {
    auto* popup = Panel(canvas, "Popup", {20, 100, 200, 300})->GetGameObject();
    auto* part = popup->AddComponent<PopupPart>();
    part->badge.Reset(Panel(popup, "Badge", {10, 250, 40, 40}));
    GameObject* first = Instantiate(popup, canvas);
    GameObject* second = Instantiate(first, canvas);
    // The source is itself a copy here, so its badge must be matched within the first copy's tree;
    // a link left over from the template would fail.
    EXPECT_EQ(second->GetComponent<PopupPart>()->badge.Get(), second->Find("Badge")->GetComponent<Image>());
    // A copy of one component of the tree: the same rule from that object down.
    PopupPart* third = Instantiate(part, canvas);
    // Given a component, Instantiate returns the matching component of the new object, and the
    // badge comes along because the whole object is copied with its children.
    EXPECT_EQ(third->badge.Get(), third->GetGameObject()->Find("Badge")->GetComponent<Image>());
}

}  // namespace
