/*
 * Boots the real title scene on a platform told to fail its setup step a given number of times,
 * and checks how the player gets past the retry question. Each "network" entry passed to
 * StartTitle makes one attempt fail; once they are used up, the next attempt signs the player in.
 * Progress is read from the question popup and from the player id, which is -1 until the sign-in
 * and positive after it. The fixture keeps the platform database and the save path in a temporary
 * directory and puts the global settings back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/Register.h"
#include "core/localization/Extend.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/sdk/ZyvoPlatform.h"
#include "services/Register.h"
#include "services/ZyvoManager.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"

using engine::sdk::ZyvoPlatform;
using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

// The title scene running its boot steps with the real popups, on a platform that has no network
// for the first attempt.
class NetworkPopupTest : public ::testing::Test {
protected:
    // The directory is declared first because the database path is built from it; it is therefore
    // also destroyed last, after the engine. The old settings and data path are copied here,
    // before anything replaces them.
    NetworkPopupTest()
        : env_(ZyvoPlatform::DatabaseEnv, (dir.Path() / "platform.sqlite").string()),
          savedSettings_(engine::Settings::All()),
          savedDataPath_(engine::Application::PersistentDataPath()),
          engine(std::make_unique<engine::HeadlessRenderer>(540, 960)),
          input(engine) {
        engine::Application::SetPersistentDataPath((dir.Path() / "this-device").string());
        engine.BeforeEachFrame([] { ZyvoPlatform::DrainAll(); });
    }
    ~NetworkPopupTest() override {
        engine::Settings::SetForTests(savedSettings_);
        engine::Application::SetPersistentDataPath(savedDataPath_);
    }
    // The faults have to be in the settings, and the three modules registered, before the scene is
    // loaded, because loading it starts the boot steps that use them.
    void StartTitle(nlohmann::json setupFaults) {
        engine::Settings::SetForTests({{"platform", {{"faults", {{"setup", std::move(setupFaults)}}}}}});
        core::Register();
        ui::Register();
        services::Register();
        engine::SceneManager::LoadScene("Title");
    }
    // Null while there is no popup manager or it has no question yet. The tests use the result
    // directly only after QuestionShown was true.
    PopupYesNo* Question() {
        auto* manager = PopupManager::Instance();
        return manager ? manager->YesNoInstance() : nullptr;
    }
    bool QuestionShown() { return Question() && Question()->IsShown(); }

    TempDir dir;
    ScopedEnv env_;
    nlohmann::json savedSettings_;
    std::string savedDataPath_;
    testing_support::TestEngine engine;
    testing_support::TestInput input;
};

TEST_F(NetworkPopupTest, NoNetworkAtStartShowsTheRetryQuestionOverTheTitleAndRetryGoesOn) {
    StartTitle({"network", "network"});
    ASSERT_TRUE(engine.RunUntil([&] { return QuestionShown(); }, 120))
        << "the popup shows in the title scene";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Title");
    EXPECT_EQ(Question()->MessageText->GetText(), Localization::Extend::ToLocalize("please_check_internet"));
    EXPECT_EQ(Question()->YesText->GetText(), Localization::Extend::ToLocalize("retry"));
    // Without a No button the player can only retry.
    EXPECT_FALSE(Question()->NoButton->GetGameObject()->ActiveSelf());
    // The player waits: nothing is tried behind the question.
    engine.RunFor(3);
    EXPECT_TRUE(QuestionShown());
    EXPECT_EQ(ZyvoManager::Instance()->GetPlayerID(), -1);

    // Retry meets the second failure: the question comes back, once.
    engine.RunFor(0.4);
    input.Tap(testing_support::TestInput::CenterOf(Question()->YesButton->GetGameObject()));
    ASSERT_TRUE(engine.RunUntil([&] { return QuestionShown(); }, 120));
    // The second question must not be stacked on top of the first one.
    EXPECT_EQ(PopupManager::Instance()->PopupStackCount(), 1);

    // The network is back: retry signs the player in and the start goes on.
    engine.RunFor(0.4);
    input.Tap(testing_support::TestInput::CenterOf(Question()->YesButton->GetGameObject()));
    ASSERT_TRUE(engine.RunUntil([&] { return ZyvoManager::Instance()->GetPlayerID() > 0; }, 120));
    EXPECT_FALSE(QuestionShown());
}

TEST_F(NetworkPopupTest, ClosingTheQuestionWithItsCloseButtonAlsoRetries) {
    // One entry, so the attempt started by the close button already succeeds.
    StartTitle({"network"});
    ASSERT_TRUE(engine.RunUntil([&] { return QuestionShown(); }, 120));
    engine.RunFor(0.4);
    input.Tap(testing_support::TestInput::CenterOf(Question()->CloseButton->GetGameObject()));
    // A positive id proves that closing ran the sign-in again and did not merely hide the
    // question.
    ASSERT_TRUE(engine.RunUntil([&] { return ZyvoManager::Instance()->GetPlayerID() > 0; }, 120));
    EXPECT_FALSE(QuestionShown());
}

}  // namespace
