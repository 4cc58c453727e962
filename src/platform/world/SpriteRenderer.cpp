/*
 * Keeps a shared list of the enabled sprite renderers for the painter to walk, and works out each
 * one's local quad. The registered_ flag makes joining and leaving the list safe to repeat, and
 * the destructor leaves it too, so no dangling pointer stays behind.
 */
#include "platform/world/SpriteRenderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> all;
    return all;
}
}  // namespace

SpriteRenderer::~SpriteRenderer() {
    Unregister();
}

void SpriteRenderer::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Registry().push_back(this);
}

void SpriteRenderer::OnDisable() {
    Unregister();
}

void SpriteRenderer::Unregister() {
    if (!registered_) return;
    registered_ = false;
    std::erase(Registry(), this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Enabled() {
    return Registry();
}

glm::vec4 SpriteRenderer::LocalBounds() const {
    if (!sprite_) return glm::vec4(0.f);
    const float w = static_cast<float>(sprite_->Width()) / pixelsPerUnit_;
    const float h = static_cast<float>(sprite_->Height()) / pixelsPerUnit_;
    const glm::vec2 pivot = sprite_->Pivot();
    // A 200 x 100 sprite at 100 pixels per unit with pivot (0.5, 0) gives (-1, 0, 1, 1).
    return {-pivot.x * w, -pivot.y * h, (1.f - pivot.x) * w, (1.f - pivot.y) * h};
}

}  // namespace engine
