/*
 * Tests the order of events in a visit to the island: announcement of new landmarks, tour, page of
 * the last one, then main. SetLevels decides what is new, since only landmarks opened above the
 * last check level and up to the player's level count. The tests wait on what the player would
 * see, such as popup, banner name or skip button, and compare the sequence's current state where
 * that matters. The back key, the skip button and a game begun from the games list are tested as
 * ways that change this order.
 */
#include <gtest/gtest.h>

#include "IslandFixture.h"
#include "core/boot/SceneController.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "minigames/island/BasicCameraController.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "minigames/island/HideNSeekManager.h"
#include "minigames/island/IslandPopups.h"
#include "minigames/island/LandCharacterManager.h"
#include "minigames/island/ScreenShotState.h"
#include "minigames/island/SequenceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "ui/MainViews.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace island_test {
namespace {

using namespace CollectiblesLand::Scripts;

BottomView* Bottom() {
    return UIManager::Instance()->BottomViewInstance.Get();
}
// A missing bottom view or button counts as not shown, so this can be called at any time of the
// visit.
bool SkipShown() {
    UIItem* skip = Bottom() ? Bottom()->SkipButton.Get() : nullptr;
    return skip && skip->GetGameObject()->ActiveSelf();
}
// The name may still be in the text after the banner has faded, so a group with alpha 0 counts as
// no name. The bottom view itself must exist.
std::string FocusName() {
    auto* group = Bottom()->FocusingUIGroup.Get();
    if (!group || group->Alpha() <= 0.f) return "";
    return Bottom()->FocusingItemName->GetText("text")->GetText();
}
UI::PopupSpot* Page() {
    return engine::FindObjectOfType<UI::PopupSpot>();
}
bool InPhoto(IslandGame& game) {
    return dynamic_cast<Events::State::ScreenShotState*>(game.Current()) != nullptr;
}
UI::PopupOpenItem* Announcement() {
    return engine::FindObjectOfType<UI::PopupOpenItem>();
}

// The plain case of one new landmark, followed through each stage up to main.
TEST(IslandSequence, OneNewLandmarkIsAnnouncedToured_AndPhotographedBeforeMain) {
    IslandGame game;
    game.SetLevels(3, 2);  // the stone friend opens at 3
    game.EnterIsland();
    ASSERT_TRUE(game.engine->RunUntil([] { return Announcement() != nullptr; }, 120));
    // With a single landmark there is nothing to skip to, so no button is offered; the next test
    // has three and expects it.
    EXPECT_FALSE(SkipShown());
    // Still the old level while the announcement is open: the record changes only when it closes.
    EXPECT_EQ(::Data::StaticData::CollectiblesLandSaveData().LastCheckLevel(), 2);
    Announcement()->Hide();
    game.engine->RunFrames(3);
    // Recorded when the announcement closes, so leaving now would not bring it back.
    EXPECT_EQ(::Data::StaticData::CollectiblesLandSaveData().LastCheckLevel(), 3);
    // By now the camera is on its way and the banner names the landmark.
    game.engine->RunFor(0.8);
    EXPECT_EQ(FocusName(), Localization::Extend::ToLocalize("landmark_moai"));
    ASSERT_TRUE(game.engine->RunUntil([&] { return Page() != nullptr; }, 400));
    // The page belongs to the photo state, which the tour enters without a tap, and the banner
    // must be gone by then.
    EXPECT_TRUE(InPhoto(game));
    EXPECT_EQ(FocusName(), "");
    Page()->OnClickClose();
    EXPECT_TRUE(game.RunUntilMain(60));
    const glm::vec3 local =
        game.CameraController()->mainCamera->GetGameObject()->GetTransform()->LocalPosition();
    // The camera is back at its height in main and control is returned to the player.
    EXPECT_NEAR(local.y, -4.92f, 1e-3f);
    EXPECT_TRUE(game.CameraController()->isActive);
}

// Skipping must not lose the photograph: it jumps to the last landmark of the tour, not to the one
// being shown.
TEST(IslandSequence, TheSkipDuringTheSecondOfThreeOffersTheLastOnesPhotograph_AndThenHides) {
    IslandGame game;
    game.SetLevels(8, 2);  // stone friend (3), fountain (5), volcano (8)
    game.EnterIsland();
    ASSERT_TRUE(game.engine->RunUntil([] { return Announcement() != nullptr; }, 120));
    EXPECT_TRUE(SkipShown());
    Announcement()->Hide();
    const std::string second = Localization::Extend::ToLocalize("landmark_fountain");
    // Waiting for the second name makes sure that the skip comes in the middle of the tour, with
    // the third landmark still ahead.
    ASSERT_TRUE(game.engine->RunUntil([&] { return FocusName() == second; }, 600));
    game.engine->RunFor(1.0);  // in its delay
    ASSERT_TRUE(game.TapButton("SkipButton"));
    ASSERT_TRUE(game.engine->RunUntil([&] { return Page() != nullptr; }, 120));
    // The volcano opens at 8 and is the last of the three, though the fountain was on the banner
    // when the button was tapped.
    EXPECT_EQ(Page()->titleText->GetText(), Localization::Extend::ToLocalize("landmark_volcano"));
    // The tour is over: its skip button with it.
    EXPECT_FALSE(SkipShown());
    Page()->OnClickClose();
    EXPECT_TRUE(game.RunUntilMain(60));
    EXPECT_FALSE(SkipShown());
}

// Presses the same key at three moments, in the announcement, in the tour and in main, and expects
// a different result each time.
TEST(IslandSequence, TheBackKeyActsOnlyInMain) {
    IslandGame game;
    game.SetLevels(3, 2);
    game.EnterIsland();
    ASSERT_TRUE(game.engine->RunUntil([] { return Announcement() != nullptr; }, 120));
    game.engine->PressBackKey();  // the popup's handler comes first: the announcement closes
    game.engine->RunFrames(3);
    EXPECT_EQ(Announcement(), nullptr);
    game.engine->RunFor(0.5);
    game.engine->PressBackKey();  // during the tour: nothing
    game.engine->RunFrames(5);
    // The key pressed in the tour must not have started a change to the home.
    EXPECT_EQ(SceneController::Instance()->CurrentSceneName(), SceneName::CollectiblesLand);
    ASSERT_TRUE(game.engine->RunUntil([&] { return Page() != nullptr; }, 400));
    Page()->OnClickClose();
    ASSERT_TRUE(game.RunUntilMain(60));
    game.engine->PressBackKey();
    // From main the key leaves the island, seen by the scene name changing back to the home's.
    EXPECT_TRUE(game.engine->RunUntil(
        [] { return SceneController::Instance()->CurrentSceneName() == SceneName::Ingame; }, 600));
    // The cloud cover lifts over the home before the game ends.
    game.engine->RunUntil([] { return !SceneController::Instance()->IsLoading(); }, 600);
    game.engine->RunFor(2.0);
}

// While the mini game state holds, the key must neither leave the island nor end the game.
TEST(IslandSequence, AGameFromTheGamesListRunsInTheMiniGameState_SoTheBackKeyWaitsForItsEnd) {
    IslandGame game;
    // Equal levels again, so no tour stands between the load and the game.
    game.SetLevels(1, 1);
    game.EnterIsland(/*fromGamesList=*/true);
    ASSERT_TRUE(
        game.engine->RunUntil([&] { return game.Current() == game.Sequence()->MiniGameState(); }, 300));
    EXPECT_FALSE(game.Sequence()->Param().has_value());  // a later return to main opens nothing
    game.HideAndSeek()->GameStart();
    game.engine->RunFrames(3);
    game.engine->PressBackKey();
    game.engine->RunFrames(5);
    EXPECT_EQ(game.Current(), game.Sequence()->MiniGameState());
    EXPECT_EQ(SceneController::Instance()->CurrentSceneName(), SceneName::CollectiblesLand);
    // The game is paused and then skipped, which ends it early and lets the sequence return to
    // main.
    game.HideAndSeek()->Pause();
    game.HideAndSeek()->Skip();
    EXPECT_TRUE(game.RunUntilMain(60));
    // Half a second more shows that main lasts: had the parameter been kept, the game would open
    // again from here.
    game.engine->RunFor(0.5);
    EXPECT_EQ(game.Current(), game.Sequence()->MainState());
}

// The counterpart of the tours above: with no new landmark the visit has no announcement, no skip
// button and no wait for control.
TEST(IslandSequence, ALaterVisitWithNothingNewStartsInMainWithThePetAndControl) {
    IslandGame game;
    game.SetLevels(5, 5);
    game.EnterIsland();
    ASSERT_TRUE(game.RunUntilMain(60));
    EXPECT_EQ(Announcement(), nullptr);
    EXPECT_FALSE(SkipShown());
    ASSERT_NE(game.Characters()->CurrentCharacter(), nullptr);
    EXPECT_TRUE(game.CameraController()->isActive);
}

}  // namespace
}  // namespace island_test
