/*
 * Exercises a widget component that finds its parts by key and makes its object a button with a
 * click sound and a press animation. The fixture builds a small widget, registers its parts in the
 * component's maps and taps it through simulated pointer input. Sounds and actions go into one
 * log, so comparing that log checks their order as well as their number. Animation tests run the
 * engine for a while and then compare the local scale.
 */
#include "ui/UIItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestFixture.h"
#include "support/UISoundLog.h"
#include "ui/ButtonAnimator.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Checks all three axes, so a press that shrank only width and height would fail.
void ExpectScale(const Transform* t, float s) {
    EXPECT_NEAR(t->LocalScale().x, s, 1e-4f);
    EXPECT_NEAR(t->LocalScale().y, s, 1e-4f);
    EXPECT_NEAR(t->LocalScale().z, s, 1e-4f);
}

// A widget with an icon image, a label and a badge object, registered under keys.
class UIItemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        widget = Panel(canvas, "ShopButton", {100, 100, 200, 100})->GetGameObject();
        icon = Panel(widget, "Icon", {0, 0, 50, 50});
        // Panel gives back the Image it made, while Box gives the bare game object, so the label
        // and the badge get their components here.
        label = Box(widget, "Label", {60, 0, 100, 50})->AddComponent<Text>();
        badge = Box(widget, "Badge", {160, 60, 30, 30});
        badge->AddComponent<Image>();
        item = widget->AddComponent<UIItem>();
        item->images["Icon"].Reset(icon);
        item->texts["Label"].Reset(label);
        // The badge is registered as an object, not as a component; the type is looked up on it at
        // each GetCustomComponent call.
        item->comps["Badge"].Reset(badge);
    }
    void TapWidget() { input.Tap(testing_support::TestInput::CenterOf(widget)); }

    testing_support::SoundAndActionLog log;
    // Plain pointers into the scene: once a test destroys a part, the matching pointer must not be
    // used again.
    GameObject* widget = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
    GameObject* badge = nullptr;
    UIItem* item = nullptr;
};

TEST_F(UIItemTest, PartsAreFoundByKeyAndAMissingKeyIsLoggedAndGivesNone) {
    ScopedLogCapture capture;
    EXPECT_EQ(item->GetImage("Icon"), icon);
    EXPECT_EQ(item->GetText("Label"), label);
    EXPECT_EQ(item->GetCustomComponent<Image>("Badge"), badge->GetComponent<Image>());
    // A registered object without the asked component gives none without an error.
    EXPECT_EQ(item->GetCustomComponent<Button>("Badge"), nullptr);
    EXPECT_EQ(capture.Count(LogType::Error), 0u);

    EXPECT_EQ(item->GetImage("Price"), nullptr);
    EXPECT_EQ(item->GetText("Price"), nullptr);
    EXPECT_EQ(item->GetCustomComponent<Image>("Price"), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Images에 Price가 없습니다."));
    EXPECT_TRUE(capture.Contains(LogType::Error, "Texts에 Price가 없습니다."));
    EXPECT_TRUE(capture.Contains(LogType::Error, "Comps에 Price가 없습니다."));
    // One error for each of the three failed lookups; the badge without a Button added none.
    EXPECT_EQ(capture.Count(LogType::Error), 3u);

    // A part destroyed since is missing too.
    DestroyImmediate(label->GetGameObject());
    EXPECT_EQ(item->GetText("Label"), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Texts에 Label가 없습니다."));
}

TEST_F(UIItemTest, ACopyReachesItsOwnPartsAndSharesOutsideOnes) {
    GameObject* outside = Box(canvas, "Outside", {0, 0, 10, 10});
    // This object lies beside the widget, not below it, so copying the widget makes no copy of it
    // and the reference has to stay as it is.
    item->comps["Outside"].Reset(outside);
    GameObject* copy = Instantiate(widget, canvas);
    auto* copied = copy->GetComponent<UIItem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetImage("Icon"), copy->Find("Icon")->GetComponent<Image>());
    EXPECT_EQ(copied->GetText("Label"), copy->Find("Label")->GetComponent<Text>());
    EXPECT_EQ(copied->GetCustomComponent<Image>("Badge"), copy->Find("Badge")->GetComponent<Image>());
    EXPECT_EQ(copied->comps["Outside"].Get(), outside);
    // The original keeps its own.
    EXPECT_EQ(item->GetImage("Icon"), icon);

    // A copy of a copy that was never activated still finds its own parts.
    copy->SetActive(false);
    GameObject* second = Instantiate(copy, canvas);
    EXPECT_EQ(second->GetComponent<UIItem>()->GetImage("Icon"), second->Find("Icon")->GetComponent<Image>());
}

TEST_F(UIItemTest, TheClickSoundPlaysBeforeTheActionAtNormalSpeed) {
    item->Clickable([this] { log.push_back("action"); });
    TapWidget();
    EXPECT_EQ(log, (Log{"sound ButtonClick", "action"}));

    log.clear();
    item->Clickable([this] { log.push_back("other"); }, UIAudioType::Tab);
    TapWidget();
    // The second call replaced the first action and sound.
    EXPECT_EQ(log, (Log{"sound Tab", "other"}));
}

TEST_F(UIItemTest, SceneWiredListenersStayWhenTheItemBecomesClickable) {
    auto* button = widget->AddComponent<Button>();
    button->onClick().AddPersistentListener([this] { log.push_back("wired"); });
    // Clickable drops listeners added by code, so "code" is absent from the log expected below,
    // while the persistent one stays and runs first.
    button->onClick().AddListener([this] { log.push_back("code"); });
    // An existing button is handed back instead of a second one being added.
    EXPECT_EQ(item->CreateButton(), button);
    item->Clickable([this] { log.push_back("action"); });
    TapWidget();
    EXPECT_EQ(log, (Log{"wired", "sound ButtonClick", "action"}));
}

TEST_F(UIItemTest, ANotInteractableItemDoesNothingAndFollowsItsValue) {
    rx::ReactiveProperty<bool> interactable(false);
    item->Clickable([this] { log.push_back("action"); }, UIAudioType::ButtonClick,
                    interactable.AsObservable());
    auto* button = widget->GetComponent<Button>();
    // Not interactable from the first frame on.
    EXPECT_FALSE(button->Interactable());
    TapWidget();
    EXPECT_EQ(log, Log{});
    // The tap started no press animation either.
    EXPECT_EQ(widget->GetTransform()->LocalScale(), glm::vec3(1.f));

    interactable.SetValue(true);
    TapWidget();
    EXPECT_EQ(log, (Log{"sound ButtonClick", "action"}));

    log.clear();
    // The observed value is still true here; the direct call wins over it.
    item->SetInteractable(false);
    TapWidget();
    EXPECT_EQ(log, Log{});

    // The subscription ends with the item.
    DestroyImmediate(item);
    interactable.SetValue(false);
    interactable.SetValue(true);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(UIItemTest, ThePressShrinksTheButtonAndItSpringsBackToRest) {
    item->Clickable([this] { log.push_back("action"); });
    Transform* t = widget->GetTransform();
    const glm::vec2 centre = testing_support::TestInput::CenterOf(widget);
    input.Press(centre);
    engine.RunFor(0.2);
    ExpectScale(t, ButtonAnimator::kPressedScale);

    input.Release(centre);
    // On the way back it overshoots the rest scale a little before settling.
    float largest = 0.f;
    // The overshoot lasts only a few frames, so the scale is sampled after each one instead of
    // once at the end.
    for (int i = 0; i < 30; ++i) {
        engine.RunFrames(1);
        largest = std::max(largest, t->LocalScale().x);
    }
    EXPECT_GT(largest, 1.f);
    ExpectScale(t, 1.f);
    EXPECT_EQ(log, (Log{"sound ButtonClick", "action"}));
}

TEST_F(UIItemTest, AButtonDisabledOrHiddenWhilePressedReturnsToRest) {
    item->Clickable([this] { log.push_back("action"); });
    Transform* t = widget->GetTransform();
    // A rest scale other than 1 shows that the animation works relative to the scale it found:
    // pressed is 2 times kPressedScale, and rest is 2 again.
    t->SetLocalScale(glm::vec3(2.f));
    const glm::vec2 centre = testing_support::TestInput::CenterOf(widget);

    input.Press(centre);
    engine.RunFor(0.2);
    ExpectScale(t, 2.f * ButtonAnimator::kPressedScale);
    item->SetInteractable(false);
    engine.RunFor(0.5);
    ExpectScale(t, 2.f);
    // Letting go after the item was disabled must not count as a click, as the empty log at the
    // end confirms.
    input.Release(centre);

    item->SetInteractable(true);
    input.Press(centre);
    engine.RunFor(0.2);
    widget->SetActive(false);
    // No frame has run since the hiding, so the scale must return at once and not through an
    // animation.
    ExpectScale(t, 2.f);
    widget->SetActive(true);
    engine.RunFor(0.5);
    ExpectScale(t, 2.f);
    EXPECT_EQ(log, Log{});
}

// A view builds its buttons while it is hidden; shown later, each has its own colour and answers.
TEST_F(UIItemTest, AnItemMadeClickableInAHiddenViewKeepsItsOwnColour) {
    struct Case {
        const char* name;
        bool inactive;     // the item's object is inactive as well
        bool sceneButton;  // the scene gave it a tinting button that has been shown disabled
    };
    const Color pink = Color::FromHex(0xFF9EBB);
    for (const Case& c : {Case{"hidden group", false, false}, Case{"inactive object", true, false},
                          Case{"scene-built button", false, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* view = Box(canvas, std::string("View ") + c.name, {0, 0, 540, 960});
        auto* group = view->AddComponent<CanvasGroup>();
        group->SetAlpha(0.f);
        group->SetInteractable(false);
        Image* image = Panel(view, "Button", {300, 300, 200, 100});
        image->SetColor(pink);
        GameObject* go = image->GetGameObject();
        if (c.sceneButton) {
            go->AddComponent<Button>();
            // One frame under the group that is not interactable lets the scene's button take on
            // its disabled look before Clickable is called.
            engine.RunFrames(1);
        }
        if (c.inactive) go->SetActive(false);
        auto* button = go->AddComponent<UIItem>();
        int clicks = 0;
        button->Clickable([&clicks] { ++clicks; });
        engine.RunFrames(2);
        // Changes nothing in the two cases where the object was active all along.
        go->SetActive(true);
        group->SetAlpha(1.f);
        group->SetInteractable(true);
        engine.RunFrames(2);
        EXPECT_EQ(image->GetColor(), pink);
        input.Tap(testing_support::TestInput::CenterOf(go));
        engine.RunFor(0.5);
        EXPECT_EQ(clicks, 1);
        // Checked again after the tap, because the press must not leave a tint behind.
        EXPECT_EQ(image->GetColor(), pink);
        // Each case puts its button at the same spot, so this view has to go before the next case
        // taps there.
        DestroyImmediate(view);
    }
}

}  // namespace
