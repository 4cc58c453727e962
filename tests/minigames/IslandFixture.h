#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Localize.h"
#include "support/FakeTutorial.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

namespace CollectiblesLand::Scripts {
class Collectibles;
namespace Camera {
class BasicCameraController;
}
namespace Character {
class LandCharacterManager;
}
namespace Events {
class SequenceManager;
}
}  // namespace CollectiblesLand::Scripts
namespace HideNSeek {
class HideNSeekManager;
}
class IState;

namespace island_test {

// The game on a headless 540x960 engine with every layer registered, a new game's records with the
// first run done, and the island reached from the home as a player reaches it.
class IslandGame {
public:
    IslandGame();
    ~IslandGame();

    // The records before the visit: the player level and the island's last check level.
    void SetLevels(int playerLevel, int lastCheckLevel);
    void SetLanguage(Localization::Languages language);
    // Loads the island (with the scene parameter of the games list when fromGamesList) and runs until
    // the load is done.
    void EnterIsland(bool fromGamesList = false);
    // Runs until the sequence reaches its main state (false when it does not within the frames).
    bool RunUntilMain(int maxFrames = 2000);
    // Presses and releases on a screen point in the next two frames.
    void Tap(glm::vec2 screenPoint) { input.Tap(screenPoint); }
    // The screen point of a world point through the island camera.
    glm::vec2 ScreenOf(glm::vec3 world) const;
    void TapWorld(glm::vec3 world) { Tap(ScreenOf(world)); }
    // Taps a named, shown object of the UI; false when there is none.
    bool TapButton(const std::string& name) { return input.TapObject(name); }

    CollectiblesLand::Scripts::Events::SequenceManager* Sequence() const;
    CollectiblesLand::Scripts::Camera::BasicCameraController* CameraController() const;
    CollectiblesLand::Scripts::Character::LandCharacterManager* Characters() const;
    HideNSeek::HideNSeekManager* HideAndSeek() const;
    CollectiblesLand::Scripts::Collectibles* Landmarks() const;
    IState* Current() const;

    std::unique_ptr<testing_support::TestEngine> engine;
    testing_support::TestInput input;

private:
    testing_support::FakeTutorial tutorial_;
    testing_support::TempDir dir_;
};

}  // namespace island_test
