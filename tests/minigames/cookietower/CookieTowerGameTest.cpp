#include "minigames/cookietower/CookieTowerGameController.h"

#include <gtest/gtest.h>

#include "../MiniGameFixture.h"
#include "core/data/HighScoreData.h"
#include "core/data/StaticData.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/cookietower/CookieLayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "support/CareValues.h"

using namespace minigames;

namespace {

class CookieTowerGameTest : public minigames_test::MiniGameFixture {
public:
    void SetUp() override {
        MiniGameFixture::SetUp();
        testing_support::SetCare(CareType::Sleepy, 100);
        popups->ShowGame();
        game = popups->FindPopup<CookieTowerGameController>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(engine->RunUntil([&] { return game->IsMoving(); }, 60 * 4));
        canvasStart = CanvasY();
    }
    // Drops the sliding layer where x says, in the frame it is there.
    void DropAt(float x) {
        game->CurrentLayer()->SetX(x);
        game->Drop();
        engine->RunFrames(1);
    }
    float CanvasY() const { return game->canvasTransform->GetTransform()->LocalPosition().y; }

    CookieTowerGameController* game = nullptr;
    float canvasStart = 0.f;
};

TEST_F(CookieTowerGameTest, ADropOnTheCentreScoresFiveAndACoinAndTheTenthLayerCatchesTheBonus) {
    DropAt(0.f);
    EXPECT_EQ(game->Rules().ShownScore(), 5);
    EXPECT_EQ(game->Coin(), 1);
    EXPECT_TRUE(Played("CookieTowerCorrect"));
    for (int i = 1; i < 9; ++i) DropAt(0.f);
    // The tenth layer slides through the coin at its height.
    engine->RunFor(2.0);
    EXPECT_EQ(game->Coin(), 9 + 10);
    DropAt(0.f);
    EXPECT_EQ(game->Rules().ShownScore(), 50);
}

// Each drop lowers the canvas by a whole layer, however quickly the drops follow each other.
TEST_F(CookieTowerGameTest, QuickDropsLowerTheCanvasByEveryLayer) {
    for (int i = 0; i < 12; ++i) DropAt(0.f);
    engine->RunFor(0.5);
    // Layers 8 to 12 reach past half the play height.
    EXPECT_FLOAT_EQ(CanvasY(), canvasStart - 5 * 128.f);
}

TEST_F(CookieTowerGameTest, AnOverhangFallsAsASliceAndTheLayerKeepsTheRest) {
    CookieLayer* layer = game->CurrentLayer();
    DropAt(100.f);
    EXPECT_FLOAT_EQ(layer->Width(), 500.f);
    EXPECT_FLOAT_EQ(layer->X(), 50.f);
    // The slice is the canvas's newest child but one (the next layer came after it).
    engine::GameObject* canvas = game->canvasTransform.Get();
    CookieLayer* slice = canvas->GetChild(canvas->ChildCount() - 2)->GetComponent<CookieLayer>();
    ASSERT_NE(slice, nullptr);
    EXPECT_FLOAT_EQ(slice->Width(), 100.f);
    EXPECT_EQ(slice->layerImage->GetSprite(), layer->layerImage->GetSprite());
    engine->RunFor(0.6);
    EXPECT_FALSE(slice->GetGameObject()->ActiveSelf());
}

TEST_F(CookieTowerGameTest, NoLookComesTwiceInARow) {
    std::vector<std::shared_ptr<engine::Sprite>> looks;
    for (int i = 0; i < 20; ++i) {
        looks.push_back(game->CurrentLayer()->layerImage->GetSprite());
        DropAt(0.f);
    }
    for (size_t i = 1; i < looks.size(); ++i) EXPECT_NE(looks[i], looks[i - 1]) << i;
}

TEST_F(CookieTowerGameTest, AGameOverAfterTwelveLayersStoresSixty) {
    for (int i = 0; i < 12; ++i) DropAt(0.f);
    DropAt(700.f);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_TRUE(Played("MiniGameFailure"));
    game->Drop();  // ignored after the end
    engine->RunFor(1.0);
    EXPECT_TRUE(game->gameOverPanel->ActiveSelf());
    EXPECT_EQ(popups->FindPopup<PopupMiniGameReward>(), nullptr);
    engine->RunFor(1.1);
    ASSERT_NE(popups->FindPopup<PopupMiniGameReward>(), nullptr);
    EXPECT_EQ(Data::StaticData::HighScore().GetHighScore(CookieTowerGameController::kHighScoreKey), 60);
}

}  // namespace
