/*
 * Builds and clears away a whole game for the tests on DailyGameFixture. SetUp adds the layers,
 * the test's own services and the loaded records to the base fixture; EnterHome then starts the
 * game and loads the home scene. TearDown resets what outlives a test and leaves the base fixture
 * for last.
 */
#include "DailyFixture.h"

#include "core/Register.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "progression/InGameInitializer.h"
#include "progression/Register.h"
#include "progression/rooms/RoomDecorator.h"
#include "ui/Register.h"

namespace daily_test {

void DailyGameFixture::SetUp() {
    DailyFixture::SetUp();
    // These three keep state between tests, so they are cleared here as well as in TearDown.
    Rooms::RoomDecorator::ResetForTests();
    VisualController::ResetForTests();
    InGameInitializer::OneTimeChecked = false;
    engine::SoundManager::UseBackend(std::make_unique<engine::NullAudioBackend>());
    core::Register();
    pet::Register();
    ui::Register();
    progression::Register();
    // Registered after the layers, so none of them can register over these two later.
    core::Services::Register<core::ITutorial>(&tutorial);
    core::Services::Register<core::IAds>(&ads);
    engine::SpriteRegistry::LoadDefinitions();
    Data::StaticData::Player().Init();
    Data::StaticData::Player().OnLoaded();
    Data::StaticData::Character().Init();
    Data::StaticData::Room().OnLoaded();
    Data::StaticData::Food().OnLoaded();
}

void DailyGameFixture::EnterHome() {
    GameManager::Initialize();
    // The controller's scene name and the engine's scene are set separately and have to agree.
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    engine::SceneManager::LoadScene("Ingame");
    engine.RunFrames(3);
}

void DailyGameFixture::TearDown() {
    engine.RunFrames(1);
    core::Services::Unregister<core::ITutorial>(&tutorial);
    engine::SoundManager::Close();
    Rooms::RoomDecorator::ResetForTests();
    VisualController::ResetForTests();
    InGameInitializer::OneTimeChecked = false;
    DailyFixture::TearDown();
}

}  // namespace daily_test
