/*
 * Walks through the island's screens in each language and writes a picture at chosen points. Enter
 * sets the language and the levels and loads the island; Shoot lets the game run a little and
 * saves the frame. The tests compare no pictures: their assertions check that each screen was
 * reached before it is taken. The three walks cover the tour with a photograph, the camera's two
 * zoom limits, and a round of hide and seek.
 */
#include <gtest/gtest.h>

#include "IslandFixture.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/StaticData.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/Collectibles.h"
#include "minigames/island/HideNSeekManager.h"
#include "minigames/island/IslandPopups.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/SequenceManager.h"
#include "platform/device/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/share/ShareImage.h"
#include "platform/world/Camera.h"
#include "services/share/PopupScreenShot.h"
#include "support/Screenshot.h"

namespace island_test {
namespace {

using namespace CollectiblesLand::Scripts;
using Language = std::pair<Localization::Languages, const char*>;

// The island's screens in English, Japanese and Arabic, written to screenshots/island_<name>_<lang>.png.
class IslandScreenshotTest : public ::testing::TestWithParam<Language> {
protected:
    // The game runs on for 0.4 s before each picture, so movements begun by the step before have
    // time to settle. Shoot("main") in Japanese is saved under the name island_main_ja.
    void Shoot(const std::string& name) {
        game.engine->RunFor(0.4);
        testing_support::WriteScreenshot(*game.engine, "island_" + name + "_" + GetParam().second);
    }
    // The language is set before the scene loads, so the island's texts are made in it from the
    // start.
    void Enter(int level, int lastCheck) {
        game.SetLanguage(GetParam().first);
        game.SetLevels(level, lastCheck);
        game.EnterIsland();
    }
    IslandGame game;
};

TEST_P(IslandScreenshotTest, TheTourAndAPhotograph) {
    auto& record = ::Data::StaticData::CollectiblesLandSaveData();
    // Recorded before the visit so that the page at the end of the tour belongs to a landmark with
    // three species already photographed.
    for (auto type : {CharacterType::Bear, CharacterType::PinkRabbit, CharacterType::Bee})
        record.AddTakePictureCharacter("landmark_fountain", type);
    // From 2 to 5 two landmarks are new, the second being the fountain, and the tour ends on the
    // page of the last one.
    Enter(5, 2);
    ASSERT_TRUE(
        game.engine->RunUntil([] { return engine::FindObjectOfType<UI::PopupOpenItem>() != nullptr; }, 120));
    Shoot("announcement");
    // The tour begins once the announcement is closed; a second later its banner is up.
    engine::FindObjectOfType<UI::PopupOpenItem>()->Hide();
    game.engine->RunFor(1.0);
    Shoot("tour_banner");
    // No tap is needed: the tour opens the page by itself when it reaches its end.
    ASSERT_TRUE(
        game.engine->RunUntil([] { return engine::FindObjectOfType<UI::PopupSpot>() != nullptr; }, 600));
    game.engine->RunFor(1.2);
    Shoot("landmark_page");
    auto doc = engine::Settings::All();
    testing_support::TempDir shares;
    // The share folder is set to a temporary one before the capture, and the earlier settings are
    // put back once the popup is closed.
    doc["share"]["folder"] = shares.Str();
    const auto previous = engine::Settings::All();
    engine::Settings::SetForTests(doc);
    ASSERT_TRUE(game.TapButton("ScreenCaptureButton"));
    ASSERT_TRUE(
        game.engine->RunUntil([] { return engine::FindObjectOfType<PopupScreenShot>() != nullptr; }, 60));
    Shoot("share_popup");
    engine::FindObjectOfType<PopupScreenShot>()->OnClickCloseButton();
    engine::Settings::SetForTests(previous);
    // Closing the share popup must end the photograph, so main has to follow.
    ASSERT_TRUE(game.RunUntilMain(60));
}

TEST_P(IslandScreenshotTest, ZoomedOutAndIn) {
    // Equal levels skip the tour, so main and its free camera come at once.
    Enter(30, 30);
    ASSERT_TRUE(game.RunUntilMain(60));
    Camera::BasicCameraController* camera = game.CameraController();
    Shoot("main");
    // The field of view is set straight to the camera's own limit, without a pinch. Only x and y
    // are moved to frame the picture; z keeps its value.
    camera->SetFieldOfView(camera->maxFov());
    auto* t = camera->mainCamera->GetGameObject()->GetTransform();
    t->SetPosition({-1.f, 6.5f, t->Position().z});
    Shoot("zoomed_out");
    camera->SetFieldOfView(camera->minFov());
    t->SetPosition({2.f, 3.f, t->Position().z});
    Shoot("zoomed_in");
}

TEST_P(IslandScreenshotTest, HideAndSeek) {
    Enter(5, 5);
    ASSERT_TRUE(game.RunUntilMain(60));
    ASSERT_TRUE(game.TapButton("HideNSeekBubble"));
    game.engine->RunFrames(3);
    Shoot("hidenseek_request");
    // The game is started by a direct call instead of a tap on the request.
    game.HideAndSeek()->GameStart();
    game.engine->RunFor(3.0);
    Shoot("hidenseek_playing");
    // The position is read only now, with the game under way, so it is the pet's place in the game
    // and not the one it had in main.
    Character::LandChar* pet = game.Characters()->CurrentCharacter();
    const glm::vec3 at = pet->GetGameObject()->GetTransform()->Position();
    auto* t = game.CameraController()->mainCamera->GetGameObject()->GetTransform();
    // TapWorld goes through this camera, so the camera is first moved to the pet to bring it into
    // view; the frame after it lets the move take effect.
    t->SetPosition({at.x, at.y + 4.f, t->Position().z});
    game.engine->RunFrames(1);
    // Aims 0.8 units above the pet's position. The hit ends the search and brings up the result.
    game.TapWorld(at + glm::vec3(0.f, 0.8f, 0.f));
    game.engine->RunFrames(3);
    Shoot("hidenseek_result");
}

// The second value of each pair serves both as the test's suffix and as the end of the picture's
// name, so it must be unique and use only characters that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(Languages, IslandScreenshotTest,
                         ::testing::Values(Language{Localization::Languages::English, "en"},
                                           Language{Localization::Languages::Japanese, "ja"},
                                           Language{Localization::Languages::Arabic, "ar"}),
                         [](const auto& info) { return std::string(info.param.second); });

}  // namespace
}  // namespace island_test
