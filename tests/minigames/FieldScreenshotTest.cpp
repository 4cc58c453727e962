/*
 * Builds the play fields of three mini games straight from their Build functions, brings each into
 * a typical state by hand and writes a picture of it. SetUp seeds the random source and puts a
 * background under one canvas, and each test then builds its field on that same canvas. Engine
 * time moves only where a test runs it, so the length of each run decides how far physics has got
 * when the picture is taken. The result of a test is its picture; the tests themselves compare
 * nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/RandomUtil.h"
#include "minigames/cookietower/CookieLayer.h"
#include "minigames/cookietower/CookieTowerField.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballPitch.h"
#include "minigames/matching/MatchingBoard.h"
#include "minigames/matching/MatchingField.h"
#include "minigames/matching/PairObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"
#include "ui/PopupLook.h"

using namespace minigames;

namespace {

// Each field alone on the cream background, in a 540 x 960 window at the 1080 x 1920 reference.
class FieldScreenshotTest : public ::testing::Test {
protected:
    FieldScreenshotTest() : engine(std::make_unique<engine::HeadlessRenderer>(540, 960)) {}
    void SetUp() override {
        // A fixed seed gives the same random offsets on each run, so pictures from two runs can be
        // compared.
        RandomUtil::Seed(4);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* back = PopupLook::Node("Back", canvas);
        PopupLook::Stretch(back->GetComponent<engine::RectTransform>());
        back->AddComponent<engine::Image>()->SetColor(PopupLook::kCream);
    }
    // Constructed before SetUp runs, so an engine exists when the canvas is created.
    testing_support::TestEngine engine;
    engine::GameObject* canvas = nullptr;
};

TEST_F(FieldScreenshotTest, FootballInPlay) {
    FootballPitch pitch = FootballPitch::Build(canvas, {0.f, -80.f});
    // Undisturbed, 0.6 s at this speed would carry the ball 420 units across and 660 along y,
    // enough to show it well away from its start.
    pitch.ball->Body()->SetVelocity({700.f, 1100.f});
    engine.RunFor(0.6, 0.02);
    testing_support::WriteScreenshot(engine, "field_football");
}

TEST_F(FieldScreenshotTest, MatchingFirstStepAndZoomedOut) {
    MatchingField field = MatchingField::Build(canvas, {0.f, -60.f}, {1000.f, 1400.f});
    // Declared outside the deal so that the pieces of both steps share the same two flags, both
    // off.
    engine::rx::ReactiveProperty<bool> matchPlaying{false}, hintOn{false};
    MatchingBoard board(MatchingField::kPictureCount);
    int made = 0;
    // Deals one step: the board picks the values and calls back for a piece, and the callback
    // builds it and returns its id. The counter runs on across both deals, so the first piece gets
    // id 0 and no id comes twice.
    auto deal = [&](int count, int pairs) {
        board.NextStep(count, pairs, [&](int value) {
            engine::GameObject* g = engine::Instantiate(field.pieceTemplate, field.playScreen);
            auto* piece = g->GetComponent<PairObject>();
            piece->pieceId = made;
            piece->Init([](PairObject&) {}, matchPlaying, hintOn);
            piece->Setup(value, engine::SpriteRegistry::Get(MatchingField::SpriteName(value)));
            // Pieces start within a few units of the origin, so the spread in the picture comes
            // from the run that follows.
            g->GetTransform()->SetLocalPosition({static_cast<float>(RandomUtil::Range(-10, 11)),
                                                 static_cast<float>(RandomUtil::Range(-10, 11)), 0.f});
            g->SetActive(true);
            return made++;
        });
    };
    field.playScreen->GetTransform()->SetLocalScale({1.8f, 1.8f, 1.f});
    deal(10, 2);
    engine.RunFor(1.5, 0.02);
    testing_support::WriteScreenshot(engine, "field_matching_first");
    deal(24, 2);
    // Read after the second deal so that the zoom fits the pieces now on the board. The result is
    // dereferenced directly, so ZoomFor must have a value for that count.
    const float s = *MatchingBoard::ZoomFor(board.PieceCount());
    field.playScreen->GetTransform()->SetLocalScale({s, s, 1.f});
    engine.RunFor(2.0, 0.02);
    testing_support::WriteScreenshot(engine, "field_matching_zoomed");
}

TEST_F(FieldScreenshotTest, TowerWithAFallingSlice) {
    engine::GameObject* templates = PopupLook::Node("Templates", canvas);
    CookieTowerField field = CookieTowerField::Build(canvas, templates, {0.f, -600.f});
    auto layer = [&](int look, float x, float y, float width) {
        engine::GameObject* g = engine::Instantiate(field.layerTemplate, field.canvas);
        auto* l = g->GetComponent<CookieLayer>();
        l->SetSprite(engine::SpriteRegistry::Get(CookieTowerField::LookName(look)));
        l->SetWidth(width);
        g->GetTransform()->SetLocalPosition({x, y, 0.f});
        g->SetActive(true);
        return l;
    };
    // The tower rises 128 units a layer while its widths shrink from 600 to 470.
    layer(0, 0.f, 0.f, 600.f);
    layer(1, 20.f, 128.f, 560.f);
    layer(2, 10.f, 256.f, 520.f);
    layer(3, -40.f, 384.f, 470.f);
    // The top layer's right edge is at -40 + 470 / 2 = 195, so a piece around x 210 sits where a
    // cut-off end would be.
    CookieLayer* slice = layer(3, 210.f, 330.f, 60.f);
    slice->GetTransform()->SetLocalEulerAngles({0.f, 0.f, -25.f});
    // One step above the top layer (384 + 128 = 512), as wide as it and still off to the left.
    layer(0, -500.f, 512.f, 470.f);
    engine::GameObject* coin = engine::Instantiate(field.coinTemplate, field.canvas);
    coin->GetComponent<CookieTowerCoin>()->Place({0.f, 1280.f - 400.f});
    // Only 0.06 s passes, so the poses set by hand stay nearly as they are.
    engine.RunFrames(3, 0.02);
    testing_support::WriteScreenshot(engine, "field_tower");
}

}  // namespace
