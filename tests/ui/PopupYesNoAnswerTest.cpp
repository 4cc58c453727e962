/*
 * Checks that a coroutine waiting on the shared yes/no popup gets its answer however the popup is
 * closed. The fixture spawns a task that suspends in PopupYesNo::Ask and stores the result in an
 * optional, so an empty optional means the caller is still waiting. The tests then close the popup
 * by button, back key, code or a newer question and look at that optional, the yes callback's
 * count and the popup stack. Others ask while game time stands still, or compare where the two
 * buttons are drawn in different languages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Localize.h"
#include "core/boot/GameManager.h"
#include "core/data/OptionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/device/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/render/HeadlessRenderer.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

using namespace engine;
using Localization::Languages;

namespace {

// The shared question as a caller that waits for its answer sees it.
class PopupYesNoAnswerTest : public ::testing::Test {
public:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(std::make_unique<HeadlessRenderer>(540, 960));
        input = std::make_unique<testing_support::TestInput>(*engine);
        ui::Register();
        manager = PopupManager::Instance();
        GameManager::Instance();
        UIManager::Instance()->Init();  // the back key reaches the popups through the main UI
        engine->RunFrames(1);           // the game manager has read the options
        // Set after that frame and not before it, since the game manager's own reading of the
        // options could replace the language chosen here.
        auto& option = Data::StaticData::Option();
        option.language.emplace(Languages::English);
        option.SetLoaded();
    }
    void TearDown() override {
        // The time scale is static and the pause test sets it to 0; without this the following
        // tests would run with game time stopped.
        Time::SetTimeScale(1.f);
        input.reset();
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // Starts a caller that asks and keeps the answer when it comes.
    void AskAndWait(const std::string& question, int* yesRuns = nullptr) {
        // Emptied first, so a value seen later can only belong to this question. The tests ask
        // again through here only after the previous answer has arrived, because the task assigned
        // below takes the place of the old one.
        answer.reset();
        asking = Spawn([this, question, yesRuns]() -> Task<> {
            // The callback's runs are counted apart from the answer, so a test can tell a yes that
            // was answered from a yes that was also acted on. The int behind yesRuns has to live
            // until the question is closed.
            answer = co_await PopupYesNo::Ask(PopupYesNo::YesNoSetting(question, [yesRuns] {
                if (yesRuns) ++*yesRuns;
            }));
        });
    }
    PopupYesNo* YesNo() { return manager->YesNoInstance(); }

    std::unique_ptr<testing_support::TestEngine> engine;
    std::unique_ptr<testing_support::TestInput> input;
    PopupManager* manager = nullptr;
    // Keeps hold of the waiting coroutine while the popup is open.
    Task<> asking;
    std::optional<bool> answer;
};

TEST_F(PopupYesNoAnswerTest, EveryWayOfClosingAnswersOnceAndOnlyYesAnswersYes) {
    struct Case {
        const char* how;
        // Each step gets the fixture as a reference to the base class. C++ does not let a test
        // body reach protected members that way, which is why the fixture's members are public.
        std::function<void(PopupYesNoAnswerTest&)> close;
        bool expected;
    };
    const Case cases[] = {
        {"yes", [](PopupYesNoAnswerTest& t) { t.YesNo()->YesButton->Press(); }, true},
        {"no", [](PopupYesNoAnswerTest& t) { t.YesNo()->NoButton->Press(); }, false},
        {"close button", [](PopupYesNoAnswerTest& t) { t.YesNo()->CloseButton->Press(); }, false},
        {"dim", [](PopupYesNoAnswerTest& t) { t.YesNo()->dimButton->Press(); }, false},
        {"back key", [](PopupYesNoAnswerTest& t) { t.engine->PressBackKey(); }, false},
        {"closed by code", [](PopupYesNoAnswerTest& t) { t.manager->HideYesNo(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int yesRuns = 0;
        AskAndWait("Leave?", &yesRuns);
        // Lets the popup come up before the test checks that it is shown and unanswered.
        engine->RunFrames(2);
        ASSERT_TRUE(YesNo()->IsShown());
        EXPECT_FALSE(answer.has_value()) << "nothing is answered before the player acts";
        c.close(*this);
        // Gives a step that is not finished on the spot, such as the back key, a frame to take
        // effect.
        engine->RunFrames(1);
        ASSERT_TRUE(answer.has_value()) << "the caller is not left waiting";
        EXPECT_EQ(*answer, c.expected);
        // Only the "yes" case expects an answer of true and one run of the callback; the five
        // others expect false and no run.
        EXPECT_EQ(yesRuns, c.expected ? 1 : 0);
        EXPECT_FALSE(YesNo()->IsShown());
        // A later opening of the popup for somebody else does not answer again.
        manager->ShowYesNo(PopupYesNo::YesNoSetting("other", [] {}));
        // Pressing yes is the telling choice: after a "no" case, a waiter still attached to the
        // popup would turn the stored false into true. It also closes the popup, so the next case
        // starts from a hidden one.
        YesNo()->YesButton->Press();
        EXPECT_EQ(*answer, c.expected);
    }
}

TEST_F(PopupYesNoAnswerTest, ANewQuestionReplacingAnOpenOneAnswersTheOldOneNo) {
    AskAndWait("first");
    std::optional<bool> second;
    auto secondAsker = Spawn(
        [&]() -> Task<> { second = co_await PopupYesNo::Ask(PopupYesNo::YesNoSetting("second", [] {})); });
    // No frame is run since the second question was asked, so the first caller must get its "no"
    // during that very call.
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_EQ(YesNo()->MessageText->GetText(), "second");
    // The second question takes over the popup already on the stack instead of adding another
    // entry.
    EXPECT_EQ(manager->PopupStackCount(), 1);
    YesNo()->YesButton->Press();
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(*second);
}

TEST_F(PopupYesNoAnswerTest, AQuestionAskedWhileTheGameIsPausedAppearsAndAnswersToATap) {
    // With a scale of 0, anything bound to game time stands still. An opening animation tied to it
    // would leave the panel short of full size and fail the check below.
    Time::SetTimeScale(0.f);
    AskAndWait("Quit the game?");
    engine->RunFor(0.5);  // the 0.3 s scale-in runs on real time
    auto* panel = YesNo()->GetGameObject()->Find("Panel");
    EXPECT_NEAR(panel->GetTransform()->LocalScale().x, 1.f, 1e-4f);
    // A real tap, through the event system, on the no button where it is drawn.
    input->Tap(testing_support::TestInput::CenterOf(YesNo()->NoButton->GetGameObject()));
    engine->RunFor(0.5);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(YesNo()->IsShown());
    // And again with yes.
    AskAndWait("Quit the game?");
    engine->RunFor(0.5);
    input->Tap(testing_support::TestInput::CenterOf(YesNo()->YesButton->GetGameObject()));
    // Two frames are enough here because only the answer is checked, not the hiding of the popup.
    engine->RunFrames(2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
}

TEST_F(PopupYesNoAnswerTest, ArabicPutsYesOnTheLeftAndOtherLanguagesOnTheRight) {
    auto* localize = Localization::Localize::Instance();
    struct Case {
        Languages language;
        bool yesLeft;
    };
    // Arabic comes twice with another language between, so the order must be worked out from the
    // language each time. Code that merely swapped the buttons on meeting Arabic would put them
    // wrong on the second visit.
    for (const Case& c : {Case{Languages::English, false}, Case{Languages::Arabic, true},
                          Case{Languages::Japanese, false}, Case{Languages::Arabic, true}}) {
        SCOPED_TRACE(Localization::LanguageName(c.language));
        localize->SetCurrentLanguage(c.language);
        manager->ShowYesNo(PopupYesNo::YesNoSetting("?", [] {}));
        // A frame is run so that the positions read below are those of the finished layout.
        engine->RunFrames(1);
        const float yesX = testing_support::TestInput::CenterOf(YesNo()->YesButton->GetGameObject()).x;
        const float noX = testing_support::TestInput::CenterOf(YesNo()->NoButton->GetGameObject()).x;
        EXPECT_EQ(yesX < noX, c.yesLeft) << "yes at " << yesX << ", no at " << noX;
        manager->HideYesNo();
    }
    // A language change while the question is open turns the buttons at once.
    localize->SetCurrentLanguage(Languages::English);
    manager->ShowYesNo(PopupYesNo::YesNoSetting("?", [] {}));
    // The reverse order of the loop above, where the language was set before the popup was shown:
    // here an open popup has to react to the change itself.
    localize->SetCurrentLanguage(Languages::Arabic);
    engine->RunFrames(1);
    EXPECT_LT(testing_support::TestInput::CenterOf(YesNo()->YesButton->GetGameObject()).x,
              testing_support::TestInput::CenterOf(YesNo()->NoButton->GetGameObject()).x);
}

}  // namespace
