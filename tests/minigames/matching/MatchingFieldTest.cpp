/*
 * Runs the matching game's playfield in a headless engine with a canvas, physics and simulated
 * taps, but without the game's controller. The fixture builds the field, makes pieces from its
 * template and hands them two shared switches, one for a match being played and one for a hint.
 * Pieces react to these switches by stopping their pull or turning their buttons off, and they
 * report taps through a callback that the fixture records. Frames have to run before the physics
 * shows any effect.
 */
#include "minigames/matching/MatchingField.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/RandomUtil.h"
#include "minigames/matching/CoinObject.h"
#include "minigames/matching/PairObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

using namespace minigames;

namespace {

// The playfield in a canvas of screen pixels, with pieces made from its template.
class MatchingFieldTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so engine has to stay declared before
    // input, which takes it as an argument.
    MatchingFieldTest() : engine(std::make_unique<engine::HeadlessRenderer>(540, 960)), input(engine) {}
    void SetUp() override {
        RandomUtil::Seed(9);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        field = MatchingField::Build(canvas, {0.f, 0.f}, {540.f, 960.f});
        // With both anchors at zero, an offset of half of 540 by 960 puts the middle of the field
        // in the middle of the canvas.
        field.playScreen->GetComponent<engine::RectTransform>()->SetAnchoredPosition({270.f, 480.f});
        field.playScreen->GetComponent<engine::RectTransform>()->SetAnchorMin({0.f, 0.f});
        field.playScreen->GetComponent<engine::RectTransform>()->SetAnchorMax({0.f, 0.f});
    }
    // The id is the piece's index in the pieces list, taken before the piece is added. Callback,
    // picture and position are set first and the piece is switched on last, so it does not start
    // half prepared. The callback refers to the fixture, which therefore has to outlive the piece.
    PairObject* Piece(int value, glm::vec2 at) {
        engine::GameObject* g = engine::Instantiate(field.pieceTemplate, field.playScreen);
        auto* piece = g->GetComponent<PairObject>();
        piece->pieceId = static_cast<int>(pieces.size());
        piece->Init([this](PairObject& p) { tapped.push_back(p.pieceId); }, matchPlaying, hintOn);
        piece->Setup(value, engine::SpriteRegistry::Get(MatchingField::SpriteName(value)));
        g->GetTransform()->SetLocalPosition({at, 0.f});
        g->SetActive(true);
        pieces.push_back(piece);
        return piece;
    }
    // Reads the body's position, which is in the field's own units; scaling the field does not
    // change the distances measured with it.
    static glm::vec2 At(PairObject* p) { return p->GetComponent<engine::Rigidbody2D>()->Position(); }

    testing_support::TestEngine engine;
    testing_support::TestInput input;
    MatchingField field;
    // The pieces watch these two values, so a test changes the behaviour of all pieces at once by
    // setting one of them.
    engine::rx::ReactiveProperty<bool> matchPlaying{false};
    engine::rx::ReactiveProperty<bool> hintOn{false};
    std::vector<PairObject*> pieces;
    std::vector<int> tapped;
};

TEST_F(MatchingFieldTest, PiecesCrowdTowardsTheMiddleWithoutPilingUp) {
    // The pieces start heaped within a few units of the centre, so the physics first has to push
    // them apart against the pull.
    for (int i = 0; i < 24; ++i)
        Piece(i, {static_cast<float>(RandomUtil::Range(-10, 11)),
                  static_cast<float>(RandomUtil::Range(-10, 11))});
    // Zoomed in, as a new game starts: the field's scale changes nothing of the crowd.
    field.playScreen->GetTransform()->SetLocalScale({1.8f, 1.8f, 1.f});
    engine.RunFor(3.0);
    float furthest = 0.f;
    float closest = 1e9f;
    // Both measures are needed: a heap on one spot would pass the first, and pieces flung far
    // apart would pass the second.
    for (size_t i = 0; i < pieces.size(); ++i) {
        furthest = std::max(furthest, glm::length(At(pieces[i])));
        for (size_t j = i + 1; j < pieces.size(); ++j)
            closest = std::min(closest, glm::distance(At(pieces[i]), At(pieces[j])));
    }
    // 24 circles of radius 54 fit within about 300 of the centre when packed.
    EXPECT_LT(furthest, 340.f);
    // Touching pieces have centres two radii apart, 108 for a radius of 54. The 12 taken off
    // allows for a slight overlap under the pull, so 96 is the limit.
    EXPECT_GT(closest, 2.f * MatchingField::kPieceRadius - 12.f);
}

TEST_F(MatchingFieldTest, ATapReportsThePieceItselfAndAHintTurnsTheButtonsOff) {
    // Both pieces have the same picture, so the order 1, 0 can only come from the piece's own id.
    PairObject* a = Piece(3, {-150.f, 0.f});
    PairObject* b = Piece(3, {150.f, 0.f});
    matchPlaying.SetValue(true);  // no pull, so they stay where they are put
    engine.RunFrames(2);
    input.Tap(testing_support::TestInput::CenterOf(b->GetGameObject()));
    input.Tap(testing_support::TestInput::CenterOf(a->GetGameObject()));
    EXPECT_EQ(tapped, (std::vector<int>{1, 0}));

    tapped.clear();
    hintOn.SetValue(true);
    input.Tap(testing_support::TestInput::CenterOf(a->GetGameObject()));
    EXPECT_TRUE(tapped.empty());
    // The hinted pair is on again, and bigger.
    a->PlayHintAnimation();
    input.Tap(testing_support::TestInput::CenterOf(a->GetGameObject()));
    EXPECT_EQ(tapped, std::vector<int>{0});
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, PairObject::kHintScale);
    // The hint was played on the first piece alone, so its partner stays off although it shows the
    // same picture.
    EXPECT_FALSE(b->IsButtonActive());
}

TEST_F(MatchingFieldTest, ThePullPausesWhileAMatchPlays) {
    PairObject* p = Piece(1, {200.f, 0.f});
    matchPlaying.SetValue(true);
    // Half a second is enough to move the piece by more than 50 units once the pull is back, as
    // the second half shows, so standing still here means a real pause.
    engine.RunFor(0.5);
    EXPECT_NEAR(At(p).x, 200.f, 0.01f);
    matchPlaying.SetValue(false);
    engine.RunFor(0.5);
    EXPECT_LT(At(p).x, 150.f);
}

TEST_F(MatchingFieldTest, TheCoinPaysOnceAndHides) {
    int paid = 0;
    field.coin->Init([&] { ++paid; });
    field.coin->Show({0.f, 0.f});
    engine.RunFrames(1);
    // The position is kept from before the first tap, so the second one lands on the same spot
    // after the coin has gone.
    const glm::vec2 at = testing_support::TestInput::CenterOf(field.coin->GetGameObject());
    input.Tap(at);
    input.Tap(at);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(field.coin->IsShown());
}

}  // namespace
