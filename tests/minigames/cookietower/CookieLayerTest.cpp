/*
 * Tests a tower layer on its own, without the game controller: a field is built from its
 * templates, a coin is placed in it, and layers are copied in and moved by hand. One test covers
 * catching the coin, the other the width, position and collider after a cut.
 */
#include "minigames/cookietower/CookieLayer.h"

#include <gtest/gtest.h>

#include "minigames/cookietower/CookieTowerField.h"
#include "minigames/cookietower/CookieTowerRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "support/TestEngine.h"

using namespace minigames;

namespace {

class CookieLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* root = engine::GameObject::Create("Root");
        auto* holder = engine::GameObject::Create("Templates", root);
        field = CookieTowerField::Build(root, holder, {0.f, 0.f});
        coin = engine::Instantiate(field.coinTemplate, field.canvas);
        coin->GetComponent<CookieTowerCoin>()->Place({0.f, 256.f});
    }
    CookieLayer* Layer(float y) {
        engine::GameObject* g = engine::Instantiate(field.layerTemplate, field.canvas);
        g->GetTransform()->SetLocalPosition({-810.f, y, 0.f});
        g->SetActive(true);
        return g->GetComponent<CookieLayer>();
    }
    // Slides a layer across the whole sweep, as the game moves it, a frame at a time.
    void Sweep(CookieLayer* layer) {
        // At 1500 a second a step is 25 units, so 70 frames cover 1750: from -810 past the coin at
        // 0 and on to the far side. A frame runs after each step, so the layer meets the coin on
        // its way.
        float x = -810.f, speed = 1500.f;
        for (int frame = 0; frame < 70; ++frame) {
            CookieTowerRules::Slide(x, speed, 1.f / 60.f);
            layer->SetX(x);
            engine.RunFrames(1);
        }
    }

    // Declared first, so it exists before the field is built and is destroyed after it.
    testing_support::TestEngine engine;
    CookieTowerField field;
    engine::GameObject* coin = nullptr;
};

TEST_F(CookieLayerTest, ASlidingLayerCatchesTheCoinOnceAndASliceNever) {
    // The slice goes first, while the coin is still there to be caught, and is destroyed before
    // the real layer sweeps.
    CookieLayer* slice = Layer(256.f);
    Sweep(slice);
    EXPECT_TRUE(coin->ActiveSelf()) << "a slice has no coin action and leaves the coin";
    engine::DestroyImmediate(slice->GetGameObject());

    int paid = 0;
    CookieLayer* layer = Layer(256.f);
    layer->GetCoinAction = [&] { ++paid; };
    Sweep(layer);
    Sweep(layer);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(CookieLayerTest, ACutKeepsThePartOverTheLayerBelow) {
    struct Case {
        float offset;
        bool left;
        float x;
    };
    // The kept part's centre moves by half the cut, away from the cut side: 100 off the left of
    // 600 leaves 500 centred at 50. The 10.5 case shows that the half, 5.25, isn't rounded.
    for (const Case& c : {Case{100.f, false, -50.f}, Case{100.f, true, 50.f}, Case{10.5f, true, 5.25f}}) {
        CookieLayer* layer = Layer(128.f);
        layer->SetX(0.f);
        layer->Cut(c.offset, c.left);
        EXPECT_FLOAT_EQ(layer->Width(), CookieTowerField::kLayerWidth - c.offset);
        EXPECT_FLOAT_EQ(layer->X(), c.x);
        EXPECT_FLOAT_EQ(layer->GetComponent<engine::BoxCollider2D>()->Size().x,
                        CookieTowerField::kLayerWidth - c.offset);
        engine::DestroyImmediate(layer->GetGameObject());
    }
}

}  // namespace
