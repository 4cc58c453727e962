/*
 * Plays a pet's evolution in the running in-game scene: experience fills the bar, the evolution
 * view takes the choice and the price, the show waits for a tap and plays, and the new pet ends up
 * in the room. EvolutionScreen starts a whole game and puts the shared static state back when it
 * is destroyed, so two of them must not live at once. The tests set experience, money or levels
 * straight in the data, act through buttons or handlers, and step the engine by hand. Changes of
 * data show up at once, while presses, animations and the stages of the show need engine time
 * before they can be checked. The last test does the same tour in several languages and writes
 * pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "ScreenshotFixture.h"
#include "core/EvolutionViewState.h"
#include "core/ExtendClass.h"
#include "core/Localize.h"
#include "core/Register.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "core/data/tables/LevelUpExpData.h"
#include "core/data/tables/LevelUpPriceData.h"
#include "core/localization/Extend.h"
#include "pet/CharacterEvolutionController.h"
#include "pet/CharacterManager.h"
#include "pet/Poop.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "progression/Register.h"
#include "progression/rooms/ui/DecorateView.h"
#include "support/CareValues.h"
#include "support/DiskSaves.h"
#include "support/GameRecords.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "ui/CameraShake.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/Register.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"
#include "ui/evolution/EvolutionBar.h"
#include "ui/evolution/EvolutionView.h"
#include "ui/evolution/PopupEvolutionTree.h"

namespace {

using Localization::Languages;

// The whole game's in-game scene with the first run done, so the pet stands in the living room.
class EvolutionScreen {
public:
    // The order matters: fresh data first, then the engine and the modules, the language, the
    // saved records, the managers, and the scene and the pet last. The language is set before the
    // scene loads, so its texts come up in that language from the start.
    explicit EvolutionScreen(Languages language) {
        // The data is static and outlives an engine. It is made anew here and again in the
        // destructor, or the coins, levels and experience of one test would leak into the next.
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        // A portrait screen of 540 by 960, which puts its centre at 270, 480, the point the tests
        // tap to start the show.
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        core::Register();
        pet::Register();
        ui::Register();
        progression::Register();
        Localization::Localize::SetRunLanguage(language);
        Localization::Localize::Instance()->SetCurrentLanguage(language);
        testing_support::LoadRecordsWithFirstRunDone();
        auto& player = Data::StaticData::Player();
        // A starting purse for tests that don't care about money; those that check a price set
        // their own amounts.
        player.SetCoin(2000);
        player.SetGem(60);
        UIManager::Instance()->Init();
        CharacterManager::Instance()->Init();
        // As the game does before the scene: the home view starts, so the pet has its room spots.
        VisualController::Instance()->Init();
        engine::SceneManager::LoadScene("Ingame");
        // Gives the objects of the scene a few frames to start before a pet is put among them.
        engine->RunFrames(3);
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        Pets()->CreateCharacter();
        engine->RunFrames(2);
    }
    // The engine goes before the static data is recreated, so no living object of the scene is
    // left holding data that has been replaced. The run language is cleared too, as it would
    // otherwise stay set for later tests.
    ~EvolutionScreen() {
        Localization::Localize::SetRunLanguage(std::nullopt);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // This and the next three helpers look their object up at each call instead of keeping a
    // pointer, so they stay right after a screen has been replaced by a new one.
    CharacterManager* Pets() { return CharacterManager::Instance(); }
    UIManager* Ui() { return UIManager::Instance(); }
    EvolutionView* View() { return Ui()->EvolutionViewInstance.Get(); }
    EvolutionBar* Bar() { return Ui()->BottomViewInstance->EvolutionBar->GetComponent<EvolutionBar>(); }
    // The need depends on the player's level, so tests ask for it at the moment of use. Experience
    // equal to it makes the pet ready; one less does not.
    int Need() { return Data::StaticData::Character().GetEvolutionNeedExp(); }
    void SetExp(int exp) { Data::StaticData::Character().Exp.SetValue(exp); }
    // A tap on the item; its action follows the press animation.
    void Press(UIItem* item) {
        item->GetGameObject()->GetComponent<engine::Button>()->Press();
        engine->RunFor(0.4);
    }
    // With no toast up, or one without a text, this gives an empty string, so a comparison fails
    // with a readable message instead of crashing.
    std::string ToastText() {
        auto* toast = PopupManager::Instance()->CurrentToast();
        return toast && toast->textMessage ? toast->textMessage->GetText() : std::string();
    }
    // The yes/no popup can carry other questions, so being shown is not enough: its text, in the
    // current language, has to be the one about the store.
    bool StoreQuestionShown() {
        auto* yesNo = PopupManager::Instance()->YesNoInstance();
        return yesNo && yesNo->IsShown() &&
               yesNo->MessageText->GetText() == Localization::Extend::ToLocalize("go_to_store");
    }
    // A language outside the four named ends up as "en". One added to the parameters at the end
    // needs a case here too, or its pictures would be written under the English names.
    void Shoot(const std::string& name, Languages language) {
        const char* suffix = language == Languages::Japanese     ? "ja"
                             : language == Languages::Arabic     ? "ar"
                             : language == Languages::German     ? "de"
                             : language == Languages::Chinese_TW ? "zh_TW"
                                                                 : "en";
        testing_support::WriteScreenshot(*engine, "evo_" + name + "_" + suffix);
    }
    // The Cheese cell of a level's price row.
    void SetCheesePrice(int level, const std::string& cell) {
        // Edits the loaded table in place. The dictionary is built from the list, so it is rebuilt
        // after the change to make lookups find the new cell.
        auto* table = DataTableLoader::Instance()->GetTable<DataTableKey::LevelUpPrice>();
        for (auto& row : table->dataList)
            if (row.Level == level) row.Cheese = cell;
        table->ListDataToDict();
    }

    std::unique_ptr<testing_support::TestEngine> engine;
};

// Each test gets a game of its own in English. The screen is held by pointer so that a test can
// throw it away and start another one halfway.
class EvolutionScreenTest : public ::testing::Test {
protected:
    void SetUp() override { screen = std::make_unique<EvolutionScreen>(Languages::English); }
    void TearDown() override { screen.reset(); }
    std::unique_ptr<EvolutionScreen> screen;
};

TEST_F(EvolutionScreenTest, TheBarFillsPulsesWhenReadyAndFollowsThePlayersLevel) {
    EvolutionBar* bar = screen->Bar();
    ASSERT_NE(bar, nullptr);
    // One point short of the need. With a need of 100 the bar would aim at 1 - 1/100 = 0.99 and
    // not look ready.
    screen->SetExp(screen->Need() - 1);
    screen->engine->RunFor(0.6);
    EXPECT_FALSE(bar->IsReadyLook());
    EXPECT_NEAR(bar->barAnimation->TargetProgress(), 1.f - 1.f / static_cast<float>(screen->Need()), 1e-4);

    // No frame is run before the checks: the bar reacts within the call that changes the
    // experience.
    screen->SetExp(screen->Need());
    EXPECT_TRUE(bar->IsReadyLook());
    EXPECT_TRUE(bar->IsPulsing());
    EXPECT_TRUE(bar->barAnimation->IsPlaying);
    // Long enough to outlast the pulse. The pulse is a passing hint, whereas the ready look stays
    // for as long as the experience is enough.
    screen->engine->RunFor(5.5);
    EXPECT_FALSE(bar->IsPulsing());
    EXPECT_TRUE(bar->IsReadyLook());

    // A higher level needs more: the pet is no longer ready and the bar says so at once.
    Data::StaticData::Player().AddExp(Data::StaticData::Player().GetNeedExp());
    // Guards the premise. If the need had not grown past the unchanged experience, the two checks
    // below would say nothing about the level.
    ASSERT_GT(screen->Need(), Data::StaticData::Character().Exp.Value());
    EXPECT_FALSE(bar->IsReadyLook());
    EXPECT_FALSE(bar->barAnimation->IsPlaying);
}

// The light band over a ready bar sweeps while the button pulses, stands still once the pulse is over
// or the pet is no longer ready, and sweeps at its one speed however often the bar turned ready.
TEST_F(EvolutionScreenTest, TheBarsSweepStopsWhenToldAndNeverSpeedsUp) {
    EvolutionBar* bar = screen->Bar();
    ASSERT_NE(bar, nullptr);
    BarAnimation* band = bar->barAnimation.Get();
    ASSERT_NE(band, nullptr);
    auto& engine = *screen->engine;
    // The largest move of the band from one frame to the next over a few frames.
    auto largestStep = [&] {
        // Movement counts in both directions, so a result of 0 means that the band stood still in
        // each of the six frames.
        float largest = 0.f;
        for (int i = 0; i < 6; ++i) {
            const float before = band->offset;
            engine.RunFrames(1);
            largest = std::max(largest, std::abs(band->offset - before));
        }
        return largest;
    };
    // Repeating the cycle exposes sweeps that pile up. If each turn to ready added another one on
    // top of the last, the third round would move the band about three times its speed per frame
    // and break the limit below.
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("ready " + std::to_string(cycle + 1) + " times");
        screen->SetExp(screen->Need());
        ASSERT_TRUE(bar->IsPulsing());
        EXPECT_GT(largestStep(), 0.f);
        // The speed is a distance per frame here; the small extra allows for float rounding.
        EXPECT_LE(largestStep(), band->speed + 1e-5f);
        engine.RunFor(5.5);
        ASSERT_FALSE(bar->IsPulsing());
        EXPECT_EQ(largestStep(), 0.f) << "frozen at the end of the pulse";
        // Dropping below the need also prepares the next round, in which setting the full need has
        // to be a fresh turn to ready.
        screen->SetExp(screen->Need() - 1);
        EXPECT_EQ(largestStep(), 0.f) << "stopped when no longer ready";
    }
}

// For a person to look at: the ready bar twice after its pulse, half a second apart; the light band
// stands at the same place in both.
TEST_F(EvolutionScreenTest, ScreenshotsOfTheBarAfterItsPulse) {
    screen->SetExp(screen->Need());
    screen->engine->RunFor(5.5);
    ASSERT_FALSE(screen->Bar()->IsPulsing());
    // Compared exactly at the end: a band at rest is not written to, so not even rounding may
    // change its offset.
    const float frozenAt = screen->Bar()->barAnimation->offset;
    screen->Shoot("bar_after_pulse_first", Languages::English);
    screen->engine->RunFor(0.5);
    screen->Shoot("bar_after_pulse_later", Languages::English);
    EXPECT_EQ(screen->Bar()->barAnimation->offset, frozenAt);
}

TEST_F(EvolutionScreenTest, ANeedOfZeroCountsAsFullAndTheFinalStateHasADeadButton) {
    // A need of zero or less can't be divided by in a useful way, so it counts as full: 0 of 0 and
    // 5 of -3 both give 1, while 50 of 100 gives 0.5.
    EXPECT_FLOAT_EQ(EvolutionBar::Share(0, 0), 1.f);
    EXPECT_FLOAT_EQ(EvolutionBar::Share(5, -3), 1.f);
    EXPECT_FLOAT_EQ(EvolutionBar::Share(50, 100), 0.5f);
    auto& collection = Data::StaticData::CharacterCollection();
    // Takes the species with values 0 to 17 to the top. The first unlock of a new species gives
    // level 1 and each further one adds a level, so the inner loop goes on until GetOverMaxLevel
    // says the top is reached.
    for (int i = 0; i < 18; ++i)
        while (!collection.GetOverMaxLevel(static_cast<CharacterType>(i)))
            collection.UnlockCharacter(static_cast<CharacterType>(i), true);
    EvolutionBar* bar = screen->Bar();
    EXPECT_TRUE(bar->levelMaxUI->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bar->levelNormalUI->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bar->evolutionButton->GetGameObject()->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(bar->IsReadyLook());
}

TEST_F(EvolutionScreenTest, TheEvolveButtonOfAPetNotReadyToastsAndOpensNothing) {
    screen->SetExp(0);
    // Calls the handler directly, so the answer checked here is its own and doesn't depend on
    // whether the button can be pressed.
    screen->Bar()->OnClickEvolutionButton();
    EXPECT_EQ(screen->ToastText(), Localization::Extend::ToLocalize("cant_evolve"));
    EXPECT_FALSE(screen->Ui()->IsEvolutionViewOpened());
}

TEST_F(EvolutionScreenTest, AFiveHundredGemCellAsksForTheStoreWithOneGemShortAndLevelsUpWithEnough) {
    auto& collection = Data::StaticData::CharacterCollection();
    collection.UnlockCharacter(CharacterType::Cheese, true);  // level 2
    // The price of a level-up stands in the row of the level to be reached: Cheese is at 2, so row
    // 3 counts. The view splits the cell into the number 500 and the gem icon.
    screen->SetCheesePrice(3, "500_gem");
    screen->SetExp(screen->Need());
    auto& player = Data::StaticData::Player();
    player.SetGem(499);
    screen->Bar()->OnClickEvolutionButton();
    ASSERT_TRUE(screen->Ui()->IsEvolutionViewOpened());
    UIItem* levelUp = screen->View()->levelUpButton.Get();
    EXPECT_EQ(levelUp->GetText("price")->GetText(), "500");
    EXPECT_EQ(levelUp->GetImage("icon")->GetSprite(), engine::SpriteRegistry::Get("icon_main_gem"));

    ASSERT_NE(screen->Pets()->CurrentCharacterObj(), nullptr);
    screen->Press(levelUp);
    EXPECT_TRUE(screen->StoreQuestionShown()) << screen->ToastText();
    EXPECT_EQ(player.GetGem(), 499);
    EXPECT_TRUE(screen->Ui()->IsEvolutionViewOpened());
    // The question is taken away before the second try, so that the next press meets the view
    // alone.
    PopupManager::Instance()->HideYesNo();

    player.SetGem(500);
    screen->Press(levelUp);
    EXPECT_EQ(player.GetGem(), 500) << "the price waits for the evolution's result";
    EXPECT_FALSE(screen->Ui()->IsEvolutionViewOpened());
    // The view closed because an evolution began, so it must not ask for a move back to the room.
    // Closing it by its button or the back key does ask for that.
    EXPECT_FALSE(EvolutionViewStatus::Current().Value()->IsRequireMoveToOriginalRoom);
    EXPECT_TRUE(screen->Pets()->IsEvolution());
    // By now the result has been written and the price is taken: level 2 has become 3, and 500 -
    // 500 leaves 0 gems.
    screen->engine->RunFor(1.1);
    EXPECT_EQ(collection.GetCharacterLevel(CharacterType::Cheese), 3);
    EXPECT_EQ(player.GetGem(), 0);
}

// The price is taken once the evolution's result is written: when a write of the result fails the gems
// stay, on show and on the disk; when the gems' write fails the result is on the disk all the same.
TEST_F(EvolutionScreenTest, AFailedWriteNeverTakesTheMoneyWithoutTheEvolution) {
    // "failing" names the record whose write is made to fail, and "paidOnShow" tells whether the
    // gems in memory should be gone afterwards. They should be only where the result itself could
    // be written.
    struct Case {
        const char* what;
        bool levelUp;
        const char* failing;
        bool paidOnShow;
    };
    for (const Case& c :
         {Case{"a level-up whose pet's write fails", true, "CharacterCareSaveData", false},
          Case{"a level-up whose gems' write fails", true, "PlayerSaveData", true},
          Case{"a new species whose collection's write fails", false, "CharacterCollection", false}}) {
        SCOPED_TRACE(c.what);
        screen.reset();  // one engine at a time
        screen = std::make_unique<EvolutionScreen>(Languages::English);
        // Lives for one round, so it is gone before the next round replaces the screen.
        testing_support::DiskSaves disk;
        auto& collection = Data::StaticData::CharacterCollection();
        collection.UnlockCharacter(CharacterType::Cheese, false);  // level 2, written
        screen->SetCheesePrice(3, "500_gem");
        // A level-up costs what the cell above says, a new species the common value. The purse
        // holds exactly that sum, so a payment leaves 0 and a refusal leaves the price.
        const int price = c.levelUp ? 500 : ExtendClass::ToInt(ExtendClass::ToCommon("evolution_need_gem"));
        auto& player = Data::StaticData::Player();
        player.SetGem(price);
        screen->SetExp(screen->Need());
        // Puts the full experience on the disk beforehand. The stored 0 checked at the end can
        // then come only from the evolution's own write.
        SaveNLoadManager::SaveDataToLocal("CharacterCareSaveData");
        screen->Bar()->OnClickEvolutionButton();
        ASSERT_TRUE(screen->Ui()->IsEvolutionViewOpened());
        // The failure starts after the setup is done and ends before the records are read back, so
        // it hits the writes of the evolution and nothing else.
        disk.Fail({c.failing});
        screen->Press(c.levelUp ? screen->View()->levelUpButton.Get() : screen->View()->newSkinButton.Get());
        screen->engine->RunFor(1.1);
        disk.Heal();
        // The show plays in all three cases, even if its result could not be stored.
        ASSERT_TRUE(screen->Pets()->IsEvolution());
        EXPECT_EQ(player.GetGem(), c.paidOnShow ? 0 : price);
        auto storedPlayer = disk.Stored<Data::PlayerData>();
        auto storedCollection = disk.Stored<Data::CharacterCollection>();
        auto storedPet = disk.Stored<Data::CharacterData>();
        ASSERT_TRUE(storedPlayer && storedCollection && storedPet);
        EXPECT_EQ(storedPlayer->GetGem(), price) << "the gems' write failed or never came";
        // With the gems' write failing, the disk holds the new level and the spent experience next
        // to the old sum of gems. After a restart the player would have the evolution and the
        // money, which is the lesser harm.
        if (c.paidOnShow) {
            EXPECT_EQ(storedCollection->GetCharacterLevel(CharacterType::Cheese), 3);
            EXPECT_EQ(storedPet->Exp.Value(), 0);
        }
    }
}

// Around the show: the poops go and come back, the decorate button hides, and while the show waits for
// the tap no button of the bar can take it.
TEST_F(EvolutionScreenTest, TheShowPausesThePoopsAndTheBarsButtonsAndGivesThemBack) {
    auto generators = engine::FindObjectsOfType<PoopGenerator>();
    auto rules = engine::FindObjectsOfType<Rooms::DecorateButtonRule>();
    ASSERT_FALSE(generators.empty());
    ASSERT_FALSE(rules.empty());
    PoopGenerator* poops = generators.front();
    poops->Init();  // the start of play does it; this screen starts the pet by hand
    UIItem* decorate = rules.front()->decorateButton.Get();
    BottomView* bottom = screen->Ui()->BottomViewInstance.Get();
    // Low cleanliness makes poops appear. Their exact number is left open: it only has to be above
    // zero, and it is kept to compare with after the show.
    testing_support::SetCare(CareType::Clearness, 35);
    const int shown = poops->ShownPoopCount();
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(decorate->GetGameObject()->ActiveSelf());

    screen->SetExp(screen->Need());
    // A level-up, hence no species is named. The tests that want a new species pass false and name
    // it.
    ASSERT_TRUE(screen->Pets()->StartEvolutionIfReady(true, std::nullopt, false));
    // Checked without running a frame: the poops and the decorate button go in the same call that
    // starts the show.
    EXPECT_EQ(poops->ShownPoopCount(), 0);
    EXPECT_FALSE(decorate->GetGameObject()->ActiveSelf());
    // Brings the show to the point where it waits for the tap. Both groups must be invisible and
    // not interactable by then, because an invisible group that still takes input could swallow
    // the tap.
    screen->engine->RunFor(1.2);
    for (engine::CanvasGroup* group : {bottom->CareCanvasGroup.Get(), bottom->MiniGameCanvasGroup.Get()}) {
        EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
        EXPECT_FALSE(group->Interactable());
    }
    testing_support::TestInput(*screen->engine).Tap({270, 480});
    screen->engine->RunFrames(2);
    // Things come back at different times: the mini-game group is visible again right after the
    // tap, but the decorate button stays away until the show is over.
    EXPECT_FLOAT_EQ(bottom->MiniGameCanvasGroup->Alpha(), 1.f);
    EXPECT_FALSE(decorate->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(screen->engine->RunUntil([&] { return !screen->Pets()->IsEvolution(); }, 900));
    screen->engine->RunFrames(2);
    EXPECT_EQ(poops->ShownPoopCount(), shown);
    EXPECT_TRUE(decorate->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(bottom->MiniGameCanvasGroup->Interactable());
}

// When the bars come back after the show, the new pet stands on the living room's spot at its own size,
// and the bar shows the experience of now: none, as the evolution spent it while the bar was hidden.
TEST_F(EvolutionScreenTest, TheShowEndsWithTheNewPetOnItsSpotAtItsSizeAndTheBarEmpty) {
    screen->SetExp(screen->Need());
    // Lets the fill catch up with the experience. The check that follows makes sure the bar really
    // starts out full, or finding it empty later would prove nothing.
    screen->engine->RunFor(0.6);
    engine::Image* fill = screen->Bar()->barAnimation->_barImage.Get();
    ASSERT_FLOAT_EQ(fill->FillAmount(), 1.f);
    ASSERT_TRUE(screen->Pets()->StartEvolutionIfReady(false, CharacterType::PinkRabbit, false));
    screen->engine->RunFor(1.2);
    testing_support::TestInput(*screen->engine).Tap({270, 480});
    ASSERT_TRUE(screen->engine->RunUntil([&] { return !screen->Pets()->IsEvolution(); }, 900));
    ASSERT_TRUE(screen->Ui()->BottomViewInstance->IsVisible());
    EXPECT_LT(fill->FillAmount(), 0.01f);

    engine::GameObject* pet = screen->Pets()->CurrentCharacterObj();
    ASSERT_NE(pet, nullptr);
    // The object's name carries the species, so this tells that the pet was exchanged and not
    // merely given new data.
    EXPECT_EQ(pet->Name(), "character - PinkRabbit");
    engine::Transform* spot = VisualController::Instance()->GetCharacterWayPoint(IngameWaypoint::Mainroom);
    ASSERT_NE(spot, nullptr);
    // The pet must hang directly under the living room's spot; a pet left under a node of the show
    // would fail here.
    EXPECT_EQ(pet->Parent(), spot->GetGameObject());
    const auto info = screen->Pets()->TryGetCharacterInfo(CharacterType::PinkRabbit);
    ASSERT_TRUE(info.has_value());
    // PinkRabbit was unlocked by this very evolution, so the size expected is the one for level 1.
    const float size =
        CharacterManager::ScaleForLevel(*info, 1, Data::StaticData::CharacterCollection().GetMaxLevel());
    EXPECT_FLOAT_EQ(pet->GetTransform()->LocalScale().x, size);
}

// The room's pet stands behind the view's cards, so the view shows the pet itself, as it looks now.
TEST_F(EvolutionScreenTest, TheViewShowsThePetAsItLooksNowWithItsLevel) {
    auto& collection = Data::StaticData::CharacterCollection();
    // The cases run one after the other on the same screen, so the second starts from what the
    // first left behind.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        CharacterType shown;
        const char* level;
    } cases[] = {
        {"a new pet", [] {}, CharacterType::Cheese, "Lv.1"},
        {"a look of another species at level 2",
         [&] {
             // Two unlocks: the first brings Bee in at level 1, the second raises it to 2. The
             // change of appearance then makes the view show Bee and Bee's level instead of those
             // of Cheese.
             collection.UnlockCharacter(CharacterType::Bee, true);
             collection.UnlockCharacter(CharacterType::Bee, true);
             Data::StaticData::Character().ChangeCustomAppearance(CharacterType::Bee);
         },
         CharacterType::Bee, "Lv.2"},
    };
    screen->SetExp(screen->Need());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        screen->Ui()->ShowEvolutionView();
        EvolutionView* view = screen->View();
        ASSERT_NE(view->petImage.Get(), nullptr);
        // The loader may have no thumbnail to give. In that case the registry's sprite of the same
        // thumbnail name is the one to expect.
        auto portrait = UITextureLoader::Instance()->GetThumbnailSprite(c.shown);
        if (!portrait) portrait = engine::SpriteRegistry::Get(UITextureLoader::ThumbnailSpriteName(c.shown));
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(view->petImage->GetSprite(), portrait);
        EXPECT_EQ(view->petLevelText->GetText(), c.level);
        screen->Ui()->CloseEvolutionView(true);
    }
}

TEST_F(EvolutionScreenTest, TheBarsTreeButtonOpensTheTree) {
    UIItem* button = screen->Bar()->treeButton.Get();
    ASSERT_NE(button, nullptr);
    screen->Press(button);
    auto* tree = PopupManager::Instance()->FindPopup<PopupEvolutionTree>();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsShown());
}

TEST_F(EvolutionScreenTest, ALevelUpAtTheMaximumLevelToastsAndChargesNothing) {
    auto& collection = Data::StaticData::CharacterCollection();
    while (!collection.GetOverMaxLevel(CharacterType::Cheese))
        collection.UnlockCharacter(CharacterType::Cheese, true);
    screen->SetExp(screen->Need());
    screen->Ui()->ShowEvolutionView();
    // At the top level the view still opens. Its level-up card shows a price of 0 and the text for
    // the maximum, and the button can still be pressed so that it can answer with a toast.
    UIItem* levelUp = screen->View()->levelUpButton.Get();
    EXPECT_EQ(levelUp->GetText("price")->GetText(), "0");
    EXPECT_EQ(levelUp->GetText("desc")->GetText(), Localization::Extend::ToLocalize("max"));
    const int coins = Data::StaticData::Player().GetCoin();
    screen->Press(levelUp);
    EXPECT_EQ(screen->ToastText(), Localization::Extend::ToLocalize("charlv_max"));
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), coins);
    EXPECT_FALSE(screen->Pets()->IsEvolution());
}

// A request the evolution would refuse is answered with its toast and costs nothing.
TEST_F(EvolutionScreenTest, ARefusedRequestChargesNothing) {
    auto& player = Data::StaticData::Player();
    auto& collection = Data::StaticData::CharacterCollection();
    struct Case {
        const char* name;
        std::function<void()> arrange, restore;
        bool levelUp;
    };
    // Each case puts the game into a state that refuses an evolution and undoes it afterwards,
    // since the next case runs on the same screen and has to be refused for its own reason.
    const std::vector<Case> cases = {
        {"every species unlocked, not all at the top",
         [&] {
             // One unlock each is not enough for the top: Cheese goes from 1 to 2 and the others
             // come in at 1. There is no new species left to get, yet the collection isn't
             // finished either.
             for (int i = 0; i < 18; ++i) collection.UnlockCharacter(static_cast<CharacterType>(i), true);
         },
         [&] { collection.Init(); }, false},
        {"asleep, new species", [] { Data::StaticData::Character().CareData.SetIsSleep(true); },
         [] { Data::StaticData::Character().CareData.SetIsSleep(false); }, false},
        {"asleep, level-up", [] { Data::StaticData::Character().CareData.SetIsSleep(true); },
         [] { Data::StaticData::Character().CareData.SetIsSleep(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        screen->SetExp(screen->Need());
        // Round sums, set again for each case, so that any charge shows up as a difference.
        player.SetGem(1000);
        player.SetCoin(5000);
        screen->Ui()->ShowEvolutionView();
        // The handler itself: with every species unlocked the new-species button is dead anyway.
        if (c.levelUp)
            screen->Ui()->OnClickLevelUpButton();
        else
            screen->Ui()->OnClickNewSkinButton();
        EXPECT_EQ(player.GetGem(), 1000);
        EXPECT_EQ(player.GetCoin(), 5000);
        EXPECT_FALSE(screen->Pets()->IsEvolution());
        EXPECT_EQ(screen->ToastText(), Localization::Extend::ToLocalize("cant_evolve"));
        screen->Ui()->CloseEvolutionView(true);
        c.restore();
    }
}

TEST_F(EvolutionScreenTest, ClosingByButtonOrBackKeyAsksToGoBackToTheRoom) {
    screen->SetExp(screen->Need());
    // Round 0 uses the close button and round 1 the back key. Both must end in the same state,
    // with the bottom bar, which the view had hidden, visible again.
    for (int way = 0; way < 2; ++way) {
        screen->Ui()->ShowEvolutionView();
        EXPECT_FALSE(screen->Ui()->BottomViewInstance->IsVisible());
        if (way == 0)
            screen->Press(screen->View()->closeButton.Get());
        else
            screen->engine->PressBackKey();
        EXPECT_FALSE(screen->Ui()->IsEvolutionViewOpened());
        // Leaving without an evolution asks for the move back to the room; a view closed by a paid
        // level-up leaves this false.
        EXPECT_TRUE(EvolutionViewStatus::Current().Value()->IsRequireMoveToOriginalRoom);
        EXPECT_TRUE(screen->Ui()->BottomViewInstance->IsVisible());
    }
}

TEST_F(EvolutionScreenTest, TheTreeShowsTheUnlockedSpeciesAndLetsThemBePickedOnceAllAreCollected) {
    auto& collection = Data::StaticData::CharacterCollection();
    collection.UnlockCharacter(CharacterType::Bee, true);
    PopupManager::Instance()->ShowEvolutionTree();
    auto* tree = PopupManager::Instance()->FindPopup<PopupEvolutionTree>();
    ASSERT_NE(tree, nullptr);
    // Cheese is there from the start and Bee was just unlocked, so these two are shown. None of
    // the buttons may be pressed yet, not even those of the two, as the collection is incomplete.
    for (auto& [species, item] : tree->CharUIItems) {
        const bool unlocked = species == CharacterType::Cheese || species == CharacterType::Bee;
        EXPECT_EQ(item->GetGameObject()->ActiveSelf(), unlocked) << CharacterTypeName(species);
        EXPECT_FALSE(item->GetGameObject()->GetComponent<engine::Button>()->Interactable());
    }
    EXPECT_EQ(tree->DescText->GetText(), Localization::Extend::ToLocalize("completeinfo"));
    tree->Hide();

    for (int i = 0; i < 18; ++i) collection.UnlockCharacter(static_cast<CharacterType>(i), true);
    // Hiding does not destroy the popup, so the pointer found earlier serves for the second
    // opening too.
    PopupManager::Instance()->ShowEvolutionTree();
    EXPECT_EQ(tree->DescText->GetText(), Localization::Extend::ToLocalize("completeinfo2"));
    EXPECT_TRUE(tree->CharUIItems[CharacterType::Reaper]
                    ->GetGameObject()
                    ->GetComponent<engine::Button>()
                    ->Interactable());
    // A pick changes the look alone: the appearance becomes Reaper while the original one stays
    // Cheese. The tree closes itself.
    screen->Press(tree->CharUIItems[CharacterType::Reaper].Get());
    EXPECT_FALSE(tree->IsShown());
    EXPECT_EQ(Data::StaticData::Character().GetAppearance().CType(), CharacterType::Reaper);
    EXPECT_EQ(Data::StaticData::Character().OriginalAppearance().CType(), CharacterType::Cheese);
    // The data changes at once, but the object in the room needs a moment to be exchanged.
    screen->engine->RunFrames(2);
    EXPECT_EQ(screen->Pets()->CurrentCharacterObj()->Name(), "character - Reaper");
}

TEST_F(EvolutionScreenTest, TheConfirmPopupKeepsItselfOpenWhenAskedTo) {
    auto* popups = PopupManager::Instance();
    auto* confirm = popups->EvolutionConfirm();
    ASSERT_NE(confirm, nullptr);
    int yes = 0, no = 0;
    confirm->Setup(PopupYesNo::YesNoSetting(
        "?", [&] { ++yes; }, [&] { ++no; }, std::string("500"), std::nullopt, false, true,
        PopupYesNo::YesNoSetting::YesIconSetting::MainGemDefaultSetting(), false, true));
    confirm->Show();
    EXPECT_TRUE(confirm->yesIcon->GetGameObject()->ActiveSelf());
    // A tap on the dimmed area around the popup neither closes it nor counts as a no.
    confirm->OnClickDim();
    EXPECT_TRUE(confirm->IsShown());
    EXPECT_EQ(no, 0);
    // With these settings a yes runs its action and leaves the popup open, so closing it is up to
    // the caller. A no runs its action and closes.
    confirm->OnClickYes();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(confirm->IsShown());
    confirm->OnClickNo();
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(confirm->IsShown());
}

// The ready bar, the view, a frame of the spin, the new species and the tree, for a person to look at.
// The spin of the show shakes the main camera within its magnitude around where it stood, and the
// camera is back there, still, when the show is over.
TEST_F(EvolutionScreenTest, TheSpinShakesTheMainCameraAndItComesBackToRest) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* shake = camera->GetGameObject()->GetComponent<CameraShake>();
    ASSERT_NE(shake, nullptr) << "the main camera carries no shake";
    engine::Transform* t = camera->GetTransform();
    screen->SetExp(screen->Need());
    ASSERT_TRUE(screen->Pets()->StartEvolutionIfReady(false, CharacterType::PinkRabbit, false));
    screen->engine->RunFor(1.2);
    // The camera stands still while the show waits for the tap: that is its rest.
    const glm::vec3 rest = t->LocalPosition();
    testing_support::TestInput(*screen->engine).Tap({270, 480});
    // The shake does not start with the tap itself but at a later point of the show, so the test
    // waits for it before measuring.
    ASSERT_TRUE(screen->engine->RunUntil([&] { return shake->IsShaking(); }, 300));
    float furthest = 0.f;
    for (int frame = 0; frame < 30; ++frame) {
        screen->engine->RunFrames(1);
        const glm::vec3 offset = t->LocalPosition() - rest;
        // The limit of 0.015 holds for x and y separately, with a little room for rounding. The
        // depth must not change at all.
        EXPECT_LE(std::abs(offset.x), 0.015f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.015f + 1e-5f);
        EXPECT_FLOAT_EQ(offset.z, 0.f);
        furthest = std::max(furthest, std::max(std::abs(offset.x), std::abs(offset.y)));
    }
    // A single frame of a shake may happen to lie close to rest, so the largest offset of the 30
    // frames is judged, against a fifth of the limit.
    EXPECT_GT(furthest, 0.003f) << "the camera did not move";
    ASSERT_TRUE(screen->engine->RunUntil([&] { return !screen->Pets()->IsEvolution(); }, 900));
    EXPECT_FALSE(shake->IsShaking());
    const glm::vec3 after = t->LocalPosition();
    EXPECT_FLOAT_EQ(after.x, rest.x);
    EXPECT_FLOAT_EQ(after.y, rest.y);
    EXPECT_FLOAT_EQ(after.z, rest.z);
}

// Has no screen member, because the language comes with the parameter. The test makes its screen
// as a local, which is also cleaned up when an ASSERT leaves the test early.
class EvolutionScreenshotTest : public ::testing::TestWithParam<Languages> {};

TEST_P(EvolutionScreenshotTest, TheBarTheViewTheShowAndTheTree) {
    const Languages language = GetParam();
    EvolutionScreen screen(language);
    auto& collection = Data::StaticData::CharacterCollection();
    // Bee at level 1 and Puppy at level 2 join Cheese, so the tree has more than one species to
    // show.
    collection.UnlockCharacter(CharacterType::Bee, true);
    collection.UnlockCharacter(CharacterType::Puppy, true);
    collection.UnlockCharacter(CharacterType::Puppy, true);
    screen.SetExp(screen.Need());
    screen.engine->RunFor(0.8);
    if (language == Languages::English) screen.Shoot("readybar", language);

    screen.Ui()->ShowEvolutionView();
    screen.engine->RunFor(0.5);
    screen.Shoot("view", language);
    // The view shows the pet large in its middle; the one in the room does not peek out under its cards.
    engine::GameObject* pet = screen.Pets()->CurrentCharacterObj();
    ASSERT_NE(pet, nullptr);
    // An area of zero stands for a pet that isn't drawn anywhere on the screen.
    const auto area = [](const engine::Rect& r) { return r.width * r.height; };
    EXPECT_EQ(area(screenshots::ScreenRectOf(pet)), 0.f) << "the room's pet shows under the evolution view";

    PopupManager::Instance()->ShowEvolutionTree();
    screen.engine->RunFor(0.6);
    screen.Shoot("tree", language);
    // The tree lies over the view, so it goes first.
    PopupManager::Instance()->Pop(false);

    screen.Ui()->CloseEvolutionView(false);
    screen.engine->RunFrames(2);
    EXPECT_GT(area(screenshots::ScreenRectOf(pet)), 0.f) << "the pet did not come back with the view closed";
    ASSERT_TRUE(screen.Pets()->StartEvolutionIfReady(false, CharacterType::PinkRabbit, false));
    screen.engine->RunFor(1.2);
    screen.Shoot("tap", language);
    // The hint to tap stands clear of the pet.
    BottomView* bottom = screen.Ui()->BottomViewInstance.Get();
    // Passes silently if the text or the pet is missing or inactive, so a caller that needs the
    // text to be there must assert that itself, as is done for the hint. The pet is looked up at
    // each call because the evolution exchanges it.
    const auto clear = [&](engine::GameObject* over, const char* what) {
        engine::GameObject* shown = screen.Pets()->CurrentCharacterObj();
        if (!over || !over->ActiveInHierarchy() || !shown) return;
        const engine::Rect a = screenshots::ScreenRectOf(over), b = screenshots::ScreenRectOf(shown);
        // Two rectangles overlap only if they do so on both axes. Touching edges are fine: a text
        // from 100 to 200 and a pet from 200 to 300 don't overlap.
        EXPECT_FALSE(a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax())
            << what << " [" << a.y << ".." << a.YMax() << "] covers the pet [" << b.y << ".." << b.YMax()
            << "]";
    };
    ASSERT_TRUE(bottom->PressTouchText->GetGameObject()->ActiveInHierarchy()) << "no hint to tap";
    clear(bottom->PressTouchText->GetGameObject(), "the hint to tap");
    testing_support::TestInput(*screen.engine).Tap({270, 480});
    screen.engine->RunFor(3.5);
    screen.Shoot("show_mid", language);
    screen.engine->RunFor(2.05);
    // Together with the two runs before, 3.5 + 2.05 + 0.45, this is 6 seconds of running after the
    // tap, when the new species is on show.
    screen.engine->RunFor(0.45);
    screen.Shoot("newspecies", language);
    clear(bottom->EvolutionFinishMent->GetGameObject(), "the level-up banner");
    ASSERT_TRUE(screen.engine->RunUntil([&] { return !screen.Pets()->IsEvolution(); }, 600));
    screen.engine->RunFrames(4);
    screen.Shoot("after", language);
    // Checked once more after the show, when the pet stands in the room again; a banner that has
    // gone by then passes.
    clear(bottom->EvolutionFinishMent->GetGameObject(), "the level-up banner");
}

// Each of these languages has its own ending in Shoot, so no picture overwrites that of another
// language.
INSTANTIATE_TEST_SUITE_P(Languages, EvolutionScreenshotTest,
                         ::testing::Values(Languages::English, Languages::Japanese, Languages::Arabic,
                                           Languages::German, Languages::Chinese_TW));

}  // namespace
