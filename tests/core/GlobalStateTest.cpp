// Every piece of process-wide state the core and the platform own goes back to its start value when
// the test harness resets, because each registers its own reset where it is defined.
#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EvolutionViewState.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/FrameSettle.h"
#include "core/boot/GameManager.h"
#include "core/boot/NetworkHandler.h"
#include "core/boot/SceneController.h"
#include "core/boot/ServerAddress.h"
#include "core/data/SaveNLoadManager.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "core/rooms/DecorateState.h"
#include "core/services/IRoomDecorator.h"
#include "platform/device/Settings.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StaticState.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/SdkDialogs.h"
#include "support/FakeHttpClient.h"

namespace {

// Only whether this service is registered matters to the test; its answer is not read.
struct Decorating : core::IRoomDecorator {
    bool IsDecorateMode() override { return true; }
};

// These handlers do nothing because the cases only count subscriptions or look for an empty list;
// they just have to fit the signatures of the events and of the back actions.
void OnScene(SceneName) {}
void OnLoading(bool) {}
bool Back() {
    return false;
}

// One piece of state: its registered name, a change away from its start value, and whether it is at
// its start value.
struct Case {
    // Must equal the name the state's owner registers with, since the test looks this exact string
    // up in the registry.
    const char* name;
    // Has to move the state far enough for atStart to turn false, otherwise the test stops at that
    // case.
    std::function<void()> change;
    std::function<bool()> atStart;
};

std::vector<Case> Cases() {
    // Both objects are static so that they outlive the returned vector: the lambdas use them
    // without a capture, and the service registry is handed a plain pointer.
    static Decorating decorating;
    static auto http = std::make_shared<testing_support::FakeHttpClient>();
    return {
        {"core::Services", [] { core::Services::Register<core::IRoomDecorator>(&decorating); },
         [] { return !core::Services::IsRegistered<core::IRoomDecorator>(); }},
        {"Load::BootSteps", [] { Load::BootSteps().Add(10, "step", [] { return nullptr; }); },
         [] { return Load::BootSteps().Entries().empty(); }},
        {"core::FrameSettles",
         [] { core::FrameSettles().Add(10, "settle", [](const core::CountedFrame&) {}); },
         [] { return core::FrameSettles().Entries().empty(); }},
        {"GameManager::InitializeSteps", [] { GameManager::InitializeSteps().Add(10, "manager", [] {}); },
         [] { return GameManager::InitializeSteps().Entries().empty(); }},
        {"GameManager::IsInitialized", [] { GameManager::IsInitialized = true; },
         [] { return !GameManager::IsInitialized; }},
        {"GameManager::BackActions", [] { GameManager::BackActions().emplace_back(&Back); },
         [] { return GameManager::BackActions().empty(); }},
        {"SaveNLoadManager::IsBlockLocalSave", [] { SaveNLoadManager::IsBlockLocalSave = true; },
         [] { return !SaveNLoadManager::IsBlockLocalSave; }},
        {"SaveNLoadManager::IsInitialized", [] { SaveNLoadManager::IsInitialized = true; },
         [] { return !SaveNLoadManager::IsInitialized; }},
        {"CustomLogger::Logger::EnableLogs", [] { CustomLogger::Logger::EnableLogs = false; },
         [] { return CustomLogger::Logger::EnableLogs; }},
        {"SceneController::onSceneBeforeLoad", [] { SceneController::onSceneBeforeLoad += &OnScene; },
         [] { return SceneController::onSceneBeforeLoad.Count() == 0; }},
        {"SceneController::onLoadingStateChanged",
         [] { SceneController::onLoadingStateChanged += &OnLoading; },
         [] { return SceneController::onLoadingStateChanged.Count() == 0; }},
        {"SceneController::onSceneChanged", [] { SceneController::onSceneChanged += &OnScene; },
         [] { return SceneController::onSceneChanged.Count() == 0; }},
        {"engine::SceneManager", [] { engine::SceneManager::RegisterScene("Probe", [](engine::Scene&) {}); },
         [] { return !engine::SceneManager::HasScene("Probe"); }},
        {"Rooms::DecorateState",
         [] {
             // The start value is null, so even a default-made setting counts as a change.
             Rooms::DecorateState::DecorateMode().SetValue(
                 std::make_shared<const Rooms::DecorateModeSetting>());
         },
         [] { return Rooms::DecorateState::DecorateMode().Value() == nullptr; }},
        {"AvoidPoops::AvoidPoopsShow", [] { AvoidPoops::AvoidPoopsShow::IsShow().SetValue(true); },
         [] { return !AvoidPoops::AvoidPoopsShow::IsShow().Value(); }},
        {"EvolutionViewStatus",
         [] {
             // As with the decorate mode, the start value is a null pointer, and publishing any
             // status replaces it.
             EvolutionViewStatus::Publish({true, true});
         },
         [] { return EvolutionViewStatus::Current().Value() == nullptr; }},
        {"NetworkHandler",
         [] {
             // Two pieces of state share one registered name. The start check needs the queue
             // empty and the flag false, so a reset that restored only one of them would fail.
             NetworkHandler::requestQueue().push_back({});
             NetworkHandler::isAliveWorker = true;
         },
         [] { return NetworkHandler::requestQueue().empty() && !NetworkHandler::isAliveWorker; }},
        {"engine::net::HttpClient", [] { engine::net::HttpClient::SetCurrent(http); },
         [] { return &engine::net::HttpClient::Current() != http.get(); }},
        {"boot::ServerAddress", [] { boot::ServerAddress::SetStandIn("http://127.0.0.1:9", "127.0.0.1:9"); },
         [] {
             // Only the stand-in is reset; a configured address is the settings' own.
             engine::Settings::SetForTests(nlohmann::json::object());
             return boot::ServerAddress::BaseUrl().empty();
         }},
        {"engine::ads::MobileAds",
         [] {
             // Each call moves a different part of the ad state, because one reset has to restore
             // them together.
             engine::ads::MobileAds::SetAppPauseOnBackground(true);
             engine::ads::MobileAds::RaiseAdEventsOnMainThread(false);
             engine::ads::MobileAds::InitializeMediationAdapter();
             engine::ads::MobileAds::SetRequestConfiguration({{"SIMULATOR"}});
             engine::ads::MobileAds::Initialize(nullptr);  // without an engine it answers at once
         },
         [] {
             using engine::ads::MobileAds;
             // The parts are joined with "and": after a reset all five must be back. Raising
             // events on the main thread is the one that starts out true, so the change turns it
             // off.
             return !MobileAds::IsInitialized() && !MobileAds::AppPausesOnBackground() &&
                    MobileAds::RaisesAdEventsOnMainThread() && !MobileAds::MediationAdapterStarted() &&
                    MobileAds::GetRequestConfiguration().testDeviceIds.empty();
         }},
        {"engine::sdk::SdkTexts",
         [] {
             // With no source, Get returns the fallback it was given; with this one it returns
             // "translated", which is how the check tells the two states apart.
             engine::sdk::SdkTexts::SetSource([](const std::string&) { return std::string("translated"); });
         },
         [] { return engine::sdk::SdkTexts::Get("key", "fallback") == "fallback"; }},
    };
}

// Takes each case through the same round: registered, at its start value, changed, seen to be
// changed, reset, and back at the start. The check after the change matters, since a change
// without effect would let a reset that does nothing pass.
TEST(GlobalState, TheResetPutsEachPieceOfProcessWideStateBackToItsStart) {
    // The server address case replaces the settings with an empty object, so they are copied here
    // and put back after the loop.
    const nlohmann::json settings = engine::Settings::All();
    // Clears what earlier tests in the same process may have left behind, so that the first
    // atStart check of a case does not depend on test order.
    testing_support::ResetGlobalState();
    const std::vector<std::string> names = engine::StaticState::Names();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A missing name is reported and the loop goes on, while a wrong start value ends the test
        // because the later steps would prove nothing.
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << "not registered";
        ASSERT_TRUE(c.atStart());
        c.change();
        ASSERT_FALSE(c.atStart());
        testing_support::ResetGlobalState();
        EXPECT_TRUE(c.atStart());
    }
    engine::Settings::SetForTests(settings);
}

TEST(GlobalState, ARegistrationNamesItsStateOnce) {
    // Static because the registered function is not taken out again here and may run in a later
    // reset, after this test has returned; a local counter would be gone by then.
    static int resets = 0;
    ASSERT_TRUE(engine::StaticState::Register("GlobalStateTest::probe", [] { ++resets; }));
    // A second registration under the same name must throw. The first one stays in force, so the
    // reset below brings the counter to exactly 1.
    EXPECT_THROW(engine::StaticState::Register("GlobalStateTest::probe", [] {}), std::logic_error);
    engine::StaticState::ResetAll();
    EXPECT_EQ(resets, 1);
}

}  // namespace
