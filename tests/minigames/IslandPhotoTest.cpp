/*
 * Tests photographing a landmark on the island. Each test starts in main, and most tap a landmark,
 * wait for its page and then either press the capture button or close the page. A capture with a
 * pet records the species and opens the share popup; the other ways out record nothing. Each path
 * must lead back to main, and the shared check compares camera, top buttons and pet with the state
 * before the photograph. Settings and folder opener are process-wide, so SetUp keeps the old ones
 * and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include "IslandFixture.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "minigames/island/Collectibles.h"
#include "minigames/island/IslandPopups.h"
#include "minigames/island/LandChar.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/ScreenShotController.h"
#include "minigames/island/ScreenShotState.h"
#include "minigames/island/SequenceManager.h"
#include "platform/device/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/share/ShareImage.h"
#include "platform/world/Camera.h"
#include "services/share/PopupScreenShot.h"
#include "ui/MainViews.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace island_test {
namespace {

using namespace CollectiblesLand::Scripts;

UI::PopupSpot* Page() {
    return engine::FindObjectOfType<UI::PopupSpot>();
}
PopupScreenShot* SharePopup() {
    return engine::FindObjectOfType<PopupScreenShot>();
}
// Null for an unknown key, which OpenPhotoOf turns into a test failure before it uses the pointer.
Item::CollectiblesLevel* Landmark(IslandGame& game, const std::string& key) {
    for (auto& item : game.Landmarks()->collectiblesItems)
        if (item.key == key) return item.levelObject.Get();
    return nullptr;
}
// True only with all three shown, so a false result means at least one is hidden, not that all
// are.
bool TopButtonsShown() {
    TopView* top = UIManager::Instance()->TopViewInstance.Get();
    return top->LevelInfo->GetGameObject()->ActiveSelf() &&
           top->ToHomeButton->GetGameObject()->ActiveSelf() && top->MiniGame->GetGameObject()->ActiveSelf();
}
// A dynamic_cast of a null state gives null, so this is also false while there is no sequence.
bool InPhoto(IslandGame& game) {
    return dynamic_cast<Events::State::ScreenShotState*>(game.Current()) != nullptr;
}

// The island from main, with the share folder in a temporary folder.
class IslandPhotoTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = engine::Settings::All();
        auto doc = previous;
        // Nothing in this fixture creates the subfolder, yet the capture test expects its file
        // inside it.
        doc["share"]["folder"] = (shares.Path() / "Tibbelot").string();
        engine::Settings::SetForTests(doc);
        // The empty opener keeps a share from opening a folder window during the test. The call
        // hands back the opener that was set before, which TearDown restores.
        opener = engine::ShareImage::SetFolderOpener([](const std::filesystem::path&) {});
        // With both levels at 5 nothing is new, so there is no announcement or tour and main is
        // reached within 60 frames.
        game.SetLevels(5, 5);
        game.EnterIsland();
        ASSERT_TRUE(game.RunUntilMain(60));
        pet = game.Characters()->CurrentCharacter();
        ASSERT_NE(pet, nullptr);
        // Kept as the place the pet must stand on again when the photograph is over.
        petStand = pet->GetGameObject()->GetTransform()->Position();
    }
    void TearDown() override {
        engine::Settings::SetForTests(previous);
        engine::ShareImage::SetFolderOpener(opener);
    }
    // Taps the landmark on screen and waits for its page and the capture button.
    void OpenPhotoOf(const std::string& key) {
        // A failed ASSERT in this helper leaves only the helper, and the calling test goes on to
        // its next line.
        Item::CollectiblesLevel* level = Landmark(game, key);
        ASSERT_NE(level, nullptr);
        // The tap is aimed 1.6 units above the landmark's position, through the island camera, so
        // it takes the same way as a player's touch.
        game.TapWorld(level->GetGameObject()->GetTransform()->Position() + glm::vec3(0.f, 1.6f, 0.f));
        ASSERT_TRUE(game.engine->RunUntil([] { return Page() != nullptr; }, 120)) << key;
        // TapButton finds only shown objects, so the wait has to last until the capture button has
        // appeared.
        game.engine->RunFor(1.2);
    }
    void ExpectBackAtMainAsBefore() {
        ASSERT_TRUE(game.RunUntilMain(60));
        Camera::BasicCameraController* c = game.CameraController();
        const glm::vec3 local = c->mainCamera->GetGameObject()->GetTransform()->LocalPosition();
        // These are the camera's local position and field of view in main. A photograph moves the
        // camera, so a value left over from it would fail here.
        EXPECT_NEAR(local.x, -1.f, 1e-3f);
        EXPECT_NEAR(local.y, -4.92f, 1e-3f);
        EXPECT_NEAR(local.z, -4.98f, 1e-3f);
        EXPECT_FLOAT_EQ(c->mainCamera->FieldOfView(), 60.f);
        EXPECT_TRUE(c->isActive);
        EXPECT_TRUE(TopButtonsShown());
        // Uses the pointer taken in SetUp, so the check also works in the test that clears the
        // current character.
        EXPECT_NEAR(glm::distance(pet->GetGameObject()->GetTransform()->Position(), petStand), 0.f, 1e-3f);
    }

    nlohmann::json previous;
    // The folder is declared before the game, so it is removed only after the game is destroyed.
    engine::ShareImage::FolderOpener opener;
    testing_support::TempDir shares;
    IslandGame game;
    Character::LandChar* pet = nullptr;
    glm::vec3 petStand{0.f};
};

// Follows one photograph to its end: page, capture, record, share popup, written file, close,
// main.
TEST_F(IslandPhotoTest, ACaptureRecordsTheSpeciesAndItsShareWritesTheFile_ThenAllIsAsBefore) {
    OpenPhotoOf("landmark_fountain");
    EXPECT_FALSE(TopButtonsShown());
    EXPECT_FALSE(game.Characters()->miniGameBubble->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(game.TapButton("ScreenCaptureButton"));
    ASSERT_TRUE(game.engine->RunUntil([] { return SharePopup() != nullptr; }, 60));
    const auto type = pet->GetCharacterType();
    // Recorded before the share popup shows, whatever the player does with it.
    EXPECT_TRUE(
        ::Data::StaticData::CollectiblesLandSaveData().IsTakePictureCharacter("landmark_fountain", type));
    // The popup's setting carries the picture and the description, so both are checked while it is
    // still open.
    ASSERT_NE(SharePopup()->CurrentSetting(), nullptr);
    EXPECT_NE(SharePopup()->CurrentSetting()->ScreenShot, nullptr);
    EXPECT_EQ(SharePopup()->CurrentSetting()->ShareDescription, "#티벨롯 #Tibbelot");
    // The file is looked for with no frame run in between, so the share must have written it by
    // the time this call returns.
    SharePopup()->OnClickShare();
    // The file is named after the landmark's localized name, so the expected name is built the
    // same way and holds in whatever language the test runs.
    const std::string name =
        engine::ShareImage::SanitizeFileName(Localization::Extend::ToLocalize("landmark_fountain"));
    EXPECT_TRUE(std::filesystem::exists(shares.Path() / "Tibbelot" / (name + ".png")));
    // The pointer is taken before closing, so the next check does not depend on the lookup still
    // finding a closed popup.
    PopupScreenShot* popup = SharePopup();
    popup->OnClickCloseButton();
    // The picture is let go with the popup.
    EXPECT_EQ(popup->CurrentSetting(), nullptr);
    ExpectBackAtMainAsBefore();
}

// The page is the only thing closed here: no capture is made, so the landmark's list of species
// must stay empty.
TEST_F(IslandPhotoTest, ClosingTheLandmarkPageEndsThePhotographWithNothingRecorded) {
    OpenPhotoOf("landmark_beach");
    Page()->OnClickClose();
    ExpectBackAtMainAsBefore();
    EXPECT_TRUE(
        ::Data::StaticData::CollectiblesLandSaveData().GetTakePictureCharacters("landmark_beach").empty());
}

TEST_F(IslandPhotoTest, ACaptureWithoutAPetEndsAsAPhotographDoes) {
    OpenPhotoOf("landmark_hut");
    // An empty Ref takes the pet away after the page is open, so the capture button is there but
    // no species can be recorded and no share popup follows.
    game.Characters()->currentCharacter.SetValue(engine::Ref<Character::LandChar>());
    ASSERT_TRUE(game.TapButton("ScreenCaptureButton"));
    ExpectBackAtMainAsBefore();
    EXPECT_EQ(SharePopup(), nullptr);
    EXPECT_TRUE(
        ::Data::StaticData::CollectiblesLandSaveData().GetTakePictureCharacters("landmark_hut").empty());
}

TEST_F(IslandPhotoTest, APhotoStateWithNoLandmarkGoesBackToMainAtOnce) {
    // No landmark is chosen, so the state is entered by its event with nothing to photograph.
    Events::CollectibleItemClickEvent::ClickItem.Reset(nullptr);
    // The qualified name calls the base class's Raise, the one that takes no item.
    game.Sequence()->itemClickEvent->AbstractGameEvent::Raise();
    // The photo state has to be seen first; otherwise the test would pass by never having left
    // main.
    ASSERT_TRUE(game.engine->RunUntil([&] { return InPhoto(game); }, 10));
    EXPECT_TRUE(game.RunUntilMain(10));
}

}  // namespace
}  // namespace island_test
