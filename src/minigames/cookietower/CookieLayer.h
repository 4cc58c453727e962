#pragma once
#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/physics2d/PhysicsBehaviour2D.h"

namespace engine {
class Image;
}

namespace minigames {

// One cookie layer of the tower, or a slice cut off one: a sliced picture on a kinematic trigger body.
// A layer (not a slice) that passes the bonus coin hides it and runs its coin action.
class CookieLayer : public engine::PhysicsBehaviour2D {
public:
    TIBBELOT_CLONEABLE(CookieLayer)
    static constexpr const char* kCoinTag = "Coin";

    engine::Ref<engine::Image> layerImage;
    engine::Fresh<std::function<void()>> GetCoinAction;

    float Width() const;
    // Its width, and its trigger's: (width, collider height).
    void SetWidth(float width);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    float X() const;
    void SetX(float x);
    // Keeps only the part over the layer below: offset comes off the overhanging side.
    void Cut(float offset, bool overhangOnLeft);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The bonus coin: its picture (child "Image") turns about its upright axis and bobs, in game time.
class CookieTowerCoin : public engine::Component {
public:
    TIBBELOT_CLONEABLE(CookieTowerCoin)
    float duration = 0.75f;
    float floatAmplitude = 5.f;
    float floatFrequency = 2.f;

    // Shows it at a place of the tower canvas.
    void Place(glm::vec2 at);
    void Update() override;
};

}  // namespace minigames
