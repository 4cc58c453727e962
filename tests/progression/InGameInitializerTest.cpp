// The in-game start: the rooms, the pet woken, play with the camera and the back key, the entry popups
// once per process, and the teardown when the scene is left.
#include "progression/InGameInitializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Register.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/services/IPopupOpeners.h"
#include "core/services/IPopupRelay.h"
#include "core/services/ITutorial.h"
#include "pet/CharacterManager.h"
#include "pet/DidovazoduController.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/TestWav.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/Register.h"
#include "progression/rooms/RoomDecorator.h"
#include "support/TestEngine.h"

using TBTutorial::Scripts::TutorialType;

namespace {

// Reports the tutorial as complete whatever its type, so the start of play goes straight on. The
// count of starts serves the first-run test, whose derived double answers the other way.
struct FinishedTutorial : core::ITutorial {
    bool IsComplete(TutorialType) override { return true; }
    void StartTutorial(TutorialType) override { ++starts; }
    int starts = 0;
};
struct RecordingRelay : core::IPopupRelay {
    // Records only how many entries each call hands over, so {1} means one call with one popup.
    // The entries are not opened and the completion callback is dropped.
    void ShowRelayPopup(std::vector<Entry> popups, std::function<void()>) override {
        calls.push_back(popups.size());
    }
    std::vector<std::size_t> calls;
};
struct RecordingPopups : core::IPopupOpeners {
    void ShowYesNo(const std::string& key, std::function<void()>) override { keys.push_back(key); }
    std::vector<std::string> keys;
};

// The registered layers, the shipped tables, new-game records and the in-game scene as the game loads it.
class InGameInitializerTest : public ::testing::Test {
protected:
    // Much of the state used here is static and outlives a fixture, so it is reset before the
    // start as well as in TearDown. Layers and doubles are registered and the tables loaded before
    // a test enters the scene, because the initializer needs them as soon as it starts.
    void SetUp() override {
        Rooms::RoomDecorator::ResetForTests();
        VisualController::ResetForTests();
        // Left true by an earlier test, this would keep the relay from being called in the present
        // one.
        InGameInitializer::OneTimeChecked = false;
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine::PlayerPrefs::Open(dir.Path() / "prefs.json");
        engine::SoundManager::UseBackend(std::make_unique<engine::NullAudioBackend>());
        core::Register();
        pet::Register();
        progression::Register();
        core::Services::Register<core::ITutorial>(&tutorial);
        core::Services::Register<core::IPopupRelay>(&relay);
        core::Services::Register<core::IPopupOpeners>(&popups);
        engine::SpriteRegistry::LoadDefinitions();
        DataTableLoader::Instance()->StartProcess();
        Data::StaticData::Room().OnLoaded();
        GameManager::Initialize();
    }
    void TearDown() override {
        engine.RunFrames(1);
        engine::SoundManager::Close();
        engine::PlayerPrefs::Close();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
        Rooms::RoomDecorator::ResetForTests();
        VisualController::ResetForTests();
        InGameInitializer::OneTimeChecked = false;
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // Names the scene before loading it, so code run by the load already finds Ingame as the
    // current one. The two frames let the new objects start before the test looks at them.
    void EnterHome() {
        SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
        engine::SceneManager::LoadScene("Ingame");
        engine.RunFrames(2);
    }
    static IngameWaypoint Waypoint() { return VisualController::CurrentIngameWaypoint().Value(); }
    static CareData& Care() { return Data::StaticData::Character().CareData; }
    // Builds the action the initializer would register, the same object with the same method, and
    // counts its equals in the back list. Handlers of other objects do not change the result.
    static int HandlersOf(InGameInitializer* initializer) {
        const GameManager::BackAction mine(initializer, &InGameInitializer::OnEscapeKeyPressed);
        int n = 0;
        for (const auto& a : GameManager::BackActions()) n += a == mine ? 1 : 0;
        return n;
    }

    // Declared first, so it is constructed before the temporary directory and the doubles and
    // destroyed after them.
    testing_support::TestEngine engine{std::make_unique<engine::HeadlessRenderer>(540, 960)};
    testing_support::TempDir dir;
    FinishedTutorial tutorial;
    RecordingRelay relay;
    RecordingPopups popups;
};

TEST_F(InGameInitializerTest, ANewGameShowsThePetInTheLivingRoomAndHandsTheEntryPopupsOver) {
    EnterHome();
    auto* pet = CharacterManager::Instance()->CurrentCharacterObj();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(Waypoint(), IngameWaypoint::Mainroom);
    auto* stand = VisualController::Instance()->GetCharacterWayPoint(IngameWaypoint::Mainroom);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(pet->GetTransform()->Parent(), stand);
    EXPECT_TRUE(DidovazoduController::Instance()->IsCareLoopRunning());
    EXPECT_EQ(relay.calls, std::vector<std::size_t>{1});  // a new game's first attendance day is claimable
    EXPECT_TRUE(InGameInitializer::OneTimeChecked);
}

// The back key by waypoint; it always ends at the initializer.
TEST_F(InGameInitializerTest, TheBackKeyMovesTowardsTheLivingRoomAndThenAsksToLeave) {
    EnterHome();
    auto* view = VisualController::Instance();
    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    GameManager::RunBackActions();
    EXPECT_EQ(Waypoint(), IngameWaypoint::Mainroom);
    EXPECT_TRUE(popups.keys.empty());
    // In the living room there is nowhere left to go, so the press asks to leave. The double drops
    // the callback, so the game stays open.
    GameManager::RunBackActions();
    EXPECT_EQ(popups.keys, std::vector<std::string>{"game_exit"});

    struct Case {
        IngameWaypoint from;
        bool asleep;
        IngameWaypoint to;
        bool asks;
    };
    // The toilet and the tub lie one step behind the bathroom, so from the tub it takes two
    // presses to reach the living room. The two bedroom rows differ only in sleep: awake, the key
    // moves to the living room; asleep, it leaves the pet in bed and asks at once.
    for (const Case& c : {Case{IngameWaypoint::Toilets, false, IngameWaypoint::Bathroom, false},
                          Case{IngameWaypoint::Bathtub, false, IngameWaypoint::Bathroom, false},
                          Case{IngameWaypoint::Bathroom, false, IngameWaypoint::Mainroom, false},
                          Case{IngameWaypoint::Bedroom, false, IngameWaypoint::Mainroom, false},
                          Case{IngameWaypoint::Bedroom, true, IngameWaypoint::Bedroom, true}}) {
        // Without this the game_exit asked above would be counted for the first row.
        popups.keys.clear();
        Care().SetIsSleep(c.asleep);
        view->MoveToWaypoint(c.from);
        GameManager::RunBackActions();
        EXPECT_EQ(Waypoint(), c.to) << static_cast<int>(c.from) << " asleep " << c.asleep;
        EXPECT_EQ(popups.keys.size(), c.asks ? 1u : 0u) << static_cast<int>(c.from) << " asleep " << c.asleep;
    }
}

TEST_F(InGameInitializerTest, APetSavedAsleepStartsOutOfBedInTheLivingRoom) {
    // Set before the scene loads, as a save made during sleep would leave it: the start has to
    // clear the flag itself.
    Care().SetIsSleep(true);
    EnterHome();
    EXPECT_FALSE(Care().GetIsSleep());
    EXPECT_EQ(Waypoint(), IngameWaypoint::Mainroom);
}

// The tutorial's end calls AfterTutorial again: still one back handler.
TEST_F(InGameInitializerTest, ASecondStartOfPlayLeavesOneBackHandler) {
    EnterHome();
    auto* initializer = engine::FindObjectOfType<InGameInitializer>();
    ASSERT_NE(initializer, nullptr);
    initializer->AfterTutorial(IngameWaypoint::Mainroom);
    EXPECT_EQ(HandlersOf(initializer), 1);
    // With a pet already there, CreateCharacter hands back the same one instead of making a
    // second.
    EXPECT_EQ(CharacterManager::Instance()->CurrentCharacterObj(),
              CharacterManager::Instance()->CreateCharacter());
}

// Coming back (from the island, say) starts play again, without the entry popups; leaving in between
// takes the pet, the loop, the back handler and a sleeping voice down.
TEST_F(InGameInitializerTest, LeavingTearsDownAndReturningStartsAgainWithoutEntryPopups) {
    EnterHome();
    // The kitchen, not the living room where a new game starts, so that the check after the return
    // can tell a kept waypoint from a default one.
    VisualController::Instance()->MoveToWaypoint(IngameWaypoint::Kitchen);
    auto* care = DidovazoduController::Instance();
    care->sleepingAudioID = engine::SoundManager::PlaySound(testing_support::MakeClip("sleep", 2.0), true);
    ASSERT_NE(engine::SoundManager::Find(care->sleepingAudioID), nullptr);
    // A copy, because the teardown sets the field to -1 and the old id is needed to ask whether
    // the voice is gone.
    const int voice = care->sleepingAudioID;

    engine::SceneManager::RegisterScene("Away", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Away");
    engine.RunFrames(2);
    EXPECT_EQ(CharacterManager::Instance()->CurrentCharacterObj(), nullptr);
    EXPECT_FALSE(care->IsCareLoopRunning());
    EXPECT_EQ(engine::SoundManager::Find(voice), nullptr);
    EXPECT_EQ(care->sleepingAudioID, -1);
    EXPECT_TRUE(GameManager::BackActions().size() <= 1u);  // at most the decorator's

    EnterHome();
    EXPECT_NE(CharacterManager::Instance()->CurrentCharacterObj(), nullptr);
    EXPECT_TRUE(care->IsCareLoopRunning());
    EXPECT_EQ(Waypoint(), IngameWaypoint::Kitchen);  // the waypoint the home view last held
    // Still the one call of the first entry: OneTimeChecked outlives the scene.
    EXPECT_EQ(relay.calls.size(), 1u);
    // Looked up afresh, since the second load built a new initializer.
    EXPECT_EQ(HandlersOf(engine::FindObjectOfType<InGameInitializer>()), 1);
}

TEST_F(InGameInitializerTest, AnUnfinishedFirstRunStartsTheTutorialAndWaitsForIt) {
    struct Unfinished : FinishedTutorial {
        bool IsComplete(TutorialType) override { return false; }
    } unfinished;
    // Must be in place before the home is entered, because the initializer asks for completion as
    // it starts. One start with neither pet nor entry popups shows that it then waits.
    core::Services::Register<core::ITutorial>(&unfinished);
    EnterHome();
    EXPECT_EQ(unfinished.starts, 1);
    EXPECT_EQ(CharacterManager::Instance()->CurrentCharacterObj(), nullptr);
    EXPECT_TRUE(relay.calls.empty());
    // The double above is a local and dies with this body, while TearDown still runs a frame, so
    // the fixture's own is put back first.
    core::Services::Register<core::ITutorial>(&tutorial);
}

// The pet in the real home at 540x960, into pet_home/ of the build folder, for a look by eye: every
// species in the living room, one in each room, and asleep in the bedroom by night.
TEST_F(InGameInitializerTest, RendersThePetInEveryRoom) {
    const std::filesystem::path out = std::filesystem::current_path() / "pet_home";
    std::filesystem::create_directories(out);
    EnterHome();
    auto* pets = CharacterManager::Instance();
    auto* view = VisualController::Instance();
    // Runs 0.4 seconds before the picture so movements can settle. A failed ASSERT inside returns
    // from the lambda only, and the loops below go on.
    auto shoot = [&](const std::string& name) {
        engine.RunFor(0.4);
        const std::string path = (out / (name + ".png")).string();
        ASSERT_TRUE(engine.Get().GetRenderer()->SaveScreenshot(path));
    };
    for (int i = 0; i < kCharacterTypeCount; ++i) {
        const auto type = static_cast<CharacterType>(i);
        pets->DestroyCharacter();
        Data::StaticData::Character().ChangeCustomAppearance(type);
        // The change of appearance may already have made the new pet, so one is created only when
        // there is none.
        if (!pets->CurrentCharacterObj()) pets->CreateCharacter();
        ASSERT_NE(pets->CurrentCharacterObj(), nullptr) << CharacterTypeName(type);
        shoot("living_" + std::string(CharacterTypeName(type)));
    }
    pets->DestroyCharacter();
    Data::StaticData::Character().ChangeCustomAppearance(CharacterType::Cheese);
    if (!pets->CurrentCharacterObj()) pets->CreateCharacter();
    const std::pair<IngameWaypoint, const char*> rooms[] = {
        {IngameWaypoint::Mainroom, "mainroom"}, {IngameWaypoint::Kitchen, "kitchen"},
        {IngameWaypoint::Bedroom, "bedroom"},   {IngameWaypoint::Bathroom, "bathroom"},
        {IngameWaypoint::Toilets, "toilets"},   {IngameWaypoint::Bathtub, "bathtub"}};
    for (const auto& [waypoint, name] : rooms) {
        view->MoveToWaypoint(waypoint);
        EXPECT_EQ(pets->CurrentCharacterObj()->GetTransform()->Parent(), view->GetCharacterWayPoint(waypoint))
            << name;
        shoot(std::string("room_") + name);
    }
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    // Sleep is put together by hand: the flag, the action, the animation, then a bluish light
    // (blue 0.62 over red 0.42) and the lamp.
    Care().SetIsSleep(true);
    pets->PlaySleepAction();
    pets->PlayAnimation(CharacterAnimationState::Sleeping);
    view->AnimateMainLightColor(engine::Color{0.42f, 0.46f, 0.62f, 1.f}, 0.f);
    view->SetActiveLampLight(true);
    shoot("asleep_bedroom");
}

}  // namespace
