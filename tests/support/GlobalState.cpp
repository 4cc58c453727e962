#include "support/GlobalState.h"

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
#include "platform/engine/SceneManager.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/SdkDialogs.h"

namespace testing_support {

namespace {
std::vector<void (*)()>& LayerResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

bool AddGlobalReset(void (*reset)()) {
    LayerResets().push_back(reset);
    return true;
}

void ResetGlobalState() {
    for (void (*reset)() : LayerResets()) reset();
    core::Services::Clear();
    Load::BootSteps().Clear();
    core::FrameSettles().Clear();
    GameManager::InitializeSteps().Clear();
    GameManager::IsInitialized = false;
    GameManager::BackActions().clear();
    SaveNLoadManager::IsBlockLocalSave = false;
    SaveNLoadManager::IsInitialized = false;
    CustomLogger::Logger::EnableLogs = true;
    SceneController::onSceneBeforeLoad.Clear();
    SceneController::onLoadingStateChanged.Clear();
    SceneController::onSceneChanged.Clear();
    engine::SceneManager::ClearRegistry();
    Rooms::DecorateState::ResetForTests();
    AvoidPoops::AvoidPoopsShow::ResetForTests();
    EvolutionViewStatus::ResetForTests();
    NetworkHandler::ResetForTests();
    engine::net::HttpClient::Reset();
    boot::ServerAddress::ResetForTests();
    engine::ads::MobileAds::ResetForTests();
    engine::sdk::SdkTexts::SetSource(nullptr);
}

}  // namespace testing_support
