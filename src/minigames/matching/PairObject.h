#pragma once
#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/physics2d/PhysicsBehaviour2D.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace minigames {

// One piece of the matching game: a button on a dynamic body in the playfield, pulled towards the
// field's centre each step. Its picture's value is idx; a tap reports the piece itself, so the game
// knows which piece was tapped and not only which picture.
class PairObject : public engine::PhysicsBehaviour2D {
public:
    TIBBELOT_CLONEABLE(PairObject)
    static constexpr float kHitAlpha = 0.1f;
    static constexpr float kHintScale = 1.4f;

    float attractForce = 6000.f;
    engine::Fresh<int> idx = -1;
    engine::Fresh<int> pieceId = -1;  // its place in the game's pool
    engine::Fresh<bool> isStopFixedUpdate = false;

    // Finds its parts (child "Image", child "RotateEffect", its particle system), makes it a button
    // that reports to onClick, and follows the game's two flags: the pull stops while a match plays,
    // the button is off and grey while a hint is on.
    void Init(std::function<void(PairObject&)> onClick,
              const engine::rx::ReactiveProperty<bool>& matchPlaying,
              const engine::rx::ReactiveProperty<bool>& hintOn);
    void Setup(int value, std::shared_ptr<engine::Sprite> sprite);
    void SetActiveButton(bool active);
    void SetActiveImage(bool active);
    void SetActiveRotateEffect(bool active);
    void PlayMatchingParticle();
    void PlayHintAnimation();
    bool IsButtonActive() const { return buttonActive_; }

    void FixedUpdate() override;

private:
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::GameObject> rotateEffectObj_;
    engine::Ref<engine::ParticleSystem> particle_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Rigidbody2D> body_;
    engine::Fresh<bool> buttonActive_ = true;
};

}  // namespace minigames
