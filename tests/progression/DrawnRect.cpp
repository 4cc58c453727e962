/*
 * Measures where sprites are really drawn on the screen, going by their visible pixels instead of
 * their full bounds. A sprite's pixel box is turned into local, world and then screen coordinates;
 * for a whole object the boxes of its shown sprites are joined and cut to the screen. Joining
 * starts from an inside-out rect, which counts as empty if nothing is added.
 */
#include "DrawnRect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

namespace drawn {

glm::vec4 DrawnRect(const engine::SpriteRenderer& sr) {
    const engine::Sprite& sprite = *sr.GetSprite();
    const int w = sprite.Width(), h = sprite.Height();
    glm::vec4 px(INFINITY, INFINITY, -INFINITY, -INFINITY);  // {x0, y0, x1, y1}, y down
    // Alpha is the top byte of a pixel. A pixel covers a whole unit, hence the added 1: a lone
    // pixel at (3, 5) gives {3, 5, 4, 6}.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((sprite.Pixels()[static_cast<size_t>(y) * w + x] >> 24) > 64)
                px = {std::min(px.x, float(x)), std::min(px.y, float(y)), std::max(px.z, x + 1.f),
                      std::max(px.w, y + 1.f)};
    const glm::vec4 b = sr.LocalBounds();
    // Pixel rows count downwards and local y upwards, so row 0 lands on the top bound b.w and row
    // h on the bottom bound b.y.
    auto local = [&](float x, float y) {
        return glm::vec2(b.x + (b.z - b.x) * x / float(w), b.w - (b.w - b.y) * y / float(h));
    };
    const engine::Camera* cam = engine::Camera::main();
    const glm::mat4 toWorld = sr.GetTransform()->LocalToWorldMatrix();
    glm::vec4 r(INFINITY, INFINITY, -INFINITY, -INFINITY);
    // All four corners are needed, since after a rotation any of them can be the outermost.
    for (const glm::vec2 corner :
         {local(px.x, px.y), local(px.z, px.w), local(px.x, px.w), local(px.z, px.y)}) {
        const glm::vec3 p = cam->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(corner, 0.f, 1.f)));
        r = {std::min(r.x, p.x), std::min(r.y, p.y), std::max(r.z, p.x), std::max(r.w, p.y)};
    }
    return r;
}

glm::vec4 OnScreen(const glm::vec4& rect) {
    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height()));
    // A rect wholly off the screen turns inside out: left -50 and right -10 become 0 and -10,
    // which Empty reports.
    return {std::max(rect.x, 0.f), std::max(rect.y, 0.f), std::min(rect.z, screen.x),
            std::min(rect.w, screen.y)};
}

glm::vec4 DrawnRectOnScreen(const engine::GameObject& object) {
    glm::vec4 r(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (engine::SpriteRenderer* sr : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!sr->IsEnabled() || !sr->GetGameObject()->ActiveInHierarchy() || !sr->GetSprite()) continue;
        const glm::vec4 part = DrawnRect(*sr);
        r = {std::min(r.x, part.x), std::min(r.y, part.y), std::max(r.z, part.z), std::max(r.w, part.w)};
    }
    return OnScreen(r);
}

bool Empty(const glm::vec4& rect) {
    // Written as a negation so that a rect with NaN in it counts as empty too.
    return !(rect.x < rect.z && rect.y < rect.w);
}

bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    // The comparisons are strict, so rects that merely touch, such as 0 to 10 and 10 to 20, do not
    // overlap.
    return !Empty(a) && !Empty(b) && a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

}  // namespace drawn
