/*
 * Checks that interface sounds play at the right moment relative to a widget's own action, and as
 * often as they should. Each test builds a widget, puts the sound component next to its Button or
 * Toggle, drives the widget and compares the log with an expected list. Because sounds and
 * listener actions share that one log, a single comparison covers both order and count.
 */
#include "core/audio/ButtonSound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/ToggleSound.h"
#include "core/audio/UIAudioType.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "support/TestEngine.h"
#include "support/UISoundLog.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Interface sounds play for real and are woven into the same log as the widgets' actions, so the
// order of sound and action shows.
class ClickSoundTest : public ::testing::Test {
protected:
    static GameObject* Widget(const std::string& name) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<RectTransform>();
        return g;
    }

    testing_support::TestEngine engine;
    testing_support::SoundAndActionLog log;
};

TEST_F(ClickSoundTest, TheClickSoundPlaysBeforeTheButtonsAction) {
    GameObject* g = Widget("OkButton");
    auto* button = g->AddComponent<Button>();
    g->AddComponent<ButtonSound>();
    button->onClick().AddListener([this] { log.push_back("action"); });
    button->Press();
    // Not looped and at normal speed whatever the time scale.
    EXPECT_EQ(log, (Log{"sound ButtonClick", "action"}));
}

TEST_F(ClickSoundTest, ACopiedButtonSoundsOnceAndARemovedSoundIsSilent) {
    GameObject* g = Widget("OkButton");
    g->AddComponent<Button>();
    auto* sound = g->AddComponent<ButtonSound>();
    // The source already carries its sound when it is copied, so a copy that hooked up twice would
    // log two entries here.
    GameObject* copy = Instantiate(g);
    copy->GetComponent<Button>()->Press();
    EXPECT_EQ(log, (Log{"sound ButtonClick"}));

    log.clear();
    // Only the sound component goes; the button stays and can still be pressed, so an empty log
    // shows that nothing was left attached to it.
    DestroyImmediate(sound);
    g->GetComponent<Button>()->Press();
    EXPECT_EQ(log, Log{});
}

TEST_F(ClickSoundTest, AToggleSoundsWhenSwitchedOnOrOnEveryChangeWhenAskedTo) {
    struct Case {
        bool playAnyCondition;
        Log expected;
    };
    for (const Case& c : {Case{false, {"off", "sound ButtonClick", "on"}},
                          Case{true, {"sound ButtonClick", "off", "sound ButtonClick", "on"}}}) {
        SCOPED_TRACE(c.playAnyCondition);
        log.clear();
        GameObject* g = Widget("SoundToggle");
        auto* toggle = g->AddComponent<Toggle>();
        // Starting switched on makes SetIsOn(false) a real change, so the two calls below give one
        // switch off and one switch on.
        toggle->SetIsOnWithoutNotify(true);
        g->AddComponent<ToggleSound>(c.playAnyCondition);
        toggle->onValueChanged().AddListener([this](bool on) { log.push_back(on ? "on" : "off"); });
        toggle->SetIsOn(false);
        toggle->SetIsOn(true);
        EXPECT_EQ(log, c.expected);
    }
}

}  // namespace
