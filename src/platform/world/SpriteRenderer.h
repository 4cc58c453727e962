#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sprite.h"

namespace engine {

// A sprite standing in the world: a quad in its transform's XY plane, centred on the sprite's pivot,
// sized by its pixels per unit times the transform's scale. Drawn by the world pass, back to front.
class SpriteRenderer : public Component {
public:
    TIBBELOT_CLONEABLE(SpriteRenderer)
    SpriteRenderer() = default;
    ~SpriteRenderer() override;

    static constexpr float kDefaultPixelsPerUnit = 100.f;

    const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) { sprite_ = std::move(s); }
    const engine::Color& GetColor() const { return color_; }
    void SetColor(const engine::Color& c) { color_ = c; }
    // Lower orders draw first; within one order the farther sprite draws first.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.f ? ppu : kDefaultPixelsPerUnit; }
    // The quad's local rectangle (x0, y0, x1, y1) in the transform's space; empty without a sprite.
    glm::vec4 LocalBounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers on active objects, in no particular order (the world pass sorts them).
    static const std::vector<SpriteRenderer*>& Enabled();

private:
    void Unregister();

    std::shared_ptr<engine::Sprite> sprite_;
    engine::Color color_ = engine::Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    Fresh<bool> registered_ = false;
};

}  // namespace engine
