#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace engine

// The view of one money effect: flying coins or gems and the amount's label beside their icon.
class MoneyParticleWithText : public engine::Component {
public:
    MoneyParticleWithText() = default;
    TIBBELOT_CLONEABLE(MoneyParticleWithText)
    static constexpr int kMaxParticles = 10;

    engine::Ref<engine::Text> text;
    engine::Ref<engine::ParticleSystem> particleImage;
    engine::Ref<engine::GameObject> imageTextGroup;
    engine::Ref<engine::Image> image;

    // One particle per unit up to ten; none for an amount of 0 or less. The label reads the amount with
    // group separators.
    void SetMoneyAmount(int amount);
    // The icon at its own size; the particles are drawn with it.
    void SetIcon(const std::shared_ptr<engine::Sprite>& sprite);
    static int ParticleCount(int amount);
};
