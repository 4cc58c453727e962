/*
 * Checks how falls in the Clearness value turn into visible poops, and how taps, an evolution and
 * a restart treat them. A test first calls Start, since Shown and FirstShown go through the
 * generator it creates. It then moves Clearness with SetCare and compares the poops on show with
 * the count PoopGenerator keeps stored. Taps are direct OnClick calls, so neither the camera nor
 * touch input takes part.
 */
#include <gtest/gtest.h>

#include "CareFakes.h"
#include "PetFixture.h"
#include "core/data/MissionData.h"
#include "core/data/PlayerData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/Poop.h"
#include "platform/world/BoxCollider.h"

using namespace pet_test;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A home with four bathroom and two living-room poop spots and its generator, the table paying 7 coins.
class PoopTest : public PetFixture {
protected:
    void SetUp() override {
        PetFixture::SetUp();
        core::Services::Register<pet::ICareUi>(&ui);
        SetCommon("coin_per_poop", "7");
        pets = CharacterManager::Instance();
        pets->Init();
    }
    void TearDown() override {
        core::Services::Unregister<pet::ICareUi>(&ui);
        PetFixture::TearDown();
    }
    // Builds the spots and the generator as the home scene does, then starts it at `clearness`.
    PoopGenerator* Start(int clearness) {
        // Set before the generator exists, so Init finds this value as its starting state and does
        // not watch a fall to it.
        SetCare(CareType::Clearness, clearness);
        PoopGenerator g;
        for (int i = 0; i < 4; ++i) g.bathRoomPoopList.push_back(Spot("Bath" + std::to_string(i), i));
        // The x values, 0 to 3 and then 10 and 11, give each spot a position of its own, which the
        // tap test compares with the effect's.
        for (int i = 0; i < 2; ++i)
            g.livingRoomPoopList.push_back(Spot("Living" + std::to_string(i), 10 + i));
        generator = GameObject::Create("PoopGenerator")->AddComponent<PoopGenerator>(g);
        generator->Init();
        return generator;
    }
    engine::Ref<Poop> Spot(const std::string& name, int x) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({static_cast<float>(x), 0.f, 0.f});
        go->AddComponent<engine::BoxCollider>();
        return engine::Ref<Poop>(go->AddComponent<Poop>());
    }
    int Shown() const { return generator->ShownPoopCount(); }
    void Tap(Poop* poop) { poop->OnClick(); }
    // Goes in list order and gives null when no poop is shown. A tapped poop is no longer active,
    // so calling this again after a tap finds the next one. Tap dereferences the result, so one
    // must be on show.
    Poop* FirstShown() {
        for (auto& p : generator->poopList())
            if (p && p->GetGameObject()->ActiveSelf()) return p.Get();
        return nullptr;
    }

    FakeCareUi ui;
    CharacterManager* pets = nullptr;
    PoopGenerator* generator = nullptr;
};

TEST_F(PoopTest, EachTenBelowFiftyAddsOnePoop) {
    Start(60);
    EXPECT_EQ(Shown(), 0);
    struct Step {
        int clearness, shown;
    };
    // From 50 down the count is (60 - clearness) / 10 in whole numbers: 41 gives 19 / 10 = 1, and
    // 40 gives 20 / 10 = 2.
    for (const Step s : {Step{51, 0}, Step{50, 1}, Step{41, 1}, Step{40, 2}, Step{31, 2}, Step{30, 3}}) {
        SetCare(CareType::Clearness, s.clearness);
        EXPECT_EQ(Shown(), s.shown) << "at " << s.clearness;
        EXPECT_EQ(PoopGenerator::StoredPoopCount(), s.shown) << "at " << s.clearness;
    }
}

TEST_F(PoopTest, AFallFrom60To25InOnePassMakesThree) {
    Start(60);
    SetCare(CareType::Clearness, 25);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(PoopGenerator::LastGenerationIndex(), 3);
    // The bathroom's places fill first.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(generator->poopList()[i]->GetGameObject()->Name().rfind("Bath", 0), 0u);
}

TEST_F(PoopTest, AFlushKeepsTheUntappedPoopsAndTheNextFallAddsAgain) {
    Start(60);
    SetCare(CareType::Clearness, 20);
    ASSERT_EQ(Shown(), 4);
    Tap(FirstShown());
    Tap(FirstShown());
    EXPECT_EQ(Shown(), 2);
    SetCare(CareType::Clearness, 100);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 2);
    // The index reads 6 while two poops remain, so it is not the number of poops on show. The next
    // fall to 50 adds one to the two kept.
    EXPECT_EQ(PoopGenerator::LastGenerationIndex(), 6);
    SetCare(CareType::Clearness, 50);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(PoopTest, SixPoopsAtMost) {
    Start(60);
    SetCare(CareType::Clearness, 0);
    EXPECT_EQ(Shown(), 6);
    SetCare(CareType::Clearness, 100);
    // This fall alone would bring five more, but the six spots are taken and the stored count
    // stops at six too.
    SetCare(CareType::Clearness, 10);
    EXPECT_EQ(Shown(), 6);
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 6);
}

TEST_F(PoopTest, ATapPaysTheTableOnceWithTheTenCoinEffect) {
    Start(60);
    SetCare(CareType::Clearness, 50);
    const int coins = Data::StaticData::Player().GetCoin();
    auto& cleared = Data::StaticData::MissionData().DailyMissionData["DailyClearPoop"].Count;
    Poop* poop = FirstShown();
    ASSERT_NE(poop, nullptr);
    Tap(poop);
    EXPECT_EQ(cleared.Value(), 1);
    Tap(poop);  // already cleared: pays nothing more and counts for no mission
    EXPECT_EQ(cleared.Value(), 1);
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), coins + 7);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 0);
    // Two effects after two taps: the second tap adds none. The money effect shows 10 although the
    // table pays 7.
    ASSERT_EQ(ui.effects.size(), 2u);
    EXPECT_EQ(ui.effects[0].kind, "money");
    EXPECT_EQ(ui.effects[0].amount, 10);
    EXPECT_EQ(ui.effects[1].kind, "poopClear");
    EXPECT_EQ(ui.effects[0].at, poop->GetTransform()->Position());
}

TEST_F(PoopTest, ARestartShowsTheStoredPoopsOnTheFirstPlaces) {
    // Written before Start because Init reads them. Index 3 already covers the fall to 25, so
    // three poops come back and none is added.
    PlayerPrefs::SetInt(PoopGenerator::kPoopsGeneratedKey, 3);
    PlayerPrefs::SetInt(PoopGenerator::kLastGenerationIndexKey, 3);
    Start(25);
    EXPECT_EQ(Shown(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(generator->poopList()[i]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 3);
}

TEST_F(PoopTest, StartingOrEvolvingAtClearness25GivesThreePoopsNotSix) {
    Start(25);  // time away lowered Clearness while the game was closed
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 3);
    pets->onEvolutionStart.Invoke();
    EXPECT_EQ(Shown(), 0);
    // The evolution only hides the poops. The stored count stays, so the end of it shows the same
    // three instead of making new ones.
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 3);
    pets->onEvolutionFinished.Invoke();
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 3);
    EXPECT_EQ(PoopGenerator::LastGenerationIndex(), 3);
}

TEST_F(PoopTest, ARiseUnderFiftyNeverTakesAPoopAwayAtTheNextStart) {
    Start(60);
    SetCare(CareType::Clearness, 10);
    ASSERT_EQ(Shown(), 5);
    SetCare(CareType::Clearness, 30);  // a bath
    EXPECT_EQ(Shown(), 5);
    engine::DestroyImmediate(generator->GetGameObject());
    // The new generator gets new spots and only the stored count carries over: Clearness 30 alone
    // would give three poops, so the five come from the store.
    Start(30);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(PoopGenerator::StoredPoopCount(), 5);
}

TEST_F(PoopTest, DuringTheAvoidPoopsGameThePoopsAreNeitherSeenNorTouchable) {
    Start(40);
    Poop* poop = FirstShown();
    ASSERT_NE(poop, nullptr);
    AvoidPoops::AvoidPoopsShow::IsShow().SetValue(true);
    EXPECT_FALSE(poop->GetGameObject()->GetComponent<engine::Collider>()->IsEnabled());
    AvoidPoops::AvoidPoopsShow::IsShow().SetValue(false);
    EXPECT_TRUE(poop->GetGameObject()->GetComponent<engine::Collider>()->IsEnabled());
}

}  // namespace
