/*
 * Follows an evolution from the request to the end of its show. A request is checked first, and a
 * refusal must raise no start event and leave the fake UI as it was. An accepted one saves its
 * result within about a second, then waits for a tap; the spin, the flash and the closing toast
 * follow before the phase returns to Idle. The fixture counts start and finish events, and the
 * fake UI records what the show asked of the screen. Tests that edit the species table do so
 * before StartPet, which sets up the service that reads it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PetFixture.h"
#include "core/data/CharacterCollection.h"
#include "core/data/tables/CharactersInfo.h"
#include "pet/CharacterActions.h"
#include "pet/CharacterEvolutionController.h"
#include "pet/IEvolutionUi.h"
#include "pet/SpinTrail.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/world/SpriteRenderer.h"
#include "support/TestInput.h"

using namespace pet_test;

namespace {

// The screen as the show leaves it: what is visible, the fade screen, the ready bar, toasts.
class FakeEvolutionUi : public pet::IEvolutionUi {
public:
    void RemoveAllFloatingUIItems() override { ++floatingReleased; }
    void SetUIVisibility(bool visible) override { barsVisible = visible; }
    void SetActiveFadeScreen(bool active) override { fadeActive = active; }
    void SetColorFadeScreen(const engine::Color& color) override { fadeColor = color; }
    engine::Color GetColorFadeScreen() override { return fadeColor; }
    // Jumps to the target at once and ignores the duration. The highest alpha is kept, because the
    // screen is clear again by the time a test looks.
    void FadeToScreen(float alpha, float) override {
        fadeColor = fadeColor.WithAlpha(alpha);
        maxFadeAlpha = std::max(maxFadeAlpha, alpha);
    }
    void CloseAllPopups() override { ++popupPurges; }
    void SetReadyEvolution(bool r) override { ready = r; }
    void PlayEvolutionFinishMent() override { ++finishMents; }
    void ShowToast(const std::string& key) override { toasts.push_back(key); }
    // The two counters only go up, so a screen that was cleared and then restored still counts as
    // touched.
    bool Untouched() const { return floatingReleased == 0 && popupPurges == 0 && barsVisible && !fadeActive; }

    bool barsVisible = true, fadeActive = false, ready = false;
    engine::Color fadeColor = engine::Color::Clear();
    float maxFadeAlpha = 0.f;
    int floatingReleased = 0, popupPurges = 0, finishMents = 0;
    std::vector<std::string> toasts;
};

class EvolutionTest : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        core::Services::Register<pet::IEvolutionUi>(&ui);
        // Init gives a collection without earlier unlocks; the refusal cases below use the same
        // call to undo theirs.
        Collection().Init();
        Collection().OnLoaded();
    }
    void TearDown() override {
        // The registry holds the address of a member of this fixture, so the entry goes before the
        // member does.
        core::Services::Unregister<pet::IEvolutionUi>(&ui);
        PetFixture::TearDown();
    }
    // The pet service with the pet in the main room; tables edited before this are the ones it reads.
    void StartPet() {
        pets = CharacterManager::Instance();
        pets->Init();
        // Call StartPet once per test: a second call would add both handlers again and double the
        // counts.
        pets->onEvolutionStart.Add([this] { ++starts; });
        pets->onEvolutionFinished.Add([this] { ++finishes; });
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_NE(pets->CreateCharacter(), nullptr);
    }
    int Need() { return Data::StaticData::Character().GetEvolutionNeedExp(); }
    void SetExp(int exp) { Data::StaticData::Character().Exp.SetValue(exp); }
    Data::CharacterCollection& Collection() { return Data::StaticData::CharacterCollection(); }
    // Unlocking a species that is already unlocked raises its level, and that is what brings this
    // loop to its end.
    void MaxOut(CharacterType species) {
        while (!Collection().GetOverMaxLevel(species)) Collection().UnlockCharacter(species, true);
    }
    void MaxOutAll() {
        // Species are taken as the enum values 0 to 17. A new species has to raise this bound, and
        // those of the loops in the tests below.
        for (int i = 0; i < 18; ++i) MaxOut(static_cast<CharacterType>(i));
    }
    // The controller is null on a service that has only been initialised, so use this after a
    // request has been accepted.
    CharacterEvolutionController::Phase Phase() { return pets->EvolutionController()->CurrentPhase(); }
    // The player's tap, then the show to its end.
    void TapAndWatch() {
        testing_support::TestInput(*engine).Tap({200, 300});
        // The limit makes a show that hangs fail here instead of blocking the whole run.
        ASSERT_TRUE(engine->RunUntil([this] { return !pets->IsEvolution(); }, 1200));
    }

    FakeEvolutionUi ui;
    CharacterManager* pets = nullptr;
    int starts = 0, finishes = 0;
};

TEST_F(EvolutionTest, ExperienceOneShortIsRefusedUnlessTheExperienceIsWaived) {
    StartPet();
    // One point short is the closest refusal; the last lines of this test show that exactly Need()
    // is enough.
    SetExp(Need() - 1);
    // Starts as the opposite of the expected answer, so the check below proves that the call wrote
    // it.
    EvolutionState state = EvolutionState::Ready;
    EXPECT_FALSE(pets->IsEvolutionReady(&state));
    EXPECT_EQ(state, EvolutionState::NotEnoughExp);
    EXPECT_FALSE(pets->StartEvolutionIfReady(true, std::nullopt, false));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "진화가 가능한 상태가 아닙니다 : NotEnoughExp"));
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(ui.Untouched());

    // The last argument waives the experience, so the same pet, still one point short, is
    // accepted. The first visible effects must be there when the call returns.
    EXPECT_TRUE(pets->StartEvolutionIfReady(false, CharacterType::Bee, true));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(pets->IsEvolution());
    EXPECT_EQ(ui.popupPurges, 1);
    EXPECT_TRUE(ui.fadeActive);
    EXPECT_FALSE(ui.barsVisible);

    SetExp(Need());
    // The readiness check looks at experience and candidates and still answers Ready while this
    // show is running.
    EXPECT_TRUE(pets->IsEvolutionReady(&state));
    EXPECT_EQ(state, EvolutionState::Ready);
}

TEST_F(EvolutionTest, WithEverySpeciesAtTheMaximumLevelNothingIsOffered) {
    StartPet();
    MaxOutAll();
    // Three times the needed experience, so the refusal can only come from the lack of anything to
    // evolve into.
    SetExp(Need() * 3);
    EvolutionState state = EvolutionState::Ready;
    EXPECT_FALSE(pets->IsEvolutionReady(&state));
    EXPECT_EQ(state, EvolutionState::NotExist);
    EXPECT_FALSE(pets->IsExistNextCharacter());
    // Neither waiving the experience nor naming a species may get past the maximum level.
    for (bool ignoreExp : {false, true}) {
        EXPECT_FALSE(pets->StartEvolutionIfReady(true, std::nullopt, ignoreExp));
        EXPECT_FALSE(pets->StartEvolutionIfReady(false, std::nullopt, ignoreExp));
        EXPECT_FALSE(pets->StartEvolutionIfReady(false, CharacterType::Bee, ignoreExp));
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "진화가 가능한 상태가 아닙니다 : NotExist"));
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(ui.Untouched());
}

// Every request that cannot be played is refused before anything is shown or raised.
TEST_F(EvolutionTest, ARequestThatCannotBePlayedIsRefusedBeforeAnythingShows) {
    StartPet();
    SetExp(Need());
    struct Case {
        const char* name;
        // Each case breaks one condition and then undoes it, so the next one starts from a state
        // in which the request would be accepted.
        std::function<void()> arrange, restore;
        bool isLevelUp;
        const char* error;  // nullptr: refused without a word
    };
    const std::vector<Case> cases = {
        {"level-up at the maximum level", [&] { MaxOut(CharacterType::Cheese); },
         [&] { Collection().Init(); }, true, "만렙입니다"},
        {"no locked species left",
         [&] {
             // One unlock for each species is enough: the case needs no species to be locked, not
             // every species to be at its maximum.
             for (int i = 0; i < 18; ++i) Collection().UnlockCharacter(static_cast<CharacterType>(i), true);
         },
         [&] { Collection().Init(); }, false, "진화할 수 있는 캐릭터가 없습니다."},
        {"asleep", [&] { Care().SetIsSleep(true); }, [&] { Care().SetIsSleep(false); }, true, nullptr},
        {"no pet", [&] { pets->DestroyCharacter(); }, [&] { pets->CreateCharacter(); }, true,
         "characterObject가 null입니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_FALSE(pets->StartEvolutionIfReady(c.isLevelUp, std::nullopt, false));
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        }
        // The count runs over all cases, so one wrong start would also fail the cases after it.
        EXPECT_EQ(starts, 0);
        EXPECT_FALSE(pets->IsEvolution());
        EXPECT_TRUE(ui.Untouched());
        c.restore();
    }
    // With everything back the same request is accepted.
    EXPECT_TRUE(pets->StartEvolutionIfReady(true, std::nullopt, false));
}

TEST_F(EvolutionTest, ATargetWithoutARowIsRefused) {
    auto* table = loader->GetTable<DataTableKey::Characters>();
    std::erase_if(table->dataList,
                  [](const CharactersInfo& r) { return r.key == static_cast<int>(CharacterType::Bee); });
    // Only the list was edited, so the keyed lookup is built from it again. Both happen before
    // StartPet.
    table->ListDataToDict();
    StartPet();
    // The experience is waived, which leaves the missing row as the reason for the refusal.
    EXPECT_FALSE(pets->StartEvolutionIfReady(false, CharacterType::Bee, true));
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(ui.Untouched());
}

TEST_F(EvolutionTest, ANewSpeciesRaisesTheLowValuesToFiftyWithoutAChangeEvent) {
    StartPet();
    // The four values surround the limit: 50 and 51 stay as they are, while 0 and 30 are lifted to
    // 50. It is a floor and not a fixed value, so a well-kept pet loses nothing.
    SetCare(CareType::Play, 50);
    SetCare(CareType::Hungry, 51);
    SetCare(CareType::Sleepy, 0);
    SetCare(CareType::Clearness, 30);
    int events = 0;
    // Subscribed after the values are arranged, since those changes would be counted as well.
    Care().SubscribeAnyValueChanged(CareData::ValueChanged([&](CareType, int, int) { ++events; }));
    SetExp(Need());
    ASSERT_TRUE(pets->StartEvolutionIfReady(false, std::nullopt, false));
    // The result is applied during the first second, before any tap, so the show need not be
    // played out to check it.
    engine->RunFor(1.1);
    EXPECT_EQ(Care().GetCareValue(CareType::Play), 50);
    EXPECT_EQ(Care().GetCareValue(CareType::Hungry), 51);
    EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 50);
    EXPECT_EQ(Care().GetCareValue(CareType::Clearness), 50);
    EXPECT_EQ(events, 0);
}

TEST_F(EvolutionTest, ALevelUpLeavesTheCareValuesAlone) {
    StartPet();
    // 10 is well below the floor that a new species would get, so an unchanged 10 separates the
    // two kinds of evolution.
    SetCare(CareType::Sleepy, 10);
    SetExp(Need());
    ASSERT_TRUE(pets->StartEvolutionIfReady(true, std::nullopt, false));
    engine->RunFor(1.1);
    EXPECT_EQ(Care().GetCareValue(CareType::Sleepy), 10);
    EXPECT_EQ(Collection().GetCharacterLevel(CharacterType::Cheese), 2);
}

TEST_F(EvolutionTest, ATiePicksOnlyAmongTheTiedSpecies) {
    // Bear and Bee score cute + lazy + smart = 60, the Puppy cute + smart + txiste = 45, the rest 5.
    auto* table = loader->GetTable<DataTableKey::Characters>();
    for (CharactersInfo& row : table->dataList) {
        const auto species = static_cast<CharacterType>(row.key);
        // The combination decides which stats are added up for a species. Two species share the
        // best one to make the tie, the Puppy is a clear second, and the others stay far behind.
        row.combination = species == CharacterType::Bear || species == CharacterType::Bee ? 1
                          : species == CharacterType::Puppy                               ? 4
                                                                                          : 3;
    }
    table->ListDataToDict();
    StartPet();
    auto& stats = Data::StaticData::Character().Stat;
    // Cleared first, so stats the pet already had cannot shift the scores.
    stats = Data::Stats{};
    stats.statCute = 30;
    stats.statLazy = 20;
    stats.statSmart = 10;
    stats.statTxiste = 5;
    std::set<CharacterType> picked;
    // With an even choice between two, the chance that 200 draws miss one of them is 2 × 0.5^200,
    // so the test is steady in practice. A single draw of the Puppy would fail it.
    for (int i = 0; i < 200; ++i) picked.insert(pets->GetNextEvolutionCharacter().value());
    EXPECT_EQ(picked, (std::set<CharacterType>{CharacterType::Bear, CharacterType::Bee}));
    // A tied species already unlocked is no longer a candidate.
    Collection().UnlockCharacter(CharacterType::Bee, true);
    EXPECT_EQ(pets->GetNextEvolutionCharacter(), CharacterType::Bear);
}

TEST_F(EvolutionTest, TheShowWaitsForATapThenSpinsFlashesAndEndsWithTheToast) {
    StartPet();
    SetExp(Need());
    // Read before the request, because the pet is rebuilt at its new size during the show.
    const float smallScale = pets->CurrentCharacterObj()->GetTransform()->LocalScale().x;
    ASSERT_TRUE(pets->StartEvolutionIfReady(true, std::nullopt, false));
    // A tap in the first second is not counted.
    testing_support::TestInput(*engine).Tap({200, 300});
    engine->RunFor(1.1);
    ASSERT_EQ(Phase(), CharacterEvolutionController::Phase::WaitingForTap);
    EXPECT_TRUE(ui.ready);
    // Saved already, before the show.
    EXPECT_EQ(Data::StaticData::Character().Exp.Value(), 0);
    EXPECT_EQ(Collection().GetCharacterLevel(CharacterType::Cheese), 2);
    // Without a tap the wait has no time limit that five more seconds would reach.
    engine->RunFor(5.0);
    EXPECT_EQ(Phase(), CharacterEvolutionController::Phase::WaitingForTap);

    TapAndWatch();
    EXPECT_FALSE(ui.ready);
    // The fade screen was fully opaque at some moment, although it is off again at the end.
    EXPECT_FLOAT_EQ(ui.maxFadeAlpha, 1.f);
    EXPECT_FALSE(ui.fadeActive);
    EXPECT_TRUE(ui.barsVisible);
    EXPECT_EQ(ui.finishMents, 1);
    EXPECT_EQ(ui.toasts, (std::vector<std::string>{"char_evolution_finish_ment"}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Phase(), CharacterEvolutionController::Phase::Idle);
    // The rebuilt pet is one level larger.
    EXPECT_GT(pets->CurrentCharacterObj()->GetTransform()->LocalScale().x, smallScale);
}

// A flat pet turning fast shows only a flicker: while it spins, faint copies of its body trail behind
// its turn and speed lines swirl round it; both go before the flash.
// Each copy shows the body as it faced GhostLagSeconds of turning earlier than the one before it: a flat
// body at that turn, narrowed by its cosine (a faint copy's back looks as its front).
TEST(SpinTrailTest, EachCopyIsTheBodyAsItFacedALittleEarlier) {
    // Runs the trail on a bare object tree with its own engine, without the pet service. The
    // engine is declared first, so it outlives the trail.
    testing_support::TestEngine engine;
    auto* holder = engine::GameObject::Create("Pet");
    auto* model = engine::GameObject::Create("Model", holder);
    // A width of 2 shows that a copy's narrowing is multiplied with the model's own scale: at 60
    // degrees the expected width is 2 × cos 60 = 1. The height stays 2, as the turn is about the
    // upright axis.
    model->GetTransform()->SetLocalScale({2.f, 2.f, 1.f});
    auto* body = engine::GameObject::Create("Body", model);
    body->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::SpriteRegistry::Get("evo_whirl_0"));
    SpinTrail trail;
    trail.Begin(model->GetTransform());
    const float speed = 2000.f;  // degrees per second
    trail.Update(30.f, speed, 1.f);
    int seen = 0;
    for (size_t i = 0; i < holder->ChildCount(); ++i) {
        engine::GameObject* ghost = holder->GetChild(i);
        // The holder also has the model as a child, so objects whose name does not start with the
        // ghost prefix are skipped.
        if (ghost->Name().rfind(SpinTrail::GhostName, 0) != 0) continue;
        // The copy's index is the last digit of its name, which works for up to ten copies.
        const int k = ghost->Name().back() - '0';
        const float behind = 30.f - speed * SpinTrail::GhostLagSeconds * static_cast<float>(k + 1);
        EXPECT_NEAR(ghost->GetTransform()->LocalScale().x, 2.f * std::abs(std::cos(glm::radians(behind))),
                    1e-4f)
            << ghost->Name();
        EXPECT_FLOAT_EQ(ghost->GetTransform()->LocalScale().y, 2.f);
        ++seen;
    }
    // Without this count the loop would also pass if no copy had been made.
    EXPECT_EQ(seen, SpinTrail::GhostCount);
    trail.End();
}

TEST_F(EvolutionTest, TheSpinTrailsCopiesOfTheBodyBehindItsTurnAndClearsThemAway) {
    StartPet();
    SetExp(Need());
    ASSERT_TRUE(pets->StartEvolutionIfReady(true, std::nullopt, false));
    engine->RunFor(1.1);
    testing_support::TestInput(*engine).Tap({200, 300});
    engine::GameObject* pet = pets->CurrentCharacterObj();
    // Collects the living children whose names start with the prefix. Objects already marked for
    // destruction are left out, since they can still hang in the tree. The pet pointer is taken
    // once above, so this may be used only while that object lives.
    auto parts = [&](const char* prefix) {
        std::vector<engine::GameObject*> found;
        for (size_t i = 0; i < pet->ChildCount(); ++i)
            if (engine::GameObject* c = pet->GetChild(i);
                c->Name().rfind(prefix, 0) == 0 && !c->IsPendingDestroy())
                found.push_back(c);
        return found;
    };
    // The jump, then three seconds into the four of the spin: near the top speed.
    engine->RunFor(0.5 + 3.0);
    ASSERT_EQ(Phase(), CharacterEvolutionController::Phase::Motion);
    const auto ghosts = parts(SpinTrail::GhostName);
    const auto whirls = parts(SpinTrail::WhirlName);
    ASSERT_EQ(ghosts.size(), static_cast<size_t>(SpinTrail::GhostCount));
    ASSERT_EQ(whirls.size(), 1u);
    engine::Transform* model = pet->GetChild(0)->GetTransform();
    ASSERT_EQ(pet->GetChild(0)->Name(), "Model");
    // Each copy is the body as it faced a little earlier (narrowed as a flat body turned that far is),
    // the copies differ from each other, and each is seen.
    std::vector<float> widths;
    for (engine::GameObject* ghost : ghosts) {
        // Dividing by the model's own scale takes the pet's size out, so 1 is a copy seen full
        // face.
        const float width = ghost->GetTransform()->LocalScale().x / model->LocalScale().x;
        EXPECT_LE(std::abs(width), 1.f + 1e-4f) << ghost->Name();
        // Each copy is compared with all the earlier ones. Copies closer than 0.02 in width would
        // lie on top of each other and not read as a trail.
        for (float other : widths) EXPECT_GT(std::abs(width - other), 0.02f) << ghost->Name();
        widths.push_back(width);
        auto* sr = ghost->GetChild(0)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        // The copy must show the very sprite the body is showing, or the trail would look like
        // another pet.
        EXPECT_EQ(sr->GetSprite(),
                  model->GetGameObject()->Find("Body")->GetComponent<engine::SpriteRenderer>()->GetSprite());
        EXPECT_GT(sr->GetColor().a, 0.2f) << ghost->Name();
    }
    auto* lines = whirls.front()->GetComponent<engine::SpriteRenderer>();
    EXPECT_GT(lines->GetColor().a, 0.5f);
    // The sprite is compared across two frames, since the speed lines move by changing their
    // picture.
    const auto shown = lines->GetSprite();
    engine->RunFrames(2);
    EXPECT_NE(lines->GetSprite(), shown) << "the speed lines stand still";

    // At the flash the trail has gone with the spin.
    ASSERT_TRUE(
        engine->RunUntil([this] { return Phase() != CharacterEvolutionController::Phase::Motion; }, 120));
    // One more frame after the phase change, for the trail's objects to be taken away.
    engine->RunFrames(1);
    EXPECT_TRUE(parts(SpinTrail::GhostName).empty());
    EXPECT_TRUE(parts(SpinTrail::WhirlName).empty());
    // Plays the show out, so that it is not still running when the fixture is torn down.
    ASSERT_TRUE(engine->RunUntil([this] { return !pets->IsEvolution(); }, 600));
}

TEST_F(EvolutionTest, TheLastSpeciesToastsAllCompleteOnceAndLaterEvolutionsNothing) {
    StartPet();
    // Unlocks the values 0 to 16 and leaves one species locked, so the pick below is certain
    // without naming it.
    for (int i = 0; i < 17; ++i) Collection().UnlockCharacter(static_cast<CharacterType>(i), true);
    SetExp(Need());
    ASSERT_TRUE(pets->StartEvolutionIfReady(false, std::nullopt, false));
    engine->RunFor(1.1);
    EXPECT_EQ(Data::StaticData::Character().GetAppearance().CType(), CharacterType::Reaper);
    TapAndWatch();
    // A second evolution, now a level-up with the collection complete. The list of toasts must
    // still hold just the one from the first, without the usual closing toast.
    SetExp(Need());
    ASSERT_TRUE(pets->StartEvolutionIfReady(true, std::nullopt, false));
    engine->RunFor(1.1);
    TapAndWatch();
    EXPECT_EQ(ui.toasts, (std::vector<std::string>{"all_complete_noti"}));
}

TEST_F(EvolutionTest, APetThatGoesAwayDuringTheShowEndsItAndGivesTheScreenBack) {
    StartPet();
    SetExp(Need());
    ASSERT_TRUE(pets->StartEvolutionIfReady(true, std::nullopt, false));
    engine->RunFor(1.1);
    // The pet is taken away while the show waits for its tap, the phase that would otherwise last
    // until the player acts.
    pets->DestroyCharacter();
    // The show has to notice by itself that its pet is gone; two frames are given for that.
    engine->RunFrames(2);
    EXPECT_FALSE(pets->IsEvolution());
    // The finish event comes for an interrupted show too, so listeners that stopped on the start
    // event are released.
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(ui.fadeActive);
    EXPECT_TRUE(ui.barsVisible);
    EXPECT_FALSE(ui.ready);
    EXPECT_EQ(Phase(), CharacterEvolutionController::Phase::Idle);
    // The saved result stays, and the next request is heard again.
    EXPECT_EQ(Collection().GetCharacterLevel(CharacterType::Cheese), 2);
    pets->CreateCharacter();
    SetExp(Need());
    EXPECT_TRUE(pets->StartEvolutionIfReady(true, std::nullopt, false));
}

TEST_F(EvolutionTest, AGameKilledDuringTheShowRestartsWithTheEvolvedPetAndNoShow) {
    // Saves go to the test's own directory and are allowed for this test, so that the evolution
    // really reaches files that can be read back.
    engine::Application::SetPersistentDataPath(dir.Str());
    engine::Settings::SetForTests(nlohmann::json{{"save", {{"password", "Evo1Test2Pass34"}}}});
    SaveNLoadManager::IsBlockLocalSave = false;
    StartPet();
    SetExp(Need());
    ASSERT_TRUE(pets->StartEvolutionIfReady(false, CharacterType::Bee, false));
    engine->RunFor(1.1);
    // The show is waiting for its tap here, so the result has to be on disk before the player has
    // seen anything.
    ASSERT_EQ(Phase(), CharacterEvolutionController::Phase::WaitingForTap);
    // Killed here: nothing more runs; the next start reads the files.
    engine.reset();
    // Drops the data held in memory, so the checks below can be met only by what was written to
    // the files.
    Data::StaticData::RecreateAllForTests();
    auto pet = SaveNLoadManager::LoadSaveData<Data::CharacterData>(std::string(Data::CharacterData::SaveId));
    auto collection = SaveNLoadManager::LoadSaveData<Data::CharacterCollection>("CharacterCollection");
    // Both must have loaded before they are dereferenced below.
    ASSERT_TRUE(pet && collection);
    EXPECT_EQ(pet->GetAppearance().CType(), CharacterType::Bee);
    // The experience was not waived in this request, so exactly Need() was spent and 0 is left.
    EXPECT_EQ(pet->Exp.Value(), 0);
    EXPECT_EQ(collection->GetCharacterLevel(CharacterType::Bee), 1);
    engine = std::make_unique<testing_support::TestEngine>();
    // The new engine gets the same view and UI as before, as a fresh start of the game would
    // register them.
    core::Services::Register<pet::IHomeView>(view.get());
    core::Services::Register<pet::IEvolutionUi>(&ui);
    auto* fresh = CharacterManager::Instance();
    fresh->Init();
    EXPECT_FALSE(fresh->IsEvolution());
    // No controller at all means that the interrupted show is not taken up again after the
    // restart.
    EXPECT_EQ(fresh->EvolutionController(), nullptr);
}

}  // namespace
