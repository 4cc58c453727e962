/*
 * Turns enabled sprites and particle systems into textured geometry for one SDL renderer.
 * DrawWorld collects what passes its tests into items_, projecting each sprite as it is added,
 * then sorts the list and draws it in that order. Particles gather as squares in vertices_ and
 * indices_, which are flushed once per system, so both buffers must be empty before the next
 * system starts. The prefetch functions reuse the same projection to ask for bitmaps at the sizes
 * that drawing will want.
 */
#include "platform/world/WorldPainter.h"

#include "platform/render/SdlColor.h"
#include "platform/render/TexturedQuad.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/Light.h"
#include "platform/world/SpriteRenderer.h"

namespace engine {

namespace {

// A white disc with a soft edge; tinted per particle.
std::shared_ptr<Sprite> MakeDot() {
    // Each pixel is measured at its centre, mapped to -1..1 on both axes, so the disc touches the
    // edges of the bitmap.
    constexpr int kSize = 32;
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque out to d = 2/3, then fading to nothing at d = 1; at d = 0.9 the alpha is
            // about 0.3.
            const float a = std::clamp((1.f - d) * 3.f, 0.f, 1.f);
            // Alpha goes in the top byte while the colour stays white even where transparent, so
            // filtering at the edge brings in no dark fringe.
            pixels[static_cast<size_t>(y * kSize + x)] =
                (static_cast<uint32_t>(std::lround(a * 255.f)) << 24) | 0xFFFFFFu;
        }
    return Sprite::Create("particle_dot", kSize, kSize, std::move(pixels));
}

}  // namespace

WorldPainter::WorldPainter(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), dot_(MakeDot()) {}

WorldPainter::~WorldPainter() = default;

// All three conditions are needed: a RectTransform, a canvas at or above the object, and a root
// canvas in overlay mode. A system that fails one is drawn with the world instead, so DrawWorld
// and DrawOverlayParticles never both draw it.
bool WorldPainter::IsOverlayParticleSystem(const ParticleSystem& system) {
    GameObject* g = system.GetGameObject();
    if (!g || !RectTransform::Of(g)) return false;
    const Canvas* canvas = g->GetComponentInParent<Canvas>();
    if (!canvas) return false;
    const Canvas* root = canvas->RootCanvas();
    return root && root->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
}

SDL_Texture* WorldPainter::ParticleTexture(const ParticleSystem& ps) {
    return textures_.Get(ps.GetSprite() ? ps.GetSprite() : dot_);
}

void WorldPainter::DrawWorld(int width, int height, SpriteRasters::TimePoint drawUntil) {
    // Runs before the early return, so the cache's frame is closed even when there is no camera or
    // no area to draw into.
    textures_.EndFrame();
    drawUntil_ = drawUntil;
    const Camera* cam = Camera::main();
    if (!cam || width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const glm::mat4 view = cam->WorldToCameraMatrix();
    const float nearPlane = cam->NearClipPlane(), farPlane = cam->FarClipPlane();
    // Depth is the view-space z of the transform's position, so a whole sprite is culled and
    // sorted by that one point, however it is tilted.
    auto depthOf = [&](const Transform* t) { return (view * glm::vec4(t->Position(), 1.f)).z; };

    items_.clear();
    for (const SpriteRenderer* sr : SpriteRenderer::Enabled()) {
        if (sr->IsDestroyed() || !sr->IsActiveAndEnabled() || !sr->GetSprite() || sr->GetColor().a <= 0.f)
            continue;
        const float d = depthOf(sr->GetTransform());
        if (d < nearPlane || d > farPlane || !InView(*cam, *sr, w, h)) continue;
        // The reference is good until the next insertion into items_, so the projection is filled
        // in at once.
        Item& item = items_.emplace_back(Item{d, sr->SortingOrder(), sr, nullptr, {}, {}, 0.f, 0.f});
        Project(*cam, item, w, h);
    }
    for (const ParticleSystem* ps : ParticleSystem::Enabled()) {
        if (ps->IsDestroyed() || ps->ParticleCount() == 0 || IsOverlayParticleSystem(*ps)) continue;
        // A system sorts as one item with order 0: a sprite of order 1 covers all its particles,
        // one of order -1 lies under them. It isn't tested against the view here;
        // DrawWorldParticles checks the near plane for each particle.
        items_.push_back(Item{depthOf(ps->GetTransform()), 0, nullptr, ps, {}, {}, 0.f, 0.f});
    }
    // Lower orders first; within an order, far to near. Stable, so equal items keep registry order.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const Item& item : items_) {
        if (item.sprite)
            DrawSprite(item);
        else
            DrawWorldParticles(*cam, *item.particles, w, h);
    }
}

// Borrows the camera: it is moved to the wanted pose so that InView and Project can be used
// unchanged, then put back. A return added between the move and the restore would leave the camera
// at the new pose.
void WorldPainter::PrefetchView(Camera& cam, const glm::vec3& position, const glm::quat& rotation) {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (w <= 0.f || h <= 0.f) return;
    Transform* t = cam.GetTransform();
    const glm::vec3 wasAt = t->Position();
    const glm::quat wasTurned = t->Rotation();
    t->SetPosition(position);
    t->SetRotation(rotation);
    const glm::mat4 view = cam.WorldToCameraMatrix();
    for (const SpriteRenderer* sr : SpriteRenderer::Enabled()) {
        if (sr->IsDestroyed() || !sr->IsActiveAndEnabled() || !sr->GetSprite() ||
            !sr->GetSprite()->IsDrawn() || sr->GetColor().a <= 0.f)
            continue;
        const float d = (view * glm::vec4(sr->GetTransform()->Position(), 1.f)).z;
        if (d < cam.NearClipPlane() || d > cam.FarClipPlane() || !InView(cam, *sr, w, h)) continue;
        // The item lives for one pass of the loop; just its size is used, and nothing is drawn.
        Item item{d, sr->SortingOrder(), sr, nullptr, {}, {}, 0.f, 0.f};
        Project(cam, item, w, h);
        SpriteRasters::Prefetch(sr->GetSprite(), item.size);
    }
    t->SetPosition(wasAt);
    t->SetRotation(wasTurned);
}

// Projects the four corners and tests their bounding box against the screen. The box can be larger
// than a rotated quad, so a sprite near a screen corner may be kept without showing, but one that
// shows isn't dropped. Touching the edge counts as in view.
bool WorldPainter::InView(const Camera& cam, const SpriteRenderer& sr, float w, float h) {
    const glm::mat4 world = sr.GetTransform()->LocalToWorldMatrix();
    const glm::vec4 b = sr.LocalBounds();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec2 corner :
         {glm::vec2(b.x, b.y), glm::vec2(b.x, b.w), glm::vec2(b.z, b.w), glm::vec2(b.z, b.y)}) {
        const glm::vec3 p = cam.WorldToScreenPoint(glm::vec3(world * glm::vec4(corner, 0.f, 1.f)), w, h);
        // A corner behind the near plane projects mirrored: keep the sprite rather than guess.
        if (p.z < cam.NearClipPlane()) return true;
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return hi.x >= 0.f && lo.x <= w && hi.y >= 0.f && lo.y <= h;
}

// Fills the item's quad, edge lengths and bitmap size; item.sprite must be set and hold a sprite.
// The corners run bottom-left, top-left, top-right, bottom-right in local space, the order
// DrawSprite's quad and the edge lengths below rely on.
void WorldPainter::Project(const Camera& cam, Item& item, float w, float h) {
    const SpriteRenderer& sr = *item.sprite;
    const Sprite& sprite = *sr.GetSprite();
    const Transform* t = sr.GetTransform();
    const glm::mat4 world = t->LocalToWorldMatrix();
    const glm::vec4 b = sr.LocalBounds();
    const SDL_Color c = ToSdl(sr.GetColor() * Light::TintAt(t->Position()));
    // A flip swaps texture coordinates and leaves the corners in place, so the sprite mirrors
    // within its own rectangle, even with an off-centre pivot.
    float u0 = 0.f, u1 = 1.f, v0 = 1.f, v1 = 0.f;  // v0 at the bottom edge (texture rows go down)
    if (sr.FlipX()) std::swap(u0, u1);
    if (sr.FlipY()) std::swap(v0, v1);
    auto corner = [&](float x, float y, float u, float v) {
        const glm::vec3 p = cam.WorldToScreenPoint(glm::vec3(world * glm::vec4(x, y, 0.f, 1.f)), w, h);
        // Screen points have y up and SDL has y down: at height 720, a point at y = 100 lands at
        // 620.
        return SDL_Vertex{{p.x, h - p.y}, c, {u, v}};
    };
    SDL_Vertex* q = item.quad;
    q[0] = corner(b.x, b.y, u0, v0);
    q[1] = corner(b.x, b.w, u0, v1);
    q[2] = corner(b.z, b.w, u1, v1);
    q[3] = corner(b.z, b.y, u1, v0);
    // The bitmap is made at the size of the quad's longer edges, so a room seen whole on a small screen
    // is not scaled down from its full layout size on every frame, nor a near pet scaled up.
    auto length = [](const SDL_FPoint& a, const SDL_FPoint& z) { return std::hypot(z.x - a.x, z.y - a.y); };
    const float across = std::max(length(q[0].position, q[3].position), length(q[1].position, q[2].position));
    const float up = std::max(length(q[0].position, q[1].position), length(q[3].position, q[2].position));
    item.across = across;
    item.up = up;
    // The scale is screen pixels per sprite pixel: a 200 pixel wide sprite covering 50 pixels asks
    // for 0.25. The floor of 1 avoids dividing by zero for an empty sprite.
    item.size = SpriteRasters::SizeFor(sprite, across / static_cast<float>(std::max(sprite.Width(), 1)),
                                       up / static_cast<float>(std::max(sprite.Height(), 1)));
}

// Measures the quad the renderer covers now and divides its edges by each upcoming sprite's own
// dimensions. The renderer must already hold a sprite, since that one supplies the quad; null
// entries in the list are skipped.
void WorldPainter::PrefetchSprites(const SpriteRenderer& sr,
                                   const std::vector<std::shared_ptr<Sprite>>& sprites) {
    const Camera* cam = Camera::main();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (!cam || w <= 0.f || h <= 0.f || !sr.GetSprite()) return;
    Item item{0.f, 0, &sr, nullptr, {}, {}, 0.f, 0.f};
    Project(*cam, item, w, h);
    for (const std::shared_ptr<Sprite>& sprite : sprites)
        if (sprite && sprite->IsDrawn())
            SpriteRasters::Prefetch(
                sprite, SpriteRasters::SizeFor(*sprite,
                                               item.across / static_cast<float>(std::max(sprite->Width(), 1)),
                                               item.up / static_cast<float>(std::max(sprite->Height(), 1))));
}

void WorldPainter::DrawSprite(const Item& item) {
    // The cache is asked for the size computed in Project, with the time limit DrawWorld stored
    // for this frame. With no texture to show, the sprite is left out of this frame.
    SDL_Texture* texture = textures_.Get(item.sprite->GetSprite(), item.size, drawUntil_);
    if (!texture) return;
    DrawTexturedQuad(renderer_, texture, item.quad);
}

void WorldPainter::QueueSquare(float x, float y, float size, SDL_Color c) {
    const float r = size * 0.5f;
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{x - r, y + r}, c, {0.f, 1.f}});
    vertices_.push_back({{x - r, y - r}, c, {0.f, 0.f}});
    vertices_.push_back({{x + r, y - r}, c, {1.f, 0.f}});
    vertices_.push_back({{x + r, y + r}, c, {1.f, 1.f}});
    // Two triangles share the diagonal from corner 0 to corner 2. The base keeps squares apart:
    // the second one starts at vertex 4 and uses 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Draws all queued squares in one call and empties the queue, which must happen once per system
// because each may use another texture.
void WorldPainter::FlushSquares(SDL_Texture* texture) {
    if (!indices_.empty()) {
        // Colour and alpha modulation are state kept on the texture, so they are set to neutral
        // and the tint comes from the vertices alone.
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    // Cleared even when nothing was queued; clearing keeps the capacity for the next system.
    vertices_.clear();
    indices_.clear();
}

void WorldPainter::DrawWorldParticles(const Camera& cam, const ParticleSystem& ps, float w, float h) {
    SDL_Texture* texture = ParticleTexture(ps);
    // The light is sampled once, at the system's position, and shared by all its particles.
    const Color light = Light::TintAt(ps.GetTransform()->Position());
    for (const Particle& p : ps.Particles()) {
        const glm::vec3 s = cam.WorldToScreenPoint(p.position, w, h);
        if (s.z < cam.NearClipPlane()) continue;
        // Particle size is in world units, so it is scaled by the pixels per unit at that
        // particle's depth: size 0.5 at 80 pixels per unit gives a 40 pixel square.
        QueueSquare(s.x, h - s.y, p.size * cam.PixelsPerUnitAt(s.z, h), ToSdl(p.color * light));
    }
    FlushSquares(texture);
}

// Systems draw in registry order with no sorting, culling or light tint. Sizes are used as pixels
// directly.
void WorldPainter::DrawOverlayParticles(int width, int height) {
    (void)width;
    const float h = static_cast<float>(height);
    for (const ParticleSystem* ps : ParticleSystem::Enabled()) {
        if (ps->IsDestroyed() || ps->ParticleCount() == 0 || !IsOverlayParticleSystem(*ps)) continue;
        // An overlay canvas's world space is screen pixels with y up.
        for (const Particle& p : ps->Particles())
            QueueSquare(p.position.x, h - p.position.y, p.size, ToSdl(p.color));
        FlushSquares(ParticleTexture(*ps));
    }
}

}  // namespace engine
