/*
 * Paints one frame with an SDL renderer: the world first, then the root canvases in draw order,
 * then the overlay particles. Each canvas is walked depth first by DrawTree, which hands the
 * matrix, alpha, clip and parent rect down and sends images and text to their own methods. Those
 * compute quads in y-up space, ToScreen flips them into SDL's y-down pixels, and most end in
 * DrawQuad. The state_ member remembers what the renderer was last told, so it has to forget
 * whenever other code has drawn. One deadline, drawUntil_, is shared by all sprite bitmaps of the
 * frame.
 */
#include "platform/render/Painter.h"

#include "platform/render/SdlColor.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/TexturedQuad.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/world/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// A point of the quad at normalised (s, t), t going up.
glm::vec2 At(const Painter::Quad& q, float s, float t) {
    // Works on turned or skewed quads too, since it steps along the quad's own edges; (0.5, 0.5)
    // is the centre.
    return q.bottomLeft + (q.bottomRight - q.bottomLeft) * s + (q.topLeft - q.bottomLeft) * t;
}

// RectTransform::Of, without the cast's search for the exact type every UI object has.
const RectTransform* RectOf(const GameObject* g) {
    const Transform* t = g->GetTransform();
    // The static cast is valid only for this exact type; a subclass takes the slower path below.
    if (t && typeid(*t) == typeid(RectTransform)) return static_cast<const RectTransform*>(t);
    return RectTransform::Of(g);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer),
      state_(renderer),
      textures_(renderer),
      world_(renderer),
      texts_(renderer, fonts_) {}

Painter::~Painter() = default;

void Painter::PaintFrame(int width, int height, PendingSprites pending) {
    // Wait sets no time limit, as a screenshot needs. Otherwise the budget counts from now, and a
    // sprite whose bitmap is not ready in time is left out of this frame.
    drawUntil_ = pending == PendingSprites::Wait
                     ? SpriteRasters::kWaitForIt
                     : std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(kRasterSecondsPerFrame));
    // ToScreen and the mask clipping flip y with this height, so it is set before any canvas is
    // drawn.
    height_ = height;
    // Whoever drew since the last frame (the letterbox, a screenshot) may have changed the renderer.
    state_.Forget();
    state_.SetDrawBlendMode(SDL_BLENDMODE_NONE);
    SDL_Color bg = ToSdl(kBackground);
    state_.SetDrawColor({bg.r, bg.g, bg.b, 255});
    SDL_RenderClear(renderer_);
    state_.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    // The world (sprites and particles, back to front) lies under every canvas.
    world_.DrawWorld(width, height, drawUntil_);
    state_.Forget();  // the world pass draws past this state

    clip_.reset();
    state_.SetDrawBlendMode(SDL_BLENDMODE_BLEND);
    state_.SetClipRect(nullptr);
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        GameObject* g = canvas->GetGameObject();
        RectTransform* rt = RectTransform::Of(g);
        if (!rt) continue;
        // Layout can move and size the rects, so it runs before the matrix is read.
        rt->LayoutTree();
        const bool overlay = canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        // Text is rasterised at this scale and divided back into canvas units when placed.
        // Canvases other than overlays use 1.
        const float scale = overlay ? canvas->ScaleFactor() : 1.f;
        glm::mat4 world = rt->LocalToWorldMatrix();
        if (!overlay) {
            auto placed = WorldCanvasMatrix(*rt, width, height);
            if (!placed) continue;  // behind the camera
            world = *placed;
        }
        // Groups above the canvas are folded into the starting alpha here; the canvas object's own
        // group is applied inside DrawTree. Without a parent rect, the root works out its own.
        DrawTree(g, world, CanvasGroup::EffectiveAlpha(g->Parent()), scale, std::nullopt);
    }
    world_.DrawOverlayParticles(width, height);
    textures_.EndFrame();
    texts_.EndFrame();
}

std::optional<glm::mat4> Painter::WorldCanvasMatrix(const RectTransform& rt, int width, int height) const {
    Camera* camera = Camera::main();
    if (!camera) return rt.LocalToWorldMatrix();  // no camera: world units are drawn as pixels
    // A world-space canvas faces the camera: it is drawn upright at its projected position, scaled
    // by how many pixels one world unit covers at its depth.
    const glm::vec3 origin = rt.Position();
    const glm::vec3 screen =
        camera->WorldToScreenPoint(origin, static_cast<float>(width), static_cast<float>(height));
    if (screen.z <= 0) return std::nullopt;
    // A step of one unit along the camera's right stays at the same depth, so its length on screen
    // is the pixel size of a unit. If origin lands at (400, 300) and the step at (450, 300), that
    // is 50 pixels per unit, and a canvas scale of 0.01 becomes 0.5.
    const glm::vec3 right = camera->WorldToScreenPoint(origin + camera->GetTransform()->Right(),
                                                       static_cast<float>(width), static_cast<float>(height));
    const float pixelsPerUnit = glm::length(glm::vec2(right) - glm::vec2(screen));
    const glm::vec3 s = rt.LossyScale() * pixelsPerUnit;
    glm::mat4 m = glm::translate(glm::mat4(1.f), glm::vec3(screen.x, screen.y, 0.f));
    return glm::scale(m, glm::vec3(s.x, s.y, 1.f));
}

// The casts run once per concrete type and the answer is kept in kinds_. A subclass of Image gets
// the image bit as well, and a type can carry several bits.
uint8_t Painter::KindsOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [known, kinds] : kinds_)
        if (known == type) return kinds;
    uint8_t kinds = 0;
    if (dynamic_cast<const Image*>(&c)) kinds |= kImage;
    if (dynamic_cast<const Text*>(&c)) kinds |= kText;
    if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= kCanvasGroup;
    if (dynamic_cast<const Canvas*>(&c)) kinds |= kCanvas;
    if (dynamic_cast<const Mask*>(&c)) kinds |= kMask;
    kinds_.emplace_back(type, kinds);
    return kinds;
}

// Draws the object first and its children after it in order, so later siblings cover earlier ones.
// The caller has already checked that the object is active; alpha is the product of the groups
// above.
void Painter::DrawTree(GameObject* g, const glm::mat4& world, float alpha, float canvasScale,
                       const std::optional<engine::Rect>& parentRect) {
    // One look at the components, by their types' kinds: casting each to every class the painter knows
    // cost more than the drawing code around it. The first enabled nested canvas or mask counts, as
    // GetComponent and Mask::On would find it.
    const Mask* mask = nullptr;
    uint8_t present = 0;
    bool nestedSeen = false;
    for (const auto& c : g->Components()) {
        if (c->IsDestroyed()) continue;
        const uint8_t kinds = KindsOf(*c);
        present |= kinds;
        if (kinds & kCanvasGroup) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            // With 0.5 from above and a group alpha of 0.4, the subtree gets 0.2, or 0.4 if the
            // group ignores its parents.
            if (group->IsEnabled())
                alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        }
        // Only the first canvas on the object is asked. If it is disabled the whole subtree is
        // skipped, and as no clip has been set yet, nothing needs restoring.
        if ((kinds & kCanvas) && !nestedSeen) {
            nestedSeen = true;
            if (!c->IsEnabled()) return;
        }
        if ((kinds & kMask) && !mask && c->IsEnabled()) mask = static_cast<const Mask*>(c.get());
    }

    // A mask clips itself and its subtree to its screen bounds; the previous clip comes back after.
    const std::optional<SDL_Rect> outerClip = clip_;
    if (mask) {
        auto screen = mask->ScreenClipRect();
        if (!screen) return;
        // Edges are rounded outwards so that partly covered pixels stay visible. With a height of
        // 100 and a mask from y 10.2 to 20.7, the top row is floor(79.3) = 79 and the bottom edge
        // ceil(89.8) = 90, giving 11 rows.
        SDL_Rect r{static_cast<int>(std::floor(screen->x)),
                   static_cast<int>(std::floor(static_cast<float>(height_) - screen->YMax())), 0, 0};
        r.w = static_cast<int>(std::ceil(screen->XMax())) - r.x;
        r.h = static_cast<int>(std::ceil(static_cast<float>(height_) - screen->y)) - r.y;
        SDL_Rect clipped = r;
        // Nested masks narrow each other. The intersection test fails when the two do not overlap,
        // and the zero rect then ends the subtree on the next line, before clip_ is touched.
        if (clip_ && !SDL_IntersectRect(&*clip_, &r, &clipped)) clipped = SDL_Rect{0, 0, 0, 0};
        if (clipped.w <= 0 || clipped.h <= 0) return;  // nothing of the subtree can show
        clip_ = clipped;
        state_.SetClipRect(&*clip_);
    }
    // A hidden mask graphic suppresses this object's own image and text, while the children are
    // still drawn inside the clip.
    const bool drawOwn = !mask || mask->ShowMaskGraphic();

    // This object's rect, as RectTransform::Rect works it out: from the parent's rect when the parent
    // has one (the same arithmetic), else by the transform itself (a root, maybe sized by its canvas).
    const RectTransform* rt = RectOf(g);
    std::optional<engine::Rect> rect;
    if (rt) {
        if (parentRect) {
            // Under a 200 by 100 parent, anchors (0, 0) to (0.5, 1) with a size delta of (10, -20)
            // give 110 by 80. A pivot of (0.5, 0.5) then puts the corner at (-55, -40), because
            // the pivot is the local origin.
            const glm::vec2 s = parentRect->Size() * (rt->AnchorMax() - rt->AnchorMin()) + rt->SizeDelta();
            const glm::vec2 pivot = rt->Pivot();
            rect = engine::Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
        } else {
            rect = rt->Rect();
        }
    }
    if (rect && drawOwn && (present & (kImage | kText))) {
        for (const auto& c : g->Components()) {
            if (c->IsDestroyed() || !c->IsEnabled()) continue;
            const uint8_t kinds = KindsOf(*c);
            if (kinds & kImage)
                DrawImage(*static_cast<const Image*>(c.get()), *rt, *rect, world, alpha);
            else if (kinds & kText)
                DrawText(*static_cast<const Text*>(c.get()), *rect, world, alpha, canvasScale);
        }
    }
    for (size_t i = 0; i < g->ChildCount(); ++i) {
        GameObject* child = g->GetChild(i);
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        // If this object has no rect, the child receives none and falls back to its own Rect().
        DrawTree(child, world * child->GetTransform()->LocalMatrix(), alpha, canvasScale, rect);
    }
    // There is no return between setting the clip and this point, so siblings always get the outer
    // clip back.
    if (mask) {
        clip_ = outerClip;
        state_.SetClipRect(clip_ ? &*clip_ : nullptr);
    }
}

Painter::Quad Painter::ToScreen(const glm::mat4& world, float x0, float y0, float x1, float y1) const {
    // Only y is flipped: with a height of 600, a world y of 150 becomes row 450. Corners are
    // returned as bottom left, top left, top right, bottom right, the order Quad is filled in.
    auto p = [&](float x, float y) {
        glm::vec4 w = world * glm::vec4(x, y, 0.f, 1.f);
        return glm::vec2(w.x, static_cast<float>(height_) - w.y);
    };
    return {p(x0, y0), p(x0, y1), p(x1, y1), p(x1, y0)};
}

// The uv holds left, top, right and bottom with v running down the texture. Upright quads take the
// plain copy or fill; the others need geometry. A null texture means a solid fill in the tint.
void Painter::DrawQuad(SDL_Texture* texture, const Quad& q, glm::vec4 uv, const Color& tint, bool snap) {
    const SDL_Color c = ToSdl(tint);
    const float w = q.bottomRight.x - q.bottomLeft.x;
    const float h = q.bottomLeft.y - q.topLeft.y;
    // Mirrored quads have a negative width or height and so fail this test, since a destination
    // rect cannot express them.
    const bool upright = std::abs(q.bottomLeft.x - q.topLeft.x) < 1e-3f &&
                         std::abs(q.bottomLeft.y - q.bottomRight.y) < 1e-3f && w > 0 && h > 0;
    if (upright) {
        SDL_FRect dst{q.topLeft.x, q.topLeft.y, w, h};
        // Only the position is rounded, not the size. DrawText asks for this when raster and
        // screen pixels match, so glyphs are not blurred by a fractional offset.
        if (snap) dst.x = std::round(dst.x), dst.y = std::round(dst.y);
        if (!texture) {
            state_.SetDrawColor(c);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_Rect src{0, 0, tw, th};  // the whole texture, as most quads draw it
        if (uv != glm::vec4(0.f, 0.f, 1.f, 1.f)) {
            // Both edges are rounded and then subtracted, so neighbouring slices meet on the same
            // texel. In a 10 pixel texture split at 0.25, the cut is lround(2.5) = 3, giving 0 to
            // 3 and 3 to 10.
            src = {static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)), 0, 0};
            src.w = static_cast<int>(std::lround(uv.z * tw)) - src.x;
            src.h = static_cast<int>(std::lround(uv.w * th)) - src.y;
        }
        if (src.w <= 0 || src.h <= 0) return;
        state_.SetTextureMod(texture, c);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // Rotated, skewed or mirrored.
    const SDL_Vertex v[4] = {
        {{q.bottomLeft.x, q.bottomLeft.y}, c, {uv.x, uv.w}},
        {{q.topLeft.x, q.topLeft.y}, c, {uv.x, uv.y}},
        {{q.topRight.x, q.topRight.y}, c, {uv.z, uv.y}},
        {{q.bottomRight.x, q.bottomRight.y}, c, {uv.z, uv.w}},
    };
    if (texture) {
        DrawTexturedQuad(renderer_, texture, v);
        return;
    }
    // Two triangles that share the diagonal from bottom left to top right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Painter::DrawRadial(SDL_Texture* texture, const Quad& q, float amount, int origin, bool clockwise,
                         const Color& tint) {
    // Sweep from the origin side around the centre; corners of the square are extra fan points so
    // every triangle's outer edge lies on one side of the rect.
    static constexpr float kOriginAngles[4] = {270.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    // Angles are in degrees, counterclockwise from the right, so a clockwise sweep runs with dir =
    // -1.
    const float start = kOriginAngles[std::clamp(origin, 0, 3)];
    const float sweep = 360.f * amount;
    const float dir = clockwise ? -1.f : 1.f;
    std::vector<float> offsets{0.f};
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // Gives the corner's distance along the sweep; adding 720 keeps fmod's input positive.
        // From the bottom, clockwise at amount 0.5, the corners lie at 225, 135, 45 and 315, and
        // those under 180 are kept, so the fan uses 0, 45, 135 and 180.
        float off = std::fmod((dir < 0 ? start - corner : corner - start) + 720.f, 360.f);
        if (off > 0.f && off < sweep) offsets.push_back(off);
    }
    // A clockwise sweep does not meet the corners in list order, and the fan needs its points in
    // angle order.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    // The tint travels in the vertices, so a colour left on the texture by an earlier draw would
    // multiply into it.
    if (texture) state_.SetTextureMod(texture, {255, 255, 255, 255});
    const SDL_Color c = ToSdl(tint);
    auto vertex = [&](glm::vec2 st) {
        glm::vec2 p = At(q, st.x, st.y);
        return SDL_Vertex{{p.x, p.y}, c, {st.x, 1.f - st.y}};
    };
    std::vector<SDL_Vertex> verts{vertex({0.5f, 0.5f})};
    for (float off : offsets) {
        float a = glm::radians(start + dir * off);
        glm::vec2 d(std::cos(a), std::sin(a));
        // Stretches the direction until it touches the edge of the unit square. At 45 degrees both
        // parts are about 0.707, k is about 0.707, and the point lands on the corner (1, 1).
        float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        verts.push_back(vertex(glm::vec2(0.5f) + d * k));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::DrawImage(const Image& image, const RectTransform& rt, const engine::Rect& rect,
                        const glm::mat4& world, float alpha) {
    Color tint = image.GetColor();
    tint.a *= alpha;
    // Invisible images leave before a bitmap is requested for them.
    if (tint.a <= 0.f) return;
    const auto& sprite = image.GetSprite();
    engine::Rect r = rect;
    if (image.PreserveAspect() && sprite && r.width > 0 && r.height > 0) {
        // The rect shrinks on one axis and the pivot decides where the spare room goes. A 200 by
        // 100 sprite in a 100 by 100 rect gets height 50, and a pivot y of 0.5 moves it up by 25.
        const float spriteRatio = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        const glm::vec2 pivot = rt.Pivot();
        if (spriteRatio > r.width / r.height) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    // A sliced image whose sprite has no border is drawn as a plain one.
    const bool sliced =
        image.GetType() == Image::Type::Sliced && sprite && sprite->Border() != glm::vec4(0.f);
    const Quad full = ToScreen(world, r.x, r.y, r.XMax(), r.YMax());
    SDL_Texture* texture = nullptr;
    if (sprite) {
        // A drawn sprite's bitmap is made at the size it covers on screen; a sliced one keeps its
        // borders at layout size, so it is drawn at the scale of its transform.
        glm::vec2 scale(1.f);
        if (sliced) {
            // The longer axis decides, so neither direction is rasterised below its size on
            // screen.
            const float k = std::max(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])));
            scale = glm::vec2(k);
        } else {
            // Measured along the quad's edges, so rotation does not matter: a sprite 100 wide that
            // covers 150 pixels asks for scale 1.5.
            scale = glm::vec2(
                glm::length(full.bottomRight - full.bottomLeft) / static_cast<float>(sprite->Width()),
                glm::length(full.topLeft - full.bottomLeft) / static_cast<float>(sprite->Height()));
        }
        texture = textures_.Get(sprite, SpriteRasters::SizeFor(*sprite, scale.x, scale.y), drawUntil_);
        if (!texture) return;  // not drawn yet: it shows once it is
    }
    if (sliced) {
        DrawSliced(texture, image, r, world, tint);
        return;
    }
    const float amount = image.FillAmount();
    if (image.GetType() != Image::Type::Filled || amount >= 1.f) {
        DrawQuad(texture, full, {0.f, 0.f, 1.f, 1.f}, tint);
        return;
    }
    if (amount <= 0.f) return;
    // Sub-rect in normalised (s, t) of the drawn rect, t up.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    switch (image.GetFillMethod()) {
        case Image::FillMethod::Horizontal:
            if (image.FillOrigin() == static_cast<int>(Image::OriginHorizontal::Right))
                s0 = 1.f - amount;
            else
                s1 = amount;
            break;
        case Image::FillMethod::Vertical:
            if (image.FillOrigin() == static_cast<int>(Image::OriginVertical::Top))
                t0 = 1.f - amount;
            else
                t1 = amount;
            break;
        case Image::FillMethod::Radial360:
            // The sweep is not a sub-rect, so it is drawn as a fan and skips the quad below.
            DrawRadial(texture, full, amount, image.FillOrigin(), image.FillClockwise(), tint);
            return;
    }
    Quad part{At(full, s0, t0), At(full, s0, t1), At(full, s1, t1), At(full, s1, t0)};
    // Cutting the texture by the same fractions keeps the sprite from being squeezed. Filled from
    // the bottom at 0.3, t1 is 0.3 and v runs from 0.7 to 1.
    DrawQuad(texture, part, {s0, 1.f - t1, s1, 1.f - t0}, tint);
}

void Painter::DrawSliced(SDL_Texture* texture, const Image& image, const engine::Rect& r,
                         const glm::mat4& world, const Color& tint) {
    const Sprite& sprite = *image.GetSprite();
    const float sw = static_cast<float>(sprite.Width()), sh = static_cast<float>(sprite.Height());
    // Border sides are left, bottom, right and top. Clamping keeps the texture coordinates within
    // 0 to 1.
    const glm::vec4 b = glm::clamp(sprite.Border(), glm::vec4(0.f), glm::vec4(sw, sh, sw, sh));
    // Borders wider than the rect shrink together so the corners still meet.
    const float kx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.f;
    const float ky = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.f;
    // With a rect 30 wide and side borders of 20 and 40, kx is 0.5 and the cuts fall at 0, 10, 10
    // and 30 from the left edge. The empty middle column is skipped in the loop.
    const float xs[4] = {r.x, r.x + b.x * kx, r.XMax() - b.z * kx, r.XMax()};
    const float ys[4] = {r.y, r.y + b.y * ky, r.YMax() - b.w * ky, r.YMax()};
    // Not multiplied by kx: a shrunken border still shows all of its texels, only smaller.
    const float us[4] = {0.f, b.x / sw, 1.f - b.z / sw, 1.f};
    const float vs[4] = {1.f, 1.f - b.y / sh, b.w / sh, 0.f};  // texture rows run top down
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0.f || ys[j + 1] - ys[j] <= 0.f) continue;
            const Quad q = ToScreen(world, xs[i], ys[j], xs[i + 1], ys[j + 1]);
            DrawQuad(texture, q, {us[i], vs[j + 1], us[i + 1], vs[j]}, tint);
        }
}

void Painter::DrawText(const Text& text, const engine::Rect& rect, const glm::mat4& world, float alpha,
                       float canvasScale) {
    if (text.GetText().empty()) return;
    engine::Rect r = rect;
    const Color color = text.GetColor();
    const float a = color.a * alpha;
    if (a <= 0.f) return;
    const TextAnchor anchor = text.Alignment();

    // The request and the fitting box are in raster pixels, whereas r stays in canvas units;
    // canvasScale converts between them.
    TextRequest req = TextRequestFor(text, r, canvasScale);
    const TextBox box = TextBoxFor(text, r, canvasScale);
    const TextRaster::Fitting fit =
        texts_.Fitted(req, box.width, box.height, box.maxWidth, kSmallestTextScale);
    req.pixelSize = fit.pixelSize;
    // Fitting may settle on a wider box than the text asked for. The rect then grows to match so
    // that alignment uses the new edges, and the wrap width follows only if the text wraps at all.
    if (fit.boxWidth > box.width) {
        r = GrownRect(text, r, static_cast<float>(fit.boxWidth) / canvasScale);
        if (req.wrapWidth > 0) req.wrapWidth = fit.boxWidth;
    }

    const TextCache::Entry* e = texts_.Get(req);
    if (!e) return;
    // Back to canvas units: a raster 300 pixels wide at scale 2 covers 150.
    const float w = static_cast<float>(e->width) / canvasScale;
    const float h = static_cast<float>(e->height) / canvasScale;
    // The raster includes the outline, so edge-aligned text is pushed out by its thickness and the
    // glyphs themselves meet the edge. An outline of 4 pixels at scale 2 shifts by 2. Centred text
    // needs no shift, as the outline is equal on both sides.
    const float pad = static_cast<float>(req.outlinePixels) / canvasScale;
    float x = r.x - pad;
    if (HorizontalIndex(anchor) == 1) x = r.Center().x - w * 0.5f;
    if (HorizontalIndex(anchor) == 2) x = r.XMax() - w + pad;
    float top = r.YMax() + pad;
    if (VerticalIndex(anchor) == 1) top = r.Center().y + h * 0.5f;
    // The quad's bottom is top - h, which puts it pad below the rect's lower edge.
    if (VerticalIndex(anchor) == 2) top = r.y + h - pad;

    const Quad q = ToScreen(world, x, top - h, x + w, top);
    const bool unscaled = std::abs((q.bottomRight.x - q.bottomLeft.x) - static_cast<float>(e->width)) < 0.01f;
    // White leaves the raster's colours as they are; only the alpha is applied while drawing.
    DrawQuad(e->texture, q, {0.f, 0.f, 1.f, 1.f}, Color(1.f, 1.f, 1.f, a), unscaled);
}

}  // namespace engine
