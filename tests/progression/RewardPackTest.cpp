// The reward packs of the living room: the gift box and the bags coming out in turn, their claims
// through a tap, the day's fifteen and the pause after a claim, and when they hide.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DailyFixture.h"
#include "core/EvolutionViewState.h"
#include "core/data/PlayerData.h"
#include "core/localization/Extend.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/CharacterManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/ScreenBounds.h"
#include "progression/daily/GiftBoxController.h"
#include "progression/daily/RewardPackController.h"
#include "progression/daily/RewardPackObject.h"
#include "support/TestInput.h"
#include "support/TestTables.h"
#include "ui/PopupManager.h"

namespace {

using namespace daily_test;

// Packs every ten seconds, a coin bag whose largest amount is not its last.
class RewardPackTest : public DailyGameFixture {
protected:
    RewardPackTest() {
        tables.SetCommon("reward_pack_interval", "10");
        tables.SetCommon("reward_pack_coin_amount", "100,30,50");
        tables.SetCommon("reward_pack_coin_weight", "1,1,1");
    }
    void EnterHomeAndSettle() {
        EnterHome();
        PopupManager::Instance()->CloseAll();
        engine.RunFor(1.1);
    }
    static RewardPackController* Controller() { return engine::FindObjectOfType<RewardPackController>(); }
    static engine::GameObject* Pack(RewardPackType type) {
        return Controller()->rewardPackObjsDict[type].Get();
    }
    // The pack out now; none when none shows.
    static std::optional<RewardPackType> Out() {
        for (RewardPackType t : {RewardPackType::GiftBox, RewardPackType::CoinPack, RewardPackType::GemPack})
            if (Pack(t)->ActiveSelf()) return t;
        return std::nullopt;
    }
    // A tap where the player sees the pack.
    void TapPack(RewardPackType type) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The pack itself, not its bubble.
        engine::GameObject* drawn = Pack(type)->Find(type == RewardPackType::GiftBox ? "Box" : "Bag");
        ASSERT_NE(drawn, nullptr);
        const engine::Rect rect = engine::ScreenRectOfShownSprites(drawn, *camera);
        ASSERT_GT(rect.width, 0.f);
        testing_support::TestInput(engine).Tap(rect.Center());
        // Long enough for an opened gift box to go.
        engine.RunFor(GiftBoxController::kOpenSeconds + 0.05);
    }
    static AdReward::AdRewardData& Allowance() { return Data::StaticData::AdRewardData(); }
    static int Money() { return Data::StaticData::Player().GetCoin() + Data::StaticData::Player().GetGem(); }

    testing_support::TestTables tables;
};

// A new game's first pack is a gift box, out within a second; each claim pays, takes one of the day's
// fifteen and, after the pause, brings the next kind: coin bag, gem bag, then the gift box again.
TEST_F(RewardPackTest, ThePacksComeInTurnEachAfterThePauseThatFollowsAClaim) {
    EnterHomeAndSettle();
    const RewardPackType turn[] = {RewardPackType::GiftBox, RewardPackType::CoinPack, RewardPackType::GemPack,
                                   RewardPackType::GiftBox};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Out(), turn[i]);
        const int money = Money();
        TapPack(turn[i]);
        EXPECT_GT(Money(), money);
        EXPECT_EQ(Out(), std::nullopt);
        EXPECT_EQ(Allowance().RewardCount, 14 - i);
        engine.RunFor(1.1);
        EXPECT_EQ(Out(), std::nullopt) << "the pause after a claim";
        clock->Advance(TimeSpan::FromSeconds(10));
        engine.RunFor(1.1);
    }
    EXPECT_EQ(ads.asked,
              (std::vector<core::AdPlacement>{core::AdPlacement::GiftBox, core::AdPlacement::RewardPack,
                                              core::AdPlacement::RewardPack, core::AdPlacement::GiftBox}));
}

// After the day's last pack none comes until 07:00, when the count is full again and a gift box comes
// at once.
TEST_F(RewardPackTest, AfterTheFifteenthClaimNoneComesUntilSevenOClock) {
    clock->SetLocalNow(Local(2024, 3, 10, 21, 0));
    Allowance().RewardCount = 1;
    Allowance().LastInit = engine::Clock::Now();
    EnterHomeAndSettle();
    ASSERT_EQ(Out(), RewardPackType::GiftBox);
    TapPack(RewardPackType::GiftBox);
    EXPECT_EQ(Allowance().RewardCount, 0);
    clock->SetLocalNow(Local(2024, 3, 11, 6, 59, 50));
    engine.RunFor(3);
    EXPECT_EQ(Out(), std::nullopt);
    clock->SetLocalNow(Local(2024, 3, 11, 7, 0, 0));
    engine.RunFor(2.1);
    EXPECT_EQ(Allowance().RewardCount, 15);
    EXPECT_EQ(Out(), RewardPackType::GiftBox);
}

// A refused or failed placement pays nothing and leaves the pack out, ready for another tap.
TEST_F(RewardPackTest, ARefusedOrFailedPlacementLeavesThePackOutAndTappable) {
    EnterHomeAndSettle();
    ASSERT_EQ(Out(), RewardPackType::GiftBox);
    const int money = Money();
    ads.answer = false;
    TapPack(RewardPackType::GiftBox);
    ads.hold = true;
    TapPack(RewardPackType::GiftBox);
    ASSERT_EQ(ads.pending.size(), 1u);
    auto source = ads.pending.front();
    ads.pending.clear();
    source.TrySetException(std::make_exception_ptr(std::runtime_error("no answer")));
    engine.RunFrames(1);
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Out(), RewardPackType::GiftBox);
    EXPECT_EQ(Allowance().RewardCount, 15);
    ads.hold = false;
    ads.answer = true;
    TapPack(RewardPackType::GiftBox);
    EXPECT_GT(Money(), money);
    EXPECT_EQ(Out(), std::nullopt);
}

// The bag's bubble tells the largest amount of its list, wherever the list has it.
TEST_F(RewardPackTest, TheBagsBubbleTellsTheLargestAmount) {
    Allowance().CurRewardPackType = RewardPackType::CoinPack;
    EnterHomeAndSettle();
    ASSERT_EQ(Out(), RewardPackType::CoinPack);
    auto* bag = Pack(RewardPackType::CoinPack)->GetComponent<RewardPackObject>();
    EXPECT_EQ(bag->rewardText->GetText(), Localization::Extend::ToLocalize("max") + "\n100");
    EXPECT_TRUE(bag->talkObj->ActiveSelf());
    engine.RunFor(10.2);
    EXPECT_FALSE(bag->talkObj->ActiveSelf());
}

// An evolution, the evolution view and the avoid-poops game hide the pack that is out; afterwards it is
// back, still claimable, and nothing new came out meanwhile.
TEST_F(RewardPackTest, APackHidesDuringAnEvolutionTheViewAndTheAvoidPoopsGameAndComesBack) {
    struct Case {
        const char* label;
        std::function<void()> begin, end;
    };
    auto* pets = CharacterManager::Instance();
    const Case cases[] = {
        {"evolution", [pets] { pets->onEvolutionStart.Invoke(); },
         [pets] { pets->onEvolutionFinished.Invoke(); }},
        {"evolution view", [] { EvolutionViewStatus::Publish(EvolutionViewState{true}); },
         [] { EvolutionViewStatus::Publish(EvolutionViewState{false}); }},
        {"avoid poops", [] { AvoidPoops::AvoidPoopsShow::IsShow().SetValue(true); },
         [] { AvoidPoops::AvoidPoopsShow::IsShow().SetValue(false); }},
    };
    EnterHomeAndSettle();
    for (RewardPackType type : {RewardPackType::GiftBox, RewardPackType::CoinPack}) {
        ASSERT_EQ(Out(), type);
        for (const Case& c : cases) {
            c.begin();
            engine.RunFor(1.5);
            EXPECT_EQ(Out(), std::nullopt) << c.label;
            c.end();
            engine.RunFor(1.5);
            EXPECT_EQ(Out(), type) << c.label;
        }
        TapPack(type);
        clock->Advance(TimeSpan::FromSeconds(10));
        engine.RunFor(1.1);
    }
}

// A list that cannot be read is found when the packs are set up: its kind is passed over and the
// others keep coming.
class UnreadablePackListTest : public RewardPackTest {
protected:
    UnreadablePackListTest() { tables.SetCommon("reward_pack_coin_weight", "1,x,1"); }
};

TEST_F(UnreadablePackListTest, AKindWithAnUnreadableListIsPassedOver) {
    EnterHomeAndSettle();
    ASSERT_EQ(Out(), RewardPackType::GiftBox);
    TapPack(RewardPackType::GiftBox);
    clock->Advance(TimeSpan::FromSeconds(10));
    engine.RunFor(1.1);
    EXPECT_EQ(Out(), RewardPackType::GemPack);
}

}  // namespace
