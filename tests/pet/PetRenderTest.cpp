/*
 * Draws pets with a headless renderer and saves the pictures as PNG files, with a few checks along
 * the way. The one test walks through every species alone, a sheet of all of them, three species
 * asleep and a set of faces. Each part changes the shared camera, the waypoint or the sleep flag
 * and puts it back, because the next part relies on the standard view. A picture is taken only
 * after the engine has run for a while, so that the new pose has been drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PetFixture.h"
#include "pet/PetModels.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

using namespace pet_test;
using engine::GameObject;

namespace {

// Renders the pets at 540x960 on a neutral backdrop into pet_renders/ of the build folder, for a
// look by eye; the checks here make sure that something of the pet was drawn and that it sleeps with
// its face upright.
class PetRenderTest : public PetFixture {
protected:
    // Called by the base SetUp while it creates the engine, so the size is fixed before anything
    // is drawn.
    std::unique_ptr<engine::Renderer> MakeRenderer() override {
        return std::make_unique<engine::HeadlessRenderer>(540, 960);
    }
    void SetUp() override {
        PetFixture::SetUp();
        std::filesystem::create_directories(outDir);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.6f);
        cam->GetTransform()->SetPosition({0.f, 1.1f, -10.f});
        // The wall is 4 high around y 2 and the floor 1.4 high around y -0.7, so they meet at y 0,
        // where the pet stands. Both lie behind the pet at z 0, the floor slightly in front of the
        // wall.
        Backdrop("Wall", 0xFFFFF4E6u, {0.f, 2.f, 3.f}, {8.f, 4.f});
        Backdrop("Floor", 0xFFF3D9BCu, {0.f, -0.7f, 2.9f}, {8.f, 1.4f});
        pets = CharacterManager::Instance();
        pets->Init();
    }
    // Makes a single-colour sprite of 4 by 4 pixels, which is why 16 values are given, and
    // stretches it. The factor 25 lets size be given in world units: a width of 8 becomes a scale
    // of 200.
    void Backdrop(const char* name, uint32_t argb, glm::vec3 at, glm::vec2 size) {
        auto sprite = engine::Sprite::Create(name, 4, 4, std::vector<uint32_t>(16, argb));
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition(at);
        g->GetTransform()->SetLocalScale({size.x * 25.f, size.y * 25.f, 1.f});
        g->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    }
    // A failed save is reported but doesn't end the test. EXPECT is needed here, since an ASSERT
    // can't be used in a function that returns a value.
    std::string Shoot(const std::string& name) {
        const std::string path = (outDir / (name + ".png")).string();
        EXPECT_TRUE(engine->Get().GetRenderer()->SaveScreenshot(path));
        return path;
    }
    // Swaps the current pet for one of this species. The old pet goes first, then the appearance
    // is changed, and a pet is created only if that change hasn't already brought one, so there
    // aren't two. The scale is set last because it belongs to the new object.
    void Show(CharacterType t) {
        pets->DestroyCharacter();
        Data::StaticData::Character().ChangeCustomAppearance(t);
        if (!pets->CurrentCharacterObj()) pets->CreateCharacter();
        pets->CurrentCharacterObj()->GetTransform()->SetLocalScale(glm::vec3(1.5f));
    }

    std::filesystem::path outDir = std::filesystem::current_path() / "pet_renders";
    CharacterManager* pets = nullptr;
};

TEST_F(PetRenderTest, EverySpeciesAndOneAsleep) {
    for (int i = 0; i < kCharacterTypeCount; ++i) {
        const auto t = static_cast<CharacterType>(i);
        Show(t);
        engine->RunFor(0.4);
        ASSERT_NE(pets->CurrentCharacterObj(), nullptr);
        auto* body = pets->CurrentCharacterObj()->Find("Model/Body")->GetComponent<engine::SpriteRenderer>();
        // Catches a species whose body has no picture, which a saved screenshot alone wouldn't
        // report.
        EXPECT_NE(body->GetSprite(), nullptr) << CharacterTypeName(t);
        Shoot(std::string(CharacterTypeName(t)));
    }
    // All eighteen side by side, to see them as one family.
    pets->DestroyCharacter();
    {
        GameObject* cam = engine::GameObject::Create("Sheet Camera");
        (void)cam;
        auto* main = engine::FindObjectOfType<engine::Camera>();
        main->SetOrthographicSize(3.4f);
        main->GetTransform()->SetPosition({0.f, 2.6f, -10.f});
        std::vector<GameObject*> sheet;
        for (int i = 0; i < kCharacterTypeCount; ++i) {
            // The models are built directly, without the manager, which keeps a single current pet
            // and so couldn't show them together.
            GameObject* m = pet::PetModels::Build(static_cast<CharacterType>(i), nullptr);
            // Three to a row, filled from the top: index 7 is in column 1 and row 2, so it stands
            // at x 0 and y 3.2. Index 17 ends the sixth row at y -0.1.
            m->GetTransform()->SetPosition(
                {-1.25f + 1.25f * static_cast<float>(i % 3), 5.4f - 1.1f * static_cast<float>(i / 3), 0.f});
            sheet.push_back(m);
        }
        engine->RunFor(0.3);
        Shoot("all_species");
        // The sheet must be gone before the next pictures, as its models stand around x 0 where
        // the single pets are shown. The camera then returns to its close view.
        for (GameObject* m : sheet) engine::DestroyImmediate(m);
        main->SetOrthographicSize(1.6f);
        main->GetTransform()->SetPosition({0.f, 1.1f, -10.f});
    }
    // Asleep in the bedroom.
    for (CharacterType t : {CharacterType::Cheese, CharacterType::Sparrow, CharacterType::Catnoraeng}) {
        Show(t);
        view->MoveToWaypoint(IngameWaypoint::Bedroom);
        auto* main = engine::FindObjectOfType<engine::Camera>();
        const glm::vec3 spot = view->GetCharacterWayPoint(IngameWaypoint::Bedroom)->Position();
        // The waypoints are spread along x, so the camera and a wall of its own follow the pet to
        // the bedroom spot.
        main->GetTransform()->SetPosition({spot.x, 1.1f, -10.f});
        Backdrop("BedroomWall", 0xFFE6ECFFu, {spot.x, 2.f, 3.f}, {8.f, 4.f});
        // The sleep flag is set before the action and the animation, so both start on a pet that
        // already counts as asleep.
        Care().SetIsSleep(true);
        pets->PlaySleepAction();
        pets->PlayAnimation(CharacterAnimationState::Sleeping);
        engine->RunFor(1.0);
        Shoot(std::string("asleep_") + std::string(CharacterTypeName(t)));
        // Lying down must not turn the face: turned, the closed eyes read as two vertical bars.
        const glm::vec3 across =
            pets->CurrentCharacterObj()->Find("Model/Body/Eyes")->GetTransform()->Rotation() *
            glm::vec3(1.f, 0.f, 0.f);
        // An upright face keeps its x axis level, so across is (1, 0, 0) and y is 0. A quarter
        // turn would give a y of 1 or -1. The tolerance of 0.1 allows a tilt of a little under 6
        // degrees.
        EXPECT_NEAR(across.y, 0.f, 0.1f) << CharacterTypeName(t) << " sleeps with its face turned";
        // Prints positions only when the variable is set in the environment; the result of the
        // test doesn't depend on it.
        if (getenv("PET_DEBUG")) {
            auto* eyes = pets->CurrentCharacterObj()->Find("Model/Body/Eyes");
            auto* sr = eyes->GetComponent<engine::SpriteRenderer>();
            auto p = eyes->GetTransform()->Position();
            auto b = pets->CurrentCharacterObj()->Find("Model/Body")->GetTransform()->Position();
            printf("%s eyes %s active %d at %f %f %f body %f %f %f scale %f\n",
                   std::string(CharacterTypeName(t)).c_str(),
                   sr->GetSprite() ? sr->GetSprite()->Name().c_str() : "none", eyes->ActiveInHierarchy(), p.x,
                   p.y, p.z, b.x, b.y, b.z, eyes->GetTransform()->LossyScale().x);
        }
        // Waking the pet and moving back gives the next species, and the faces after the loop, the
        // same start as the first.
        view->MoveToWaypoint(IngameWaypoint::Mainroom);
        main->GetTransform()->SetPosition({0.f, 1.1f, -10.f});
        Care().SetIsSleep(false);
    }
    // The faces on one species.
    Show(CharacterType::Puppy);
    engine->RunFor(0.3);
    pets->PlayFaceAction();
    // Two frames are enough to draw the new face and short enough to catch it before it passes.
    engine->RunFrames(2);
    Shoot("face_like");
    pets->PlayEatAction();
    engine->RunFrames(2);
    Shoot("face_eat");
    SetCare(CareType::Clearness, 0);
    // The look of a dirty pet is given two seconds to appear, unlike the faces above, which are
    // started by a direct call.
    engine->RunFor(2.0);
    Shoot("face_sad_smelly");
}

}  // namespace
