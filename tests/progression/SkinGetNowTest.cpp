/*
 * Checks buying a species' evolution outright and the order of the species grid. The purchase
 * tests run in the real home scene with a toast log registered as the toast service, so an attempt
 * is judged by its result, the coin balance and the toasts it opened. A purchase that starts pays
 * only later, so the engine has to run before the new species and the lower balance show. The grid
 * test needs no scene and rebuilds the static data for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenshotFixture.h"
#include "ToastLog.h"
#include "core/Services.h"
#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "progression/charinfo/SkinGetNow.h"
#include "progression/charinfo/SkinGridOrder.h"

using CharInfoUI::SkinGetNow;
using Data::StaticData;

namespace {

// The home with its pet after the first run; Eggplant sells for 3000 coins.
class SkinGetNowTest : public screenshots::ScreenshotTest {
protected:
    SkinGetNowTest() : ScreenshotTest("getnow") {}
    void SetUp() override {
        LoadIngameAfterTheFirstRun();
        // Both tests rely on Cheese being owned: it is the already collected case and the species
        // that offers no button.
        StaticData::CharacterCollection().UnlockCharacter(CharacterType::Cheese, false);
        core::Services::Register<ui::IToastService>(&toasts);
    }
    progression_test::ToastLog toasts;
};

TEST_P(SkinGetNowTest, NothingIsChargedUnlessTheEvolutionStarts) {
    struct Case {
        const char* what;
        CharacterType species;
        bool asleep;
        int coins;
        SkinGetNow::Result result;
        int coinsAfter;
        std::vector<std::string> toasts;
    };
    // The order matters: the purchase that starts comes last, because its evolution is still
    // running when the loop ends. 2999 is one coin below the price, the highest balance that must
    // be turned down.
    const Case cases[] = {
        {"asleep", CharacterType::Eggplant, true, 5000, SkinGetNow::Result::Refused, 5000, {"cant_evolve"}},
        {"already collected",
         CharacterType::Cheese,
         false,
         5000,
         SkinGetNow::Result::AlreadyUnlocked,
         5000,
         {}},
        {"too few coins",
         CharacterType::Eggplant,
         false,
         2999,
         SkinGetNow::Result::NotEnoughMoney,
         2999,
         {"not_enough_coin"}},
        {"bought", CharacterType::Eggplant, false, 5000, SkinGetNow::Result::Started, 5000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log only grows, so without this a case would also see the toasts of the cases before
        // it.
        toasts.shown.clear();
        StaticData::Player().coin.SetValue(c.coins);
        StaticData::Character().CareData.SetIsSleep(c.asleep);
        EXPECT_EQ(SkinGetNow::Buy(c.species), c.result);
        EXPECT_EQ(StaticData::Player().GetCoin(), c.coinsAfter);  // a started show pays when it is written
        EXPECT_EQ(toasts.shown, c.toasts);
    }
    StaticData::Character().CareData.SetIsSleep(false);
    EXPECT_TRUE(CharacterManager::Instance()->IsEvolution());
    engine->RunFor(20);
    EXPECT_TRUE(StaticData::CharacterCollection().IsCharacterUnlocked(CharacterType::Eggplant));
    // The show has ended and paid by now: 5000 - 3000 leaves 2000.
    EXPECT_EQ(StaticData::Player().GetCoin(), 2000);
}

TEST_P(SkinGetNowTest, OnlyALockedSpeciesWithAValidPriceOffersTheButton) {
    EXPECT_FALSE(SkinGetNow::Offered(CharacterType::Cheese));  // owned
    EXPECT_TRUE(SkinGetNow::Offered(CharacterType::Eggplant));
}

INSTANTIATE_TEST_SUITE_P(English, SkinGetNowTest,
                         ::testing::Values(screenshots::Language{Localization::Languages::English, "en"}));

}  // namespace

namespace {

TEST(SkinGridOrderTest, CollectedSpeciesComeFirstEachPartInSpeciesOrder) {
    using T = CharacterType;
    struct Case {
        std::vector<T> collected;
        std::vector<T> firsts;  // the start of the grid; the rest follows in species order
    };
    // Unlocking Reaper, Onion, Bee in that order must still give Onion, Bee, Reaper: the order of
    // collecting does not count.
    const Case cases[] = {
        {{}, {}},
        {{T::Cheese}, {T::Cheese}},
        {{T::Reaper, T::Onion, T::Bee}, {T::Onion, T::Bee, T::Reaper}},
    };
    for (const auto& c : cases) {
        StaticData::RecreateAllForTests();
        for (T t : c.collected) StaticData::CharacterCollection().UnlockCharacter(t, false);
        std::vector<T> expected = c.firsts;
        for (int i = 0; i < kCharacterTypeCount; ++i)
            if (std::find(c.firsts.begin(), c.firsts.end(), static_cast<T>(i)) == c.firsts.end())
                expected.push_back(static_cast<T>(i));
        EXPECT_EQ(CharInfoUI::SkinGridOrder(), expected);
    }
    StaticData::RecreateAllForTests();
}

}  // namespace
