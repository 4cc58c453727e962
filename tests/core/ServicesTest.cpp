/*
 * Checks the registry that maps a service interface to the object currently serving it, and the
 * Null objects that answer when nothing is registered. Get returns a reference in both cases, so
 * callers need no null check and an absent service shows up as harmless answers plus a warning.
 * The tests first follow registration, replacement and removal by comparing addresses, then call
 * the Null objects and read the captured log.
 */
#include "core/Services.h"

#include <gtest/gtest.h>

#include "core/services/ICheatToggle.h"
#include "core/services/ICloudStore.h"
#include "core/services/IMainUi.h"
#include "core/services/IPopupOpeners.h"
#include "core/services/IRewards.h"
#include "core/services/IRoomDecorator.h"
#include "platform/engine/Debug.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Answers true, the opposite of what the Null decorator answers.
struct Decorating : core::IRoomDecorator {
    bool IsDecorateMode() override { return true; }
};

class ServicesTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
};

TEST_F(ServicesTest, GetAnswersTheRegisteredServiceOrTheNullOne) {
    auto& services = core::Services::Get<core::IRoomDecorator>();
    EXPECT_EQ(&services, &core::IRoomDecorator::Null());
    EXPECT_FALSE(core::Services::IsRegistered<core::IRoomDecorator>());

    // Register takes a pointer and Get hands back that same address, so these locals must be
    // unregistered before the test returns.
    Decorating first, second;
    core::Services::Register<core::IRoomDecorator>(&first);
    EXPECT_EQ(&core::Services::Get<core::IRoomDecorator>(), &first);
    core::Services::Register<core::IRoomDecorator>(&second);  // replaces
    EXPECT_EQ(&core::Services::Get<core::IRoomDecorator>(), &second);
    core::Services::Unregister<core::IRoomDecorator>(&first);  // not the registered one: no change
    EXPECT_EQ(&core::Services::Get<core::IRoomDecorator>(), &second);
    core::Services::Unregister<core::IRoomDecorator>(&second);
    EXPECT_EQ(&core::Services::Get<core::IRoomDecorator>(), &core::IRoomDecorator::Null());
    core::Services::Register<core::IRoomDecorator>(&first);
    // Without an argument, Unregister drops the registered service whatever it is; with one, it
    // acts only on a match.
    core::Services::Unregister<core::IRoomDecorator>();
    EXPECT_FALSE(core::Services::IsRegistered<core::IRoomDecorator>());
}

// Every Null object answers "off / none / not available", never throws, and says so once per operation.
TEST_F(ServicesTest, NullServicesAnswerOffAndLogOnce) {
    // The capture has to exist before the first call, because a warning that is given once cannot
    // be caught later.
    ScopedLogCapture log;
    EXPECT_FALSE(core::Services::Get<core::IRoomDecorator>().IsDecorateMode());
    EXPECT_FALSE(core::Services::Get<core::IRoomDecorator>().IsDecorateMode());
    auto& ui = core::Services::Get<core::IMainUi>();
    EXPECT_EQ(ui.MainCamera(), nullptr);
    EXPECT_FALSE(ui.IsEvolutionViewOpened());
    EXPECT_NO_THROW(ui.SetUIVisibility(false));
    EXPECT_NO_THROW(ui.PlayMoneyEffectInCanvas({0, 0}, 10, nullptr, Data::MoneyType::Coin));
    EXPECT_TRUE(ui.LoadingCloudIn().IsDone());
    EXPECT_TRUE(ui.LoadingCloudOut().IsDone());
    bool yes = false;
    // The dialog never opens, so the "yes" callback must not run; running it would confirm a
    // question the player never saw.
    core::Services::Get<core::IPopupOpeners>().ShowYesNo("game_exit", [&] { yes = true; });
    EXPECT_FALSE(yes);
    EXPECT_TRUE(core::Services::Get<core::IRewards>().CreateLevelRewards("coin_100").empty());

    auto& cloud = core::Services::Get<core::ICloudStore>();
    EXPECT_EQ(cloud.GetPlayerID(), -1);
    auto read = cloud.GetMyGameData("PlayerSaveData");
    // The Null store returns a task that is already finished, so the result can be read without
    // running a frame. These are ASSERTs because the lines after them dereference what they check.
    ASSERT_TRUE(read.IsDone());
    ASSERT_TRUE(read.Result().result.has_value());
    EXPECT_FALSE(read.Result().result->IsSuccess());
    EXPECT_EQ(read.Result().result->codeName, "NotAvailable");
    EXPECT_FALSE(read.Result().value.has_value());
    auto write = cloud.SetGameData({{"PlayerSaveData", "{}"}});
    ASSERT_TRUE(write.IsDone());
    EXPECT_FALSE(write.Result()->IsSuccess());

    // The twelve are one from the decorator, six from the main UI, one each from the popups and
    // the rewards, and three from the cloud store.
    EXPECT_EQ(log.Count(LogType::Warning), 12u);  // one per operation, the repeated read included once
    EXPECT_TRUE(log.Contains(LogType::Warning, "service not registered: IRoomDecorator::IsDecorateMode"));
}

// Until the developer tools register, the skin preview hears "off" and a cheat changes nothing.
TEST_F(ServicesTest, TheCheatToggleIsOffWithoutTheDeveloperTools) {
    ScopedLogCapture log;
    auto& cheats = core::Services::Get<core::ICheatToggle>();
    EXPECT_FALSE(cheats.IsOn());
    EXPECT_FALSE(cheats.IsOn());
    EXPECT_NO_THROW(cheats.AppearanceCheat(CharacterType::Reaper));
    EXPECT_TRUE(log.Contains(LogType::Warning, "service not registered: ICheatToggle::IsOn"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "service not registered: ICheatToggle::AppearanceCheat"));
}

}  // namespace
