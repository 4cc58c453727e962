/*
 * Checks the life of the pet object: it is created once and in the in-game scene, hangs under the
 * waypoint of the current room, and shows its state through smell, face, size and particles. The
 * tests change shared data, the view's waypoint or static events and then read the object tree,
 * which proves that the service follows these sources by itself. The fixture runs Init but leaves
 * creation to the tests, because some need care values or tables set before the pet exists.
 */
#include <gtest/gtest.h>

#include "PetFixture.h"
#include "core/data/CharacterCollection.h"
#include "pet/CharacterActions.h"
#include "pet/CharacterAnimation.h"
#include "pet/FaceController.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/ParticleOnTouch.h"
#include "pet/ParticlePool.h"
#include "pet/PetModels.h"
#include "platform/world/Collider.h"

using namespace pet_test;
using engine::GameObject;

namespace {

class CharacterManagerTest : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        pets = CharacterManager::Instance();
        pets->Init();
    }
    GameObject* Pet() { return pets->CurrentCharacterObj(); }
    // Needs a living pet: Pet() is null before CreateCharacter and after DestroyCharacter.
    engine::Transform* Model() { return Pet()->Find("Model")->GetTransform(); }

    CharacterManager* pets = nullptr;
};

TEST_F(CharacterManagerTest, CreateTwiceGivesTheSamePetAndOnlyInTheIngameScene) {
    GameObject* first = pets->CreateCharacter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pets->CreateCharacter(), first);
    EXPECT_EQ(first->Name(), "character - Cheese");
    EXPECT_EQ(first->Parent(), view->GetCharacterWayPoint(IngameWaypoint::Mainroom)->GetGameObject());
    // One CharacterActions in the whole scene shows that the second call did not leave another pet
    // behind.
    EXPECT_EQ(engine::FindObjectsOfType<CharacterActions>().size(), 1u);
    // While a pet is alive CreateCharacter hands back the same one, so it is destroyed first; the
    // null below then comes from the scene.
    pets->DestroyCharacter();
    EXPECT_EQ(pets->CurrentCharacterObj(), nullptr);
    SceneController::Instance()->SetCurrentSceneName(SceneName::Title);
    EXPECT_EQ(pets->CreateCharacter(), nullptr);
}

TEST_F(CharacterManagerTest, ClearnessZeroShowsSmellAndSadFaceAndOneShowsNeither) {
    // 1 is the lowest value without smell. The effect object already exists at this value but is
    // switched off.
    SetCare(CareType::Clearness, 1);
    pets->CreateCharacter();
    ASSERT_NE(pets->SmellyEffect(), nullptr);
    EXPECT_FALSE(pets->SmellyEffect()->ActiveSelf());
    EXPECT_EQ(pets->Face()->GetDefaultFace(), FaceController::FaceDefaultState::None);
    SetCare(CareType::Clearness, 0);
    EXPECT_TRUE(pets->SmellyEffect()->ActiveSelf());
    EXPECT_TRUE(pets->IsSmelly());
    EXPECT_EQ(pets->Face()->GetDefaultFace(), FaceController::FaceDefaultState::Sad);
    // The smell hangs on a waypoint of the room and not on the pet.
    EXPECT_EQ(pets->SmellyEffect()->Parent(),
              view->GetSmellVfxWayPoint(IngameWaypoint::Mainroom)->GetGameObject());
    SetCare(CareType::Clearness, 1);
    EXPECT_FALSE(pets->SmellyEffect()->ActiveSelf());
    EXPECT_EQ(pets->Face()->GetDefaultFace(), FaceController::FaceDefaultState::None);
}

TEST_F(CharacterManagerTest, DecorationModeAndTheMiniGameHideTheSmellAndThePet) {
    SetCare(CareType::Clearness, 0);
    pets->CreateCharacter();
    Rooms::DecorateState::DecorateMode().SetValue(std::make_shared<const Rooms::DecorateModeSetting>(Rooms::DecorateModeSetting{true}));
    EXPECT_FALSE(pets->SmellyEffect()->ActiveSelf());
    EXPECT_FALSE(Pet()->Find("Model")->ActiveSelf());
    // The pet object itself stays while hidden: its model is switched off and its collider
    // disabled, and both have to come back together.
    EXPECT_FALSE(Pet()->GetComponent<engine::Collider>()->IsEnabled());
    Rooms::DecorateState::DecorateMode().SetValue(std::make_shared<const Rooms::DecorateModeSetting>(Rooms::DecorateModeSetting{false}));
    EXPECT_TRUE(pets->SmellyEffect()->ActiveSelf());
    EXPECT_TRUE(Pet()->Find("Model")->ActiveSelf());
    EXPECT_TRUE(Pet()->GetComponent<engine::Collider>()->IsEnabled());
    AvoidPoops::AvoidPoopsShow::IsShow().SetValue(true);
    EXPECT_FALSE(pets->SmellyEffect()->ActiveSelf());
    AvoidPoops::AvoidPoopsShow::IsShow().SetValue(false);
    EXPECT_TRUE(pets->SmellyEffect()->ActiveSelf());
}

TEST_F(CharacterManagerTest, DestroyReturnsTheSmellAndSubscriptionsWithoutAPetDoNothing) {
    SetCare(CareType::Clearness, 0);
    pets->CreateCharacter();
    // The pool holds one smell effect: none is available while the pet has it, and destroying the
    // pet gives it back.
    EXPECT_EQ(ParticlePool::Instance()->Available("smell"), 0u);
    pets->DestroyCharacter();
    EXPECT_EQ(ParticlePool::Instance()->Available("smell"), 1u);
    // The subscriptions made in Init outlive the pet, so a care change, a room change and the play
    // calls must all cope with no pet being there. The sound call answers -1.
    SetCare(CareType::Clearness, 5);
    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    pets->PlayAction(CharacterActionType::Jump, true);
    pets->PlayFaceAction();
    EXPECT_EQ(pets->PlayCharacterSound(CharacterSoundType::Refusal, false), -1);
    EXPECT_EQ(pets->CurrentCharacterObj(), nullptr);
}

TEST_F(CharacterManagerTest, ScaleFollowsTheSpeciesLevel) {
    CharactersInfo info;
    info.minScale = 0.8f;
    info.maxScale = 1.2f;
    // The scale runs from minimum to maximum by level over maximum level: 0.8 + 0.4 × 1/4 = 0.9. A
    // level above the maximum, such as 9 of 4, is held at 1.2, and level 0 gives 0.8.
    EXPECT_FLOAT_EQ(CharacterManager::ScaleForLevel(info, 1, 4), 0.9f);
    EXPECT_FLOAT_EQ(CharacterManager::ScaleForLevel(info, 4, 4), 1.2f);
    EXPECT_FLOAT_EQ(CharacterManager::ScaleForLevel(info, 9, 4), 1.2f);
    EXPECT_FLOAT_EQ(CharacterManager::ScaleForLevel(info, 0, 4), 0.8f);
    // No maximum level: full size, never NaN.
    EXPECT_FLOAT_EQ(CharacterManager::ScaleForLevel(info, 1, 0), 1.2f);

    auto& collection = Data::StaticData::CharacterCollection();
    collection.UnlockCharacter(CharacterType::Cheese, true);
    pets->CreateCharacter();
    const auto row = *pets->TryGetCharacterInfo(CharacterType::Cheese);
    // Checks that the pet gets the scale for its own level; the formula is tested above. The
    // unlock record is read as a level, with 0 standing for a locked species.
    const float expected = CharacterManager::ScaleForLevel(
        row, collection.IsCharacterUnlocked(CharacterType::Cheese).value_or(0), collection.GetMaxLevel());
    EXPECT_FLOAT_EQ(Pet()->GetTransform()->LocalScale().x, expected);
}

TEST_F(CharacterManagerTest, ASpeciesWithoutAModelIsLoggedAndMakesNothing) {
    pets->characterObjDic.erase(CharacterType::Cheese);
    EXPECT_EQ(pets->CreateCharacter(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "No pet model for the species Cheese"));
    // The dictionary belongs to the service and not to this test, so the full set is put back.
    pets->characterObjDic = pet::PetModels::ShippedModels();
}

TEST_F(CharacterManagerTest, TheRoomOffsetHoldsAfterARoomChangeDuringAnAction) {
    pets->CreateCharacter();
    engine->RunFrames(2);
    auto* anim = pets->Animation();
    anim->offsets.KitchenOffsetPos = {0.3f, 0.f, 0.1f};
    const glm::vec3 modelRest = pets->Actions()->InitialPosition();
    pets->PlayAction(CharacterActionType::Jump, false, nullptr);
    // Ten frames leave the jump unfinished, so the room change has to end it and return the model
    // to its rest position.
    engine->RunFrames(10);
    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    EXPECT_EQ(Pet()->Parent(), view->GetCharacterWayPoint(IngameWaypoint::Kitchen)->GetGameObject());
    EXPECT_FALSE(pets->Actions()->IsAction());
    // The local position is relative to the kitchen's waypoint, so it equals the room offset,
    // untouched by the jump that was cut short.
    const glm::vec3 p = Pet()->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(p.x, 0.3f);
    EXPECT_FLOAT_EQ(p.z, 0.1f);
    EXPECT_NEAR(Model()->LocalPosition().y, modelRest.y, 0.04f);  // back at the action's start
}

TEST_F(CharacterManagerTest, IdleMotionAddsToTheRoomPoseInLocalSpace) {
    pets->CreateCharacter();
    view->MoveToWaypoint(IngameWaypoint::Bedroom);
    const glm::vec3 spot = view->GetCharacterWayPoint(IngameWaypoint::Bedroom)->Position();
    const glm::quat roomRotation = Pet()->GetTransform()->LocalRotation();
    engine->RunFor(1.3);
    // The pet object keeps the room's pose; the model bobs above it.
    EXPECT_FLOAT_EQ(Pet()->GetTransform()->Position().x, spot.x);
    // The dot product of two unit quaternions is 1 when they hold the same rotation.
    EXPECT_FLOAT_EQ(glm::dot(Pet()->GetTransform()->LocalRotation(), roomRotation), 1.f);
    EXPECT_GT(Model()->LocalPosition().y, 0.f);
    EXPECT_NEAR(Model()->Position().x, spot.x, 0.05f);
}

TEST_F(CharacterManagerTest, TouchParticleOnlyInTheMainRoom) {
    pets->CreateCharacter();
    auto* touch = Pet()->GetComponent<ParticleOnTouch>();
    EXPECT_TRUE(touch->isEnabled);
    view->MoveToWaypoint(IngameWaypoint::Kitchen);
    EXPECT_FALSE(touch->isEnabled);
    pets->PlayParticle();
    // The pool holds three touch particles. In the kitchen none is taken, in the main room one is,
    // and after 3 s it is back.
    EXPECT_EQ(ParticlePool::Instance()->Available(pet::PetModels::TouchParticleName), 3u);
    view->MoveToWaypoint(IngameWaypoint::Mainroom);
    pets->PlayParticle();
    EXPECT_EQ(ParticlePool::Instance()->Available(pet::PetModels::TouchParticleName), 2u);
    engine->RunFor(3.0);
    EXPECT_EQ(ParticlePool::Instance()->Available(pet::PetModels::TouchParticleName), 3u);
}

TEST_F(CharacterManagerTest, ACustomLookRebuildsThePetUnlessAnEvolutionRuns) {
    pets->CreateCharacter();
    // The change of look alone rebuilds the pet. Pet() is read again afterwards because the
    // earlier object has been replaced.
    Data::StaticData::Character().ChangeCustomAppearance(CharacterType::Bear);
    EXPECT_EQ(Pet()->Name(), "character - Bear");
    pets->onEvolutionStart.Invoke();
    Data::StaticData::Character().ChangeCustomAppearance(CharacterType::Puppy);
    EXPECT_EQ(Pet()->Name(), "character - Bear");
    pets->onEvolutionFinished.Invoke();
    EXPECT_FALSE(pets->IsEvolution());
}

// Answered from the species rows, so no pet is created. Cheese shows the result for a species
// without a price: no money type and 0.
TEST_F(CharacterManagerTest, PriceAndGetNowComeFromTheRow) {
    const auto [type, amount] = pets->GetCharacterPrice(CharacterType::Eggplant);
    EXPECT_EQ(type, Data::MoneyType::Coin);
    EXPECT_EQ(amount, 3000);
    EXPECT_EQ(pets->GetCharacterPrice(CharacterType::Cheese), std::make_pair(Data::MoneyType::None, 0));
    EXPECT_TRUE(pets->GetEnableGetNow(CharacterType::Eggplant));
    EXPECT_FALSE(pets->GetEnableGetNow(CharacterType::Cheese));
}

TEST_F(CharacterManagerTest, ASceneLoadDestroysThePet) {
    pets->CreateCharacter();
    SceneController::onSceneBeforeLoad.Invoke(SceneName::Title);
    EXPECT_EQ(pets->CurrentCharacterObj(), nullptr);
    // The event comes a second time with no pet left and must do no harm.
    SceneController::onSceneBeforeLoad.Invoke(SceneName::Title);
}

}  // namespace
