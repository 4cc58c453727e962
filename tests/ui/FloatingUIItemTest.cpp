/*
 * Tests the floating items and canvas effects that the UI manager takes from pools. Items such as
 * the care bubble are created on an anchor, tracked per anchor and given back by a removal, while
 * money and poop effects return to the particle pool when they end. The fixture's hooks register
 * sprites and effects before the bars are built, and make two bare anchors before the first frame.
 * The tests then step the engine's time and compare visibility, pool counts and listeners. The
 * evolution view state and the camera waypoint are static, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include "platform/particles/ParticleSystem.h"

#include <memory>

#include "FakePopupOwners.h"
#include "MainUiFixture.h"
#include "core/EvolutionViewState.h"
#include "core/data/CharacterData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/input/ObjectTouchHandler.h"
#include "pet/CareBubble.h"
#include "pet/ParticlePool.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/world/SpriteRenderer.h"
#include "support/CareValues.h"
#include "support/TestEngine.h"
#include "ui/MainUiScene.h"
#include "ui/MiniGameBubble.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UIManagerEffects.h"

using engine::GameObject;

namespace {

// The main UI started over the bars, with its effect pools, and an anchor standing for the pet's.
class FloatingUIItemTest : public ui_test::MainUiFixture {
protected:
    // The evolution view state is reset before any UI exists: left open by an earlier test, it
    // would make the manager refuse every item.
    void BeforeBars() override {
        EvolutionViewStatus::ResetForTests();
        engine::SpriteRegistry::LoadDefinitions();
        ui::RegisterEffectParticles();
    }
    void BeforeFirstFrame() override {
        anchor = GameObject::Create("BubblePos")->GetTransform();
        other = GameObject::Create("SleepyEffectPos")->GetTransform();
    }
    // The UI goes down first and the static state it listened to is cleared afterwards, so that
    // neither the waypoint nor the view state carries over into the next test.
    void TearDown() override {
        MainUiFixture::TearDown();
        VisualController::ResetForTests();
        EvolutionViewStatus::ResetForTests();
    }
    // The settings live only for this call, so the manager must be done with them when it returns.
    // The result is null while the evolution view is open.
    FloatingUIItem* Bubble(CareType type) {
        const CareBubbleSettings settings(type);
        return manager->CreateFloatingUIItem(FloatingUIItemType::CareBubble, anchor, &settings);
    }
    // An effect counts as playing when it is an active direct child of the particle view and has
    // the money effect's name. The order is that of the children, not the order in which the
    // effects were played.
    std::vector<GameObject*> PlayingMoneyEffects() {
        std::vector<GameObject*> out;
        engine::Transform* view = manager->ParticleViewInstance.Get();
        for (size_t i = 0; i < view->GetGameObject()->ChildCount(); ++i) {
            GameObject* g = view->GetGameObject()->GetChild(i);
            if (g->ActiveSelf() && g->Name() == UIManager::kMoneyEffectName) out.push_back(g);
        }
        return out;
    }

    engine::Transform* anchor = nullptr;
    // A second anchor, used to show that a removal on one leaves the other alone.
    engine::Transform* other = nullptr;
};

TEST_F(FloatingUIItemTest, ABubbleComesFromItsPoolOntoTheAnchorWithItsCareIcon) {
    auto* bubble = dynamic_cast<CareBubble*>(Bubble(CareType::Hungry));
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(bubble->GetTransform()->Parent(), anchor);
    EXPECT_EQ(bubble->BubbleCareType, CareType::Hungry);
    EXPECT_EQ(bubble->BubbleIcon->GetSprite(), engine::SpriteRegistry::Get("talk_hungry"));
    EXPECT_EQ(manager->ActiveFloatingUIItems(anchor), std::vector<FloatingUIItem*>{bubble});

    // A bubble of no care keeps the icon it had.
    EXPECT_TRUE(manager->RemoveFloatingUIItem(anchor, bubble));
    auto* again = dynamic_cast<CareBubble*>(Bubble(CareType::None));
    EXPECT_EQ(again, bubble);  // the released one is taken again
    EXPECT_EQ(again->BubbleIcon->GetSprite(), engine::SpriteRegistry::Get("talk_hungry"));
}

TEST_F(FloatingUIItemTest, ABubbleGrowsAndFadesInOverAFewFrames) {
    auto* bubble = dynamic_cast<CareBubble*>(Bubble(CareType::Play));
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->BubbleTr->LocalScale().x, 0.f);
    // 0.07 s falls inside the growth and 0.17 s in total falls after it, so a change to the
    // animation's length has to stay between these two or move the checks.
    engine->RunFor(0.07);
    EXPECT_GT(bubble->BubbleTr->LocalScale().x, 0.f);
    EXPECT_LT(bubble->BubbleTr->LocalScale().x, 1.f);
    engine->RunFor(0.1);
    EXPECT_FLOAT_EQ(bubble->BubbleTr->LocalScale().x, 1.f);
    EXPECT_FALSE(bubble->IsScalingUp());
    EXPECT_FLOAT_EQ(bubble->BubbleIcon->GetColor().a, 1.f);
}

TEST_F(FloatingUIItemTest, RemovingWhatAnAnchorDoesNotHoldAnswersFalseAndReleasesNothing) {
    FloatingUIItem* bubble = Bubble(CareType::Play);
    ASSERT_NE(bubble, nullptr);
    // The item is real but sits on the other anchor. The answer must be false and the item must
    // stay active, since a release here would take it away from its true anchor.
    EXPECT_FALSE(manager->RemoveFloatingUIItem(other, bubble));
    EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(manager->RemoveFloatingUIItem(anchor, bubble));
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
    // Back under the pool's transform, so it no longer moves with the anchor.
    EXPECT_EQ(bubble->GetTransform()->Parent(), manager->UIObjectPool.Get());
    // The item is already in the pool. A second release could let it be handed out twice at once.
    EXPECT_FALSE(manager->RemoveFloatingUIItem(anchor, bubble));
}

TEST_F(FloatingUIItemTest, RemoveAllEmptiesOneAnchorOrEveryAnchor) {
    FloatingUIItem* a = Bubble(CareType::Play);
    FloatingUIItem* b = manager->CreateFloatingUIItem(FloatingUIItemType::MiniGameBubble, anchor, nullptr);
    const SleepyEffectSettings sleepy;
    FloatingUIItem* c = manager->CreateFloatingUIItem(FloatingUIItemType::SleepyEffect, other, &sleepy);
    ASSERT_TRUE(a && b && c);
    EXPECT_FLOAT_EQ(c->GetTransform()->LocalScale().x, 0.005f);
    // Two items of different types share this anchor and both must go, while the one on the other
    // anchor stays. The call without an argument below then clears that one too.
    manager->RemoveAllFloatingUIItems(anchor);
    EXPECT_TRUE(manager->ActiveFloatingUIItems(anchor).empty());
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(c->GetGameObject()->ActiveSelf());
    manager->RemoveAllFloatingUIItems();
    EXPECT_FALSE(c->GetGameObject()->ActiveSelf());
}

TEST_F(FloatingUIItemTest, NoItemWhileTheEvolutionViewIsOpenAndOpeningItClearsTheShownOnes) {
    FloatingUIItem* shown = Bubble(CareType::Play);
    ASSERT_NE(shown, nullptr);
    // The first flag marks the view as open. No frame is run before the checks, so the manager has
    // to clear its items inside Publish.
    EvolutionViewStatus::Publish({true, false});
    EXPECT_FALSE(shown->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Bubble(CareType::Play), nullptr);
    EXPECT_TRUE(manager->ActiveFloatingUIItems(anchor).empty());
    EvolutionViewStatus::Publish({false, false});
    EXPECT_NE(Bubble(CareType::Play), nullptr);
}

TEST_F(FloatingUIItemTest, MoneyAtOnePointStacks150ApartAndALostEffectLiftsNothing) {
    const glm::vec2 p{100.f, -200.f};
    // The three calls come with no frame between them, so the earlier effects are still playing
    // when the next is placed: at the point, then 150 and 300 above it.
    for (int i = 0; i < 3; ++i) manager->PlayMoneyEffectInCanvas(p, 10, nullptr, Data::MoneyType::Coin);
    auto effects = PlayingMoneyEffects();
    ASSERT_EQ(effects.size(), 3u);
    std::vector<float> heights;
    for (GameObject* g : effects) heights.push_back(engine::RectTransform::Of(g)->AnchoredPosition().y - p.y);
    std::sort(heights.begin(), heights.end());
    // Exact comparison works because these whole numbers fit a float without rounding: the second
    // effect is at -50, and -50 - (-200) = 150.
    EXPECT_EQ(heights, (std::vector<float>{0.f, 150.f, 300.f}));
    engine->RunFor(4.);
    EXPECT_TRUE(PlayingMoneyEffects().empty());

    // With every effect out elsewhere, two more at the point are lost: they must not lift the next one.
    const glm::vec2 q{-300.f, 400.f};
    // Uses up the pool at another point, whatever its size, so that the next two calls at p find
    // no effect to play.
    while (ParticlePool::Instance()->Available(UIManager::kMoneyEffectName) > 0)
        manager->PlayMoneyEffectInCanvas(q, 5, nullptr, Data::MoneyType::Coin);
    manager->PlayMoneyEffectInCanvas(p, 10, nullptr, Data::MoneyType::Gem);
    manager->PlayMoneyEffectInCanvas(p, 10, nullptr, Data::MoneyType::Gem);
    engine->RunFor(4.);
    ASSERT_TRUE(PlayingMoneyEffects().empty());
    manager->PlayMoneyEffectInCanvas(p, 10, nullptr, Data::MoneyType::Gem);
    effects = PlayingMoneyEffects();
    ASSERT_EQ(effects.size(), 1u);
    // Had the two lost calls been counted as playing at p, this effect would stand 300 higher.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(effects[0])->AnchoredPosition().y, p.y);
}

TEST_F(FloatingUIItemTest, MoneyFliesToTheTopBarAndGoesBackToItsPool) {
    // The pool's size is not assumed; later counts are compared with this one.
    const size_t ready = ParticlePool::Instance()->Available(UIManager::kMoneyEffectName);
    manager->PlayMoneyEffectInCanvas({0.f, 0.f}, 25, nullptr, Data::MoneyType::Gem);
    ASSERT_EQ(ParticlePool::Instance()->Available(UIManager::kMoneyEffectName), ready - 1);
    GameObject* effect = PlayingMoneyEffects().at(0);
    EXPECT_EQ(effect->Find("label/amount")->GetComponent<engine::Text>()->GetText(), "+25");
    EXPECT_EQ(effect->Find("label/icon")->GetComponent<engine::Image>()->GetSprite(),
              engine::SpriteRegistry::Get("icon_gem"));
    engine->RunFor(0.3);
    // At 0.3 s the label is larger than its normal size, so the check catches it in the middle of
    // its pop.
    EXPECT_GT(effect->Find("label")->GetTransform()->LocalScale().x, 1.f);
    engine->RunFor(4.);
    EXPECT_EQ(ParticlePool::Instance()->Available(UIManager::kMoneyEffectName), ready);
}

TEST_F(FloatingUIItemTest, AMoneyEffectFliesOneParticlePerUnitUpToTenAndNoneForNothing) {
    struct Case {
        int amount;
        int particles;
        std::string label;
    };
    // The particle count is held at both ends: 3 gives 3, 500 and 1500 both give 10, and 0 and -5
    // both give none. The label is not held and shows the whole amount, 1500 as +1,500.
    const Case cases[] = {
        {3, 3, "+3"}, {500, 10, "+500"}, {1500, 10, "+1,500"}, {0, 0, "+0"}, {-5, 0, "+-5"}};
    const size_t ready = ParticlePool::Instance()->Available(UIManager::kMoneyEffectName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        manager->PlayMoneyEffectInCanvas({0.f, 0.f}, c.amount, nullptr, Data::MoneyType::Coin);
        auto effects = PlayingMoneyEffects();
        ASSERT_EQ(effects.size(), 1u);
        auto* ps = effects[0]->GetComponent<engine::ParticleSystem>();
        int burst = 0;
        // The count is the sum over the system's bursts, so the check does not depend on how the
        // particles are divided among them.
        for (const auto& b : ps->Bursts()) burst += b.count;
        EXPECT_EQ(burst, c.particles);
        EXPECT_EQ(effects[0]->Find("label/amount")->GetComponent<engine::Text>()->GetText(), c.label);
        // Lets the effect end before the next case, which expects to find exactly one playing.
        engine->RunFor(4.);
        EXPECT_EQ(ParticlePool::Instance()->Available(UIManager::kMoneyEffectName), ready);
    }
}

TEST_F(FloatingUIItemTest, APoopPuffStillPlayingGoesBackWhenTheCameraMoves) {
    const size_t ready = ParticlePool::Instance()->Available(UIManager::kPoopClearName);
    manager->PlayPoopClearEffect({270.f, 480.f, 0.f}, true);
    EXPECT_EQ(manager->PlayingPoopParticleCount(), 1u);
    // Stands for the camera move. The count is read right after it, so the manager must give the
    // puff back inside SetValue.
    VisualController::CurrentIngameWaypoint().SetValue(IngameWaypoint::Kitchen);
    EXPECT_EQ(manager->PlayingPoopParticleCount(), 0u);
    EXPECT_EQ(ParticlePool::Instance()->Available(UIManager::kPoopClearName), ready);
    // Its own end does not return it a second time.
    engine->RunFor(2.);
    // A second return would show here as one more than before.
    EXPECT_EQ(ParticlePool::Instance()->Available(UIManager::kPoopClearName), ready);

    // The same puff without a camera move: this time its own end has to bring it back.
    manager->PlayPoopClearEffect({270.f, 480.f, 0.f}, true);
    engine->RunFor(2.);
    EXPECT_EQ(manager->PlayingPoopParticleCount(), 0u);
    EXPECT_EQ(ParticlePool::Instance()->Available(UIManager::kPoopClearName), ready);
}

TEST_F(FloatingUIItemTest, ATapOnTheMiniGameBubbleOpensOneOfTheFourGames) {
    ui_test::FakeMiniGamePopups minigames;
    std::vector<std::string>& opened = minigames.opened;
    const char* games[] = {"ShowFootballGame", "ShowGame", "ShowMatchingGame", "ShowPairingCards"};
    testing_support::SetCare(CareType::Sleepy, 80);
    // The tap further down opens one game without the test knowing which, so the games behind the
    // indices are pinned first: 0 is ShowFootballGame, 3 is ShowPairingCards.
    for (int i = 0; i < MiniGameBubble::kOpenerCount; ++i) MiniGameBubble::OpenMiniGame(i);
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(games), std::end(games)));

    opened.clear();
    FloatingUIItem* bubble =
        manager->CreateFloatingUIItem(FloatingUIItemType::MiniGameBubble, anchor, nullptr);
    ASSERT_NE(dynamic_cast<MiniGameBubble*>(bubble), nullptr);
    // The event reaches its listeners whatever object was touched, so the bubble has to compare
    // that object with its own.
    ObjectTouchHandler::OnObjectTouched.Invoke(anchor->GetGameObject());  // not the bubble
    EXPECT_TRUE(opened.empty());
    ObjectTouchHandler::OnObjectTouched.Invoke(bubble->GetGameObject());
    EXPECT_EQ(opened.size(), 1u);
    // Given back, it no longer listens.
    manager->RemoveFloatingUIItem(anchor, bubble);
    // Invoke does not care that the bubble is now inactive. A subscription left behind would raise
    // the count to 2.
    ObjectTouchHandler::OnObjectTouched.Invoke(bubble->GetGameObject());
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
