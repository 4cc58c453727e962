/*
 * Dresses four species in all slots, makes each the current look in the home and takes a picture
 * of it. The costumes of all four are written into the record first; changing the appearance then
 * brings up each pet with its own. Besides the pictures, the test checks the number of pieces worn
 * and that the head and body pieces can be seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotFixture.h"
#include "core/data/CharCustomizingSaveData.h"
#include "core/data/CharacterCollection.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "progression/costumes/CharCustomizingObject.h"

using CharacterCustomizing::CharCustomizingObject;
using CharacterCustomizing::EquipType;

namespace {

// Four species dressed in all four slots in the living room, rendered into screenshots/ of the build
// folder in English, Japanese and Arabic, for a person to look at.
class CostumeScreenshotTest : public screenshots::ScreenshotTest {
protected:
    CostumeScreenshotTest() : ScreenshotTest("costume", 1.0) {}
};

TEST_P(CostumeScreenshotTest, DressedPetsInTheLivingRoom) {
    struct Dress {
        CharacterType species;
        const char* head;
        const char* body;
        const char* leg;
        const char* accessory;
    };
    const Dress dresses[] = {
        {CharacterType::Cheese, "costume_tophat", "costume_scarf", "costume_sneakers", "costume_sunglasses"},
        {CharacterType::Sparrow, "costume_crown", "costume_tshirt", "costume_boots", "costume_flower"},
        {CharacterType::Catsamsaek, "costume_strawhat", "costume_kimono", "costume_socks", "costume_glasses"},
        {CharacterType::Bear, "costume_cap", "costume_coat", "costume_boots", "costume_backpack"},
    };
    LoadIngameAfterTheFirstRun();
    auto& record = Data::StaticData::CharCustomizingData();
    // All records are complete before the first picture is taken, so no pet is photographed half
    // dressed.
    for (const Dress& d : dresses) {
        Data::StaticData::CharacterCollection().UnlockCharacter(d.species, false);
        record.SetEquipData(d.species, EquipType::Head, d.head);
        record.SetEquipData(d.species, EquipType::Body, d.body);
        record.SetEquipData(d.species, EquipType::Leg, d.leg);
        record.SetEquipData(d.species, EquipType::Accessory, d.accessory);
    }
    for (const Dress& d : dresses) {
        const std::string name(CharacterTypeName(d.species));
        SCOPED_TRACE(name);
        CharacterManager::ChangeCustomAppearance(d.species);
        engine->RunFrames(2);
        // The pet is fetched again for each species, after the change and two frames, so that the
        // checks do not run on the pet shown before.
        engine::GameObject* pet = CharacterManager::Instance()->CurrentCharacterObj();
        ASSERT_NE(pet, nullptr);
        auto* dress = pet->GetComponent<CharCustomizingObject>();
        ASSERT_NE(dress, nullptr);
        // One piece for each of head, body, leg and accessory. A piece that could not be put on
        // would leave 3 here.
        EXPECT_EQ(dress->Shown().size(), 4u);
        Shoot("home_" + name);
        // Glasses are thin; the hat and the clothes must stand out.
        for (const char* item : {d.head, d.body}) ExpectShown(pet->FindDeep(item));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CostumeScreenshotTest, screenshots::AllLanguages());

}  // namespace
