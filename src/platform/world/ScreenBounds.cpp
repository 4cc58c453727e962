/*
 * Finds the screen rectangle around an object's shown sprites by projecting the corners of their
 * local bounds and growing a box over them.
 */
#include "platform/world/ScreenBounds.h"

#include <limits>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {

Rect ScreenRectOfShownSprites(const GameObject* object, const Camera& camera) {
    if (!object) return {};
    // Starts inverted so the first corner sets both ends; if no sprite is shown, lo stays above hi
    // and the result is an empty Rect.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (SpriteRenderer* sprite : object->GetComponentsInChildren<SpriteRenderer>()) {
        if (!sprite->IsEnabled() || !sprite->GetGameObject()->ActiveInHierarchy()) continue;
        const glm::vec4 b = sprite->LocalBounds();
        // All four corners are needed, since under rotation any of them can be the outermost.
        for (const glm::vec2 corner :
             {glm::vec2(b.x, b.y), glm::vec2(b.z, b.y), glm::vec2(b.x, b.w), glm::vec2(b.z, b.w)}) {
            const glm::vec2 screen(
                camera.WorldToScreenPoint(sprite->GetTransform()->TransformPoint(glm::vec3(corner, 0.f))));
            lo = glm::min(lo, screen);
            hi = glm::max(hi, screen);
        }
    }
    return lo.x <= hi.x ? Rect::MinMax(lo, hi) : Rect{};
}

}  // namespace engine
