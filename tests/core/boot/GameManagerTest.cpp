/*
 * Exercises the game manager's back-key chain, its ordered start-up steps, the cheat and logging
 * switches, and a start that waits for the save key. The fixture clears the stored preferences and
 * fetches the manager, then the tests register handlers or steps and trigger them directly or
 * through the test engine. Recorded ids and names show the order in which things ran. A separate
 * test at the end covers parsing and comparing version numbers.
 */
#include <gtest/gtest.h>

#include "core/Logger.h"
#include "core/boot/AppVersion.h"
#include "core/boot/GameManager.h"
#include "core/boot/UserPermissionManager.h"
#include "core/data/SaveNLoadManager.h"
#include "platform/device/PlayerPrefs.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are cleared before the manager is fetched, so a switch saved by an earlier
        // test cannot reach this one.
        PlayerPrefs::DeleteAll();
        gm = GameManager::Instance();
    }
    TestEngine engine;
    GameManager* gm = nullptr;
};

// A back handler that notes its id and reports whether it consumed the key. It is registered as
// object pointer plus member function, and the same pair is what removes it again. The vector is
// borrowed and must outlive the runs.
struct Handler {
    std::vector<int>* calls;
    int id;
    bool consume;
    bool Run() {
        calls->push_back(id);
        return consume;
    }
};

TEST_F(GameManagerTest, BackChainInsertsByPriority) {
    std::vector<int> calls;
    // No handler consumes the key, so the run reaches the end of the chain and the recorded ids
    // show its full order.
    Handler main{&calls, 0, false}, deco{&calls, 1, false}, nav{&calls, 2, false};
    gm->AddBackFunction({&main, &Handler::Run}, 0);
    gm->AddBackFunction({&deco, &Handler::Run}, 1);
    gm->AddBackFunction({&nav, &Handler::Run}, 2);
    GameManager::RunBackActions();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));

    // Priority 2 into a chain of one appends at index 1; priority 0 goes first.
    GameManager::BackActions().clear();
    calls.clear();
    gm->AddBackFunction({&main, &Handler::Run}, 0);
    gm->AddBackFunction({&nav, &Handler::Run}, 2);
    // The chain holds main, then nav. Deco goes in at 0, ahead of main although main was added
    // with 0 as well, so the ids come out as 1, 0, 2.
    gm->AddBackFunction({&deco, &Handler::Run}, 0);
    GameManager::RunBackActions();
    EXPECT_EQ(calls, (std::vector<int>{1, 0, 2}));
}

TEST_F(GameManagerTest, BackKeyStopsAtTheFirstHandlerThatConsumesIt) {
    std::vector<int> calls;
    // Both b and c consume. While b is registered c is never reached; once b is gone the key
    // passes a and stops at c, giving 0, 2.
    Handler a{&calls, 0, false}, b{&calls, 1, true}, c{&calls, 2, true};
    gm->AddBackFunction({&a, &Handler::Run}, 0);
    gm->AddBackFunction({&b, &Handler::Run}, 1);
    gm->AddBackFunction({&c, &Handler::Run}, 2);
    engine.PressBackKey();
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    gm->RemoveBackFunction({&b, &Handler::Run});
    gm->RemoveBackFunction({&b, &Handler::Run});  // not registered any more: no change
    calls.clear();
    engine.PressBackKey();
    EXPECT_EQ(calls, (std::vector<int>{0, 2}));
}

TEST_F(GameManagerTest, BackKeyWithAnEmptyChainDoesNothing) {
    EXPECT_NO_THROW(engine.PressBackKey());
}

TEST_F(GameManagerTest, InitializeRunsTheManagersInOrderOnce) {
    std::vector<std::string> order;
    // This is the same list Initialize reads, so steps added through the reference take part in
    // the run.
    auto& managers = GameManager::InitializeSteps();
    // Added out of order, as the layers' Register() calls may come.
    managers.Add(60, "Tutorial", [&] { order.push_back("Tutorial"); });
    managers.Add(10, "UI", [&] { order.push_back("UI"); });
    managers.Add(30, "Care", [&] { order.push_back("Care"); });
    managers.Add(20, "Character", [&] { order.push_back("Character"); });
    managers.Add(50, "Visual", [&] { order.push_back("Visual"); });
    managers.Add(40, "DailyReset", [&] { order.push_back("DailyReset"); });
    GameManager::Initialize();
    // The second call must not run the steps again; otherwise the list below would hold twelve
    // names instead of six.
    GameManager::Initialize();
    EXPECT_TRUE(GameManager::IsInitialized);
    EXPECT_EQ(order,
              (std::vector<std::string>{"UI", "Character", "Care", "DailyReset", "Visual", "Tutorial"}));
}

TEST_F(GameManagerTest, FailingManagerLeavesInitializedUnset) {
    bool visualStarted = false;
    GameManager::InitializeSteps().Add(10, "UI", [] {});
    // The exception leaves Initialize at key 20, so the step at 50 never starts. The flag must
    // stay false, because a half-started game must not count as initialised.
    GameManager::InitializeSteps().Add(20, "Character", [] { throw std::runtime_error("no pet"); });
    GameManager::InitializeSteps().Add(50, "Visual", [&] { visualStarted = true; });
    EXPECT_THROW(GameManager::Initialize(), std::runtime_error);
    EXPECT_FALSE(GameManager::IsInitialized);
    EXPECT_FALSE(visualStarted);
}

// A manager added from outside the core, between two others, starts in its place; its key cannot be
// taken twice.
TEST_F(GameManagerTest, AManagerAddedBetweenTwoStartsInItsPlace) {
    std::vector<std::string> order;
    auto& managers = GameManager::InitializeSteps();
    managers.Add(10, "UI", [&] { order.push_back("UI"); });
    managers.Add(20, "Character", [&] { order.push_back("Character"); });
    // The gap between 10 and 20 leaves room for 15. Adding it last shows that the key, not the
    // order of the calls, decides the place.
    managers.Add(15, "Added", [&] { order.push_back("Added"); });
    try {
        managers.Add(15, "Twice", [] {});
        ADD_FAILURE() << "a second manager at one key was accepted";
    } catch (const std::logic_error& e) {
        // The message must name the step that already holds the key, so whoever adds the clashing
        // one can tell what it collides with.
        EXPECT_NE(std::string(e.what()).find("Added"), std::string::npos) << e.what();
    }
    GameManager::Initialize();
    EXPECT_EQ(order, (std::vector<std::string>{"UI", "Added", "Character"}));
    EXPECT_TRUE(managers.Remove(15));
    EXPECT_EQ(managers.Names(), (std::vector<std::string>{"UI", "Character"}));
}

TEST_F(GameManagerTest, CheatToggleNeedsAGradeAboveUser) {
    auto* perm = UserPermission::UserPermissionManager::Instance();
    perm->SetPermissionGrade(UserPermission::PermissionGrade::User);
    // With the User grade the call must change neither the live value nor the preferences, so not
    // even a key holding 0 may appear.
    gm->ToggleCheat();
    EXPECT_FALSE(gm->IsCheat().Value());
    EXPECT_FALSE(PlayerPrefs::HasKey("ToggleCheat"));
    perm->SetPermissionGrade(UserPermission::PermissionGrade::Tester);
    gm->ToggleCheat();
    EXPECT_TRUE(gm->IsCheat().Value());
    EXPECT_EQ(PlayerPrefs::GetInt("ToggleCheat"), 1);
    EXPECT_TRUE(GameManager::ToggleCheatSavedValue());
}

TEST_F(GameManagerTest, LoggingFollowsTheSwitchesAndTheTesterGrade) {
    engine.RunFrames(1);  // Start applies the switches: both off
    EXPECT_FALSE(CustomLogger::Logger::EnableLogs);
    UserPermission::UserPermissionManager::Instance()->SetPermissionGrade(
        UserPermission::PermissionGrade::User);
    EXPECT_FALSE(CustomLogger::Logger::EnableLogs);
    UserPermission::UserPermissionManager::Instance()->SetPermissionGrade(
        UserPermission::PermissionGrade::Tester);
    EXPECT_TRUE(CustomLogger::Logger::EnableLogs);
    UserPermission::UserPermissionManager::Instance()->SetPermissionGrade(
        UserPermission::PermissionGrade::User);
    EXPECT_TRUE(CustomLogger::Logger::EnableLogs);  // nothing switches it off again
    // The switch is shared by the whole process, so it is left on for later tests even if an
    // expectation above failed.
    CustomLogger::Logger::EnableLogs = true;
}

// The options record needs the save key; while a worker derives it the frames go on, and the start
// completes (options loaded, switches applied) once it is there.
TEST_F(GameManagerTest, StartWaitsForTheSaveKeyOverFramesNotInsideOne) {
    ::setenv(SaveNLoadManager::PasswordVariable, "Start8Waits3Key", 1);
    // Start runs in this frame and returns while the key is still being derived, so the manager is
    // not started yet.
    engine.RunFrames(1);
    EXPECT_FALSE(gm->IsStarted());
    // The frame limit is huge because the worker's real running time, not a number of frames,
    // decides when the key is ready.
    EXPECT_TRUE(engine.RunUntil([this] { return gm->IsStarted(); }, 100000000));
    EXPECT_TRUE(SaveNLoadManager::IsKeyReady());
    ::unsetenv(SaveNLoadManager::PasswordVariable);
}

TEST(AppVersionTest, ParsesTwoToFourNumbersAndComparesMissingPartsLower) {
    struct Case {
        const char* text;
        bool valid;
    };
    for (auto c : {Case{"1.2", true}, Case{"1.2.3.4", true}, Case{"1", false}, Case{"1.2.3.4.5", false},
                   Case{"1.x", false}, Case{"", false}, Case{"1..2", false}, Case{"-1.2", false}})
        EXPECT_EQ(AppVersion::Parse(c.text).has_value(), c.valid) << c.text;
    // A part that is absent ranks below one that is 0, so 1.2 comes before 1.2.0.
    EXPECT_LT(*AppVersion::Parse("1.2"), *AppVersion::Parse("1.2.0"));
    // Parts compare as numbers: 9 is less than 10, although as text "9" would sort after "10".
    EXPECT_LT(*AppVersion::Parse("1.9.9"), *AppVersion::Parse("1.10"));
    EXPECT_EQ(*AppVersion::Parse("2.0.1"), *AppVersion::Parse("2.0.1"));
}

}  // namespace
