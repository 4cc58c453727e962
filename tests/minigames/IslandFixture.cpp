/*
 * Starts a headless game with the engine, the layers, a fake tutorial and fresh records, and gives
 * the island tests the steps of a visit. The constructor ends in the home scene. A test then sets
 * its levels and, if it needs one, a language, before EnterIsland loads the island. After that
 * RunUntilMain runs frames and the finders look up the island's managers. Static data, settings
 * flags and preferences are shared by the whole process, so the destructor puts them back for the
 * next test.
 */
#include "IslandFixture.h"

#include <any>

#include "core/Register.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/PlayerData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/input/ObjectTouchHandler.h"
#include "minigames/Register.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/CameraImporter.h"
#include "minigames/island/Collectibles.h"
#include "minigames/island/CollectiblesLandInitParam.h"
#include "minigames/island/HideNSeekManager.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/SequenceManager.h"
#include "pet/Register.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/world/Camera.h"
#include "progression/Register.h"
#include "services/Register.h"
#include "support/GameRecords.h"
#include "ui/PopupManager.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

namespace island_test {

using namespace CollectiblesLand::Scripts;

// The engine is declared before the input in the class and so is built first, which the input
// needs because it is made from the engine.
IslandGame::IslandGame()
    : engine(std::make_unique<testing_support::TestEngine>(
          std::make_unique<engine::HeadlessRenderer>(540, 960))),
      input(*engine) {
    ::Data::StaticData::RecreateAllForTests();
    SaveNLoadManager::IsBlockLocalSave = true;
    engine::PlayerPrefs::Open(dir_.Path() / "prefs.json");
    core::Register();
    pet::Register();
    ui::Register();
    services::Register();
    progression::Register();
    minigames::Register();
    // The fake tutorial is a member of this object, so the registration must end with it: the
    // destructor unregisters the same pointer.
    core::Services::Register<core::ITutorial>(&tutorial_);
    engine::SpriteRegistry::LoadDefinitions();
    testing_support::LoadRecordsWithFirstRunDone();
    auto& island = ::Data::StaticData::CollectiblesLandSaveData();
    island.Init();
    island.OnLoaded();
    UIManager::Instance()->Init();
    // The managers of the game's start that the island relies on: world taps.
    ObjectTouchHandler::Instance();
    // The home is loaded through the engine's SceneManager here, not through SceneController, so
    // the controller is told the scene name by hand.
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    engine::SceneManager::LoadScene("Ingame");
    engine->RunFrames(3);
}

IslandGame::~IslandGame() {
    core::Services::Unregister<core::ITutorial>(&tutorial_);
    Localization::Localize::SetRunLanguage(std::nullopt);
    // Members are destroyed only after this body, so the engine is reset by hand. Its objects then
    // go while the static data and the preferences they ran with still exist. The preferences are
    // closed before dir_, which holds their file, is destroyed.
    engine.reset();
    SaveNLoadManager::IsBlockLocalSave = false;
    ::Data::StaticData::RecreateAllForTests();
    engine::PlayerPrefs::Close();
}

// Must come before EnterIsland. Equal levels mean an island with nothing new; a lower
// lastCheckLevel leaves the landmarks opened between the two to be announced. OnLoaded runs again
// because the record was changed after the constructor's call.
void IslandGame::SetLevels(int playerLevel, int lastCheckLevel) {
    ::Data::StaticData::Player().level.SetValue(playerLevel);
    ::Data::StaticData::Player().settledLevel = playerLevel;
    ::Data::StaticData::CollectiblesLandSaveData()._lastCheckLevel = lastCheckLevel;
    ::Data::StaticData::CollectiblesLandSaveData().OnLoaded();
    // A game saved at that level: the home's level-up popups for the jump are not part of it.
    engine->RunFrames(1);
    if (auto* popups = PopupManager::Instance()) popups->CloseAll();
    engine->RunFrames(1);
}

void IslandGame::SetLanguage(Localization::Languages language) {
    // The run language outlives this fixture, so the destructor clears it with nullopt.
    Localization::Localize::SetRunLanguage(language);
    Localization::Localize::Instance()->SetCurrentLanguage(language);
}

void IslandGame::EnterIsland(bool fromGamesList) {
    // Stays empty for a visit from the home; only the games list passes a
    // CollectiblesLandInitParam.
    std::any param;
    if (fromGamesList) {
        CollectiblesLandInitParam p;
        p.PreviousScreenName = CollectiblesLandInitParam::FromMiniGamePopup;
        param = p;
    }
    SceneController::Instance()->LoadSceneAsync(SceneName::CollectiblesLand, false, {}, param);
    engine->RunUntil([] { return !SceneController::Instance()->IsLoading(); }, 600);
    engine->RunFrames(2);
}

bool IslandGame::RunUntilMain(int maxFrames) {
    // Sequence() is tested first: without a manager Current() is null and asking for MainState()
    // would dereference null.
    return engine->RunUntil([this] { return Sequence() && Current() == Sequence()->MainState(); }, maxFrames);
}

// Gives the origin when there is no camera, so a TapWorld would then land on that point. The depth
// in z is dropped.
glm::vec2 IslandGame::ScreenOf(glm::vec3 world) const {
    Camera::BasicCameraController* c = CameraController();
    if (!c || !c->mainCamera) return {0, 0};
    const glm::vec3 p = c->mainCamera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

Events::SequenceManager* IslandGame::Sequence() const {
    // Looked up on each call and not stored, so no pointer from an earlier scene is kept.
    return engine::FindObjectOfType<Events::SequenceManager>();
}
Camera::BasicCameraController* IslandGame::CameraController() const {
    return engine::FindObjectOfType<Camera::BasicCameraController>();
}
Character::LandCharacterManager* IslandGame::Characters() const {
    return engine::FindObjectOfType<Character::LandCharacterManager>();
}
HideNSeek::HideNSeekManager* IslandGame::HideAndSeek() const {
    return engine::FindObjectOfType<HideNSeek::HideNSeekManager>();
}
Collectibles* IslandGame::Landmarks() const {
    return engine::FindObjectOfType<Collectibles>();
}
IState* IslandGame::Current() const {
    return Sequence() ? Sequence()->CurrentState() : nullptr;
}

}  // namespace island_test
