/*
 * Runs the character-information popup on a headless engine and checks its stat texts, chart,
 * light and model rotation. SetUp rebuilds the static data, loads the tables, registers the popups
 * and fills the picture list; Open then shows the popup through the manager and hands back the
 * instance the tests read. The tests change the static data before opening, to see what the popup
 * takes over, or while it is shown, to see it follow. TearDown puts the shared state back, because
 * the services, the save block and the static data outlive a single test.
 */
#include "progression/charinfo/PopupCharInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PolygonChart.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionPopups.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "support/TestTables.h"
#include "ui/PopupManager.h"
#include "ui/UITextureLoader.h"

using CharInfoUI::PopupCharInfo;

namespace {

// The popup service with this layer's popups on a headless engine, every species with a picture but
// the one named.
class CharInfoPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        // The table values go in before StartProcess runs the loader. The stat_max of 100 is what
        // makes a stat of 37.9 fill 0.379 of its chart axis.
        tables.SetCommon("stat_max", "100");
        tables.SetCommon("character_level_max", "5");
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        DataTableLoader::Instance()->StartProcess();
        Data::StaticData::CharacterCollection().OnLoaded();  // a new game: Cheese at Lv1
        core::Services::Register<ui::IProgressionPopups>(&popups);
        manager = PopupManager::Instance();
        auto* loader = UITextureLoader::Instance();
        ASSERT_NE(loader, nullptr);
        // Whatever the loader held is dropped, so the map has exactly the generated pictures and
        // kWithoutModel has no entry at all.
        loader->thumbnailSprites.clear();
        for (int i = 0; i < kCharacterTypeCount; ++i)
            if (static_cast<CharacterType>(i) != kWithoutModel)
                loader->thumbnailSprites[static_cast<CharacterType>(i)] =
                    engine::Sprite::Create("thumb" + std::to_string(i), 2, 2, std::vector<uint32_t>(4, ~0u));
    }
    void TearDown() override {
        // The registered pointer leads to a member of this fixture, so it is taken back before the
        // fixture is destroyed.
        core::Services::Unregister<ui::IProgressionPopups>(&popups);
        // The engine goes before the static data is rebuilt, so a popup that still follows the old
        // records is gone first.
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // Shows the popup, then looks it up by its type. Callers assert that the result is not null
    // before they use it.
    PopupCharInfo* Open() {
        manager->ShowCharInfo(-1);
        return manager->FindPopup<PopupCharInfo>();
    }

    static constexpr CharacterType kWithoutModel = CharacterType::Reaper;
    testing_support::TestTables tables;
    std::unique_ptr<testing_support::TestEngine> engine;
    progression::ProgressionPopups popups;
    PopupManager* manager = nullptr;
};

TEST_F(CharInfoPopupTest, TheInfoTabShowsTheStatsOfThePetAndTheNameOfItsLook) {
    auto& character = Data::StaticData::Character();
    // Clearing the stats first makes those not set below read 0, as statTexts[1] is expected to.
    character.Stat = {};
    character.Stat.statArtistic = 37.9f;
    character.Stat.statCute = 100.f;
    auto& collection = Data::StaticData::CharacterCollection();
    // Two unlocks bring Eggplant to level 2, the Lv2 looked for in the name. The pet itself stays
    // a Cheese at level 1 and only wears the look.
    collection.AddUnlockCount(CharacterType::Eggplant);
    collection.AddUnlockCount(CharacterType::Eggplant);
    character.ChangeCustomAppearance(CharacterType::Eggplant);

    PopupCharInfo* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tabController->SelectedIndex(), PopupCharInfo::Info);
    EXPECT_EQ(popup->CurrentCharacterType(), CharacterType::Eggplant);
    // The look's species and level; the stats stay the pet's own.
    EXPECT_NE(popup->charNameText->GetText().find(" Lv2 "), std::string::npos)
        << popup->charNameText->GetText();
    ASSERT_EQ(popup->statTexts.size(), 6u);
    // The text drops the fraction, so 37.9 reads 37 and not 38, while the chart keeps it: 37.9 /
    // 100 = 0.379.
    EXPECT_EQ(popup->statTexts[0].second->GetText(), "37");
    EXPECT_EQ(popup->statTexts[2].second->GetText(), "100");
    EXPECT_EQ(popup->statTexts[1].second->GetText(), "0");
    EXPECT_NEAR(popup->chart->Fraction(0), 0.379f, 1e-5f);
    EXPECT_FLOAT_EQ(popup->chart->Fraction(2), 1.f);

    // While shown it follows the look.
    character.ToOriginalAppearance();
    EXPECT_EQ(popup->CurrentCharacterType(), CharacterType::Cheese);
    EXPECT_NE(popup->charNameText->GetText().find(" Lv1 "), std::string::npos)
        << popup->charNameText->GetText();
}

TEST_F(CharInfoPopupTest, EachSpeciesHasItsLightAndOneWithoutModelLeavesTheLightAsItWas) {
    struct Case {
        CharacterType type;
        float light;
    };
    // The last two types are cast from plain numbers, one of them negative. Both must still give a
    // light, 0.6, the same as Bear and PinkRabbit.
    const Case cases[] = {
        {CharacterType::Cheese, 0.7f},
        {CharacterType::Eggplant, 1.0f},
        {CharacterType::Onion, 0.5f},
        {CharacterType::Magpie, 0.5f},
        {CharacterType::Catsamsaek, 0.2f},
        {CharacterType::Acornrat, 1.0f},
        {CharacterType::Catnoraeng, 0.4f},
        {CharacterType::Catsiamese, 0.2f},
        {CharacterType::Bear, 0.6f},
        {CharacterType::PinkRabbit, 0.6f},
        {static_cast<CharacterType>(18), 0.6f},
        {static_cast<CharacterType>(-1), 0.6f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PopupCharInfo::GetLightIntensity(c.type), c.light) << static_cast<int>(c.type);

    PopupCharInfo* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->SetCharacterObject(CharacterType::Catsamsaek);
    EXPECT_FLOAT_EQ(popup->SpotLightIntensity(), 0.2f);
    // The colour at light 0.2 is kept for the last check: at Eggplant's 1.0 the red channel must
    // be higher, which shows that the light reaches the tint of the picture.
    const engine::Color lit = popup->model->GetColor();
    // Without a picture the model is hidden and the light stays at Catsamsaek's 0.2. The next
    // species must make the object active again.
    popup->SetCharacterObject(kWithoutModel);
    EXPECT_FLOAT_EQ(popup->SpotLightIntensity(), 0.2f);
    EXPECT_FALSE(popup->model->GetGameObject()->ActiveSelf());
    popup->SetCharacterObject(CharacterType::Eggplant);
    EXPECT_TRUE(popup->model->GetGameObject()->ActiveSelf());
    EXPECT_GT(popup->model->GetColor().r, lit.r);
}

TEST_F(CharInfoPopupTest, DraggingTheStageTurnsTheModelAndShowingAgainFacesItForward) {
    PopupCharInfo* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto scaleX = [&] { return popup->model->GetGameObject()->GetTransform()->LocalScale().x; };
    EXPECT_FLOAT_EQ(scaleX(), 1.f);

    testing_support::TestInput input(*engine);
    auto* stage = testing_support::TestInput::FindByName("ModelStage");
    ASSERT_NE(stage, nullptr);
    const glm::vec2 from = testing_support::TestInput::CenterOf(stage);
    // Only the direction is checked, not the amount, so the drag speed may change without breaking
    // this test.
    input.Drag(from, from + glm::vec2(60.f, 0.f), 6);
    EXPECT_GT(popup->Angle(), 0.f);
    EXPECT_LT(scaleX(), 1.f);

    struct Case {
        float turn;
        float angle;
        float scale;
    };
    // Each turn adds to the angle the one before it left, and the sum wraps into one circle: 90,
    // then 180, then 180 - 270 = -90, which becomes 270, then 270 + 450 = 720, which becomes 0.
    // The x scale is the cosine of the angle, hence 0, -1, 0 and 1; a negative scale mirrors the
    // picture.
    const Case cases[] = {{90.f, 90.f, 0.f}, {90.f, 180.f, -1.f}, {-270.f, 270.f, 0.f}, {450.f, 0.f, 1.f}};
    // The drag left an angle that is not known exactly, so the table has to start from 0 again.
    popup->ResetRotation();
    for (const auto& c : cases) {
        popup->Turn(c.turn);
        EXPECT_NEAR(popup->Angle(), c.angle, 1e-3f) << c.turn;
        EXPECT_NEAR(scaleX(), c.scale, 1e-4f) << c.turn;
    }
    // A turn that is not a number must leave the angle alone; once added, it would turn every
    // later sum into NaN too.
    popup->Turn(NAN);
    EXPECT_NEAR(popup->Angle(), 0.f, 1e-3f);

    // The 45 degrees must not survive hiding, whether or not the manager hands back the same
    // instance.
    popup->Turn(45.f);
    popup->Hide();
    popup = Open();
    EXPECT_FLOAT_EQ(popup->Angle(), 0.f);
}

}  // namespace
