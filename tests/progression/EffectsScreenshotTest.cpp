/*
 * Puts two lit badges and a hand-built card on the running home view, then writes one picture per
 * language. The fixture starts the game under a fake clock and loads the in-game scene before the
 * test body runs, because the body hangs its nodes under views that must already exist. Badge
 * builds the dot and ties it to the button, and the test then links the badges and lights them
 * through the game's own code. Two checks run along the way: a lit badge lights the one on its
 * parent, and the countdown prints the right time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScreenshotFixture.h"
#include "core/Localize.h"
#include "core/Register.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "pet/Register.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "progression/Register.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "ui/CountdownText.h"
#include "ui/EfRotate.h"
#include "ui/MainViews.h"
#include "ui/PopupLook.h"
#include "ui/RedDot.h"
#include "ui/Register.h"
#include "ui/UIManager.h"
#include "ui/YoyoScaleAnimation.h"

using namespace engine;
using namespace PopupLook;

namespace {

// Renders the home with badges on two top-bar buttons and a resting mini-game card (a spinning glow
// behind its box, the message and the countdown) into screenshots/ of the build folder, in English,
// Japanese and Arabic, for a person to look at.
class EffectsScreenshotTest : public screenshots::ScreenshotTest {
protected:
    EffectsScreenshotTest() : ScreenshotTest("effects") {}
    void SetUp() override {
        // The fake clock goes in before the game starts, so whatever reads the time during the
        // start already gets it.
        Clock::SetSource(clock);
        StartGame();
        UIManager::Instance()->Init();
        LoadIngame();
    }
    void TearDown() override {
        // The base class cleans up first, while the fake clock is still in place; the normal time
        // source comes back after that.
        ScreenshotTest::TearDown();
        Clock::ResetSource();
    }

    // A badge at the top-right of a round button, lit.
    static RedDots::RedDot* Badge(GameObject* button) {
        // The picture is a child of the button, while the RedDot component sits on the button
        // itself and merely points to that child.
        GameObject* dot = Node("RedDot", button);
        Centre(dot->GetComponent<RectTransform>(), {44, 44}, {60, 60});
        auto* image = dot->AddComponent<Image>();
        image->SetSprite(SpriteRegistry::Get("icon_red_dot"));
        // Without this the dot would take taps meant for the button beneath it.
        image->SetRaycastTarget(false);
        auto* badge = button->AddComponent<RedDots::RedDot>();
        badge->redDotImage.Reset(dot);
        return badge;
    }

    // GoogleTest builds a new fixture for each parameter, so the run of one language doesn't
    // inherit the clock of another.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_P(EffectsScreenshotTest, BadgesAndARestingGameCardOverTheHome) {
    auto* mainUi = FindObjectOfType<MainUiRoot>();
    ASSERT_NE(mainUi, nullptr);
    auto* top = UIManager::Instance()->TopViewInstance.Get();
    ASSERT_NE(top, nullptr);
    RedDots::RedDot* mission = Badge(top->DailyMission->GetGameObject());
    Badge(top->CharCollection->GetGameObject());
    // A third RedDot, without a picture, on the parent of the mission button. It stands for the
    // whole group.
    auto* group = top->DailyMission->GetGameObject()->Parent()->AddComponent<RedDots::RedDot>();
    // Runs once the three components are in place. Only the mission badge is then switched on by
    // hand; the group's is expected to follow it.
    UIManager::InitializeRedDots(mainUi->GetGameObject());
    mission->SetRedDotState(true);
    EXPECT_TRUE(group->IsRedDotActive());

    // The card, over the upper half of the room.
    GameObject* card = Node("RestingGameCard", mainUi->GetGameObject());
    Centre(card->GetComponent<RectTransform>(), {40, 330}, {760, 400});
    Box(card, {760, 400}, 48, Color::White().WithAlpha(0.96f), Darker(kOrange, 0.1f), 5, true)
        ->SetRaycastTarget(false);

    GameObject* glowGo = Node("Glow", card);
    // The object stays inactive while its parts are added, so EfRotate first becomes active with
    // maxScale already at 2. The box below is built in the same way.
    glowGo->SetActive(false);
    // Same centre and size as the box, but made before it, so the glow lies behind.
    Centre(glowGo->GetComponent<RectTransform>(), {-240, 10}, {150, 150});
    glowGo->AddComponent<Image>()->SetSprite(SpriteRegistry::Get("effect_glow"));
    auto* glow = glowGo->AddComponent<EfRotate>();
    glow->maxScale = 2.f;
    glowGo->SetActive(true);
    GameObject* boxGo = Node("Box", card);
    boxGo->SetActive(false);
    Centre(boxGo->GetComponent<RectTransform>(), {-240, 10}, {150, 150});
    auto* box = boxGo->AddComponent<Image>();
    box->SetSprite(SpriteRegistry::Get("boxblue"));
    box->SetPreserveAspect(true);
    boxGo->AddComponent<YoyoScaleAnimation>();
    boxGo->SetActive(true);

    GameObject* message = Node("Message", card);
    Centre(message->GetComponent<RectTransform>(), {110, 60}, {460, 200});
    Label(message, "Text", Localization::Extend::ToLocalize("please_wait_game"), 40, kBrown);

    GameObject* timer = Node("Timer", card);
    Centre(timer->GetComponent<RectTransform>(), {110, -110}, {300, 90});
    Pill(timer, {300, 90}, kOrange, Darker(kOrange), true)->SetRaycastTarget(false);
    Text* timerText = Label(timer, "Time", "", 48, Color::White(), true);
    auto* countdown = timer->AddComponent<CountdownText>();
    // The label starts out empty and is tied to the countdown before Initialize, which gives the
    // countdown something to write to.
    countdown->text.Reset(timerText);
    // 3700 seconds are 3600 + 60 + 40, thus 1:01:40, and the label must still read so after the
    // half second run below.
    countdown->Initialize(TimeSpan::FromSeconds(3700));

    engine->RunFor(0.5);
    EXPECT_EQ(timerText->GetText(), "1:01:40");
    testing_support::WriteScreenshot(*engine, std::string("effects_") + Suffix());
}

INSTANTIATE_TEST_SUITE_P(Languages, EffectsScreenshotTest, screenshots::AllLanguages());

}  // namespace
