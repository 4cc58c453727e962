/*
 * Builds the canvas the tower grows in and the inactive templates that are copied for its layers,
 * slices and coins. The result holds bare pointers to nodes placed under parent and
 * templateHolder. Names, tags and sizes set here are relied on by the layer and coin components.
 */
#include "minigames/cookietower/CookieTowerField.h"

#include "minigames/FieldLayout.h"
#include "minigames/cookietower/CookieLayer.h"
#include "minigames/cookietower/CookieTowerRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Image.h"

namespace minigames {

const char* CookieTowerField::LookName(int look) {
    static const char* names[kLookCount] = {"cookie_layer_0", "cookie_layer_1", "cookie_layer_2",
                                            "cookie_layer_3"};
    // A look outside 0 to kLookCount - 1 falls back to the first one. A new look needs both a name
    // in the list and a higher kLookCount.
    return names[look < 0 || look >= kLookCount ? 0 : look];
}

CookieTowerField CookieTowerField::Build(engine::GameObject* parent, engine::GameObject* templateHolder,
                                         glm::vec2 baseAt) {
    CookieTowerField f;
    f.canvas = PlaceNode(parent, "TowerCanvas", baseAt, {0.f, 0.f});
    f.canvas->AddComponent<engine::PhysicsWorld2D>();

    // Templates live outside the canvas, which every new play clears.
    engine::GameObject* layer =
        PlaceNode(templateHolder, "CookieLayer", {0.f, 0.f}, {kLayerWidth, kLayerHeight});
    auto* body = layer->AddComponent<engine::Rigidbody2D>();
    // Kinematic, because the game sets the positions itself and gravity must not pull the layers
    // down.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = layer->AddComponent<engine::BoxCollider2D>();
    box->SetSize({kLayerWidth, CookieTowerRules::kColliderHeight});
    // A trigger reports the overlap with a coin without pushing against it.
    box->SetIsTrigger(true);
    engine::GameObject* picture = PlaceNode(layer, "Image", {0.f, 0.f}, {kLayerWidth, kLayerHeight});
    auto* image = picture->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteRegistry::Get(LookName(0)));
    // Slicing keeps the rounded ends in shape when a cut makes the layer narrower.
    image->SetType(engine::Image::Type::Sliced);
    // The tower lies over the drop area, so its pictures must not take the presses meant for it.
    image->SetRaycastTarget(false);
    layer->AddComponent<CookieLayer>()->layerImage = image;
    layer->SetActive(false);
    f.layerTemplate = layer;

    engine::GameObject* coin = PlaceNode(templateHolder, "CookieTowerCoin", {0.f, 0.f}, {100.f, 100.f});
    // CookieLayer recognises the coin by this tag; without it a layer would pass straight through.
    coin->SetTag(CookieLayer::kCoinTag);
    coin->AddComponent<engine::CircleCollider2D>()->SetRadius(44.f);
    // The child has to be called "Image", since CookieTowerCoin finds it by that name.
    engine::GameObject* coinPicture = PlaceNode(coin, "Image", {0.f, 0.f}, {100.f, 100.f});
    auto* coinImage = coinPicture->AddComponent<engine::Image>();
    coinImage->SetSprite(engine::SpriteRegistry::Get("cookie_coin"));
    coinImage->SetRaycastTarget(false);
    coin->AddComponent<CookieTowerCoin>();
    coin->SetActive(false);
    f.coinTemplate = coin;
    return f;
}

}  // namespace minigames
