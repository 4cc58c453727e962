#pragma once
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/FontCache.h"
#include "platform/render/RenderState.h"
#include "platform/render/SpriteRasters.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/world/WorldPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Component;
class GameObject;
class Image;
class RectTransform;
class Text;

// Draws the UI of the loaded scenes into one SDL renderer: both backends paint through it, so the
// window and a headless screenshot look the same. Owns that renderer's texture and text caches.
class Painter {
public:
    static constexpr Color kBackground = Color::FromHex(0xFFF4E6);

    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // What a frame does with a drawn sprite whose bitmap at the drawn size is not made yet: wait for
    // it (screenshots, tests), or draw it on this thread only while the frame's raster time lasts and
    // leave the rest to the workers, showing another size of it or nothing meanwhile (the window).
    enum class PendingSprites { Wait, Skip };
    static constexpr double kRasterSecondsPerFrame = 0.004;

    // Clears to the background, lays out, and draws every canvas into an output of width x height
    // pixels. The caller presents (window) or reads back (screenshot).
    void PaintFrame(int width, int height, PendingSprites pending = PendingSprites::Wait);

    FontCache& Fonts() { return fonts_; }
    TextCache& Texts() { return texts_; }
    TextureCache& Textures() { return textures_; }

    // Screen-space corners of a drawn quad: SDL pixels, y down.
    struct Quad {
        glm::vec2 bottomLeft, topLeft, topRight, bottomRight;
    };

private:
    // What the painter draws or obeys of a component, by its dynamic type.
    enum Kind : uint8_t { kImage = 1, kText = 2, kCanvasGroup = 4, kCanvas = 8, kMask = 16 };
    uint8_t KindsOf(const Component& c);

    // parentRect: the rect of g's parent when that has a RectTransform, so g's rect follows from it
    // without walking up the tree again; nullopt when it has none.
    void DrawTree(GameObject* g, const glm::mat4& world, float alpha, float canvasScale,
                  const std::optional<engine::Rect>& parentRect);
    // rect: the transform's rect (see DrawTree).
    void DrawImage(const Image& image, const RectTransform& rt, const engine::Rect& rect,
                   const glm::mat4& world, float alpha);
    void DrawSliced(SDL_Texture* texture, const Image& image, const engine::Rect& r, const glm::mat4& world,
                    const Color& tint);
    void DrawText(const Text& text, const engine::Rect& rect, const glm::mat4& world, float alpha,
                  float canvasScale);
    Quad ToScreen(const glm::mat4& world, float x0, float y0, float x1, float y1) const;
    // Draws the texture part [u0,u1] x [v0,v1] (v down) over the quad, tinted; a plain quad without texture.
    void DrawQuad(SDL_Texture* texture, const Quad& q, glm::vec4 uv, const Color& tint, bool snap = false);
    void DrawRadial(SDL_Texture* texture, const Quad& q, float amount, int origin, bool clockwise,
                    const Color& tint);

    // Where a world-space canvas is drawn: upright at its projected position; none behind the camera.
    std::optional<glm::mat4> WorldCanvasMatrix(const RectTransform& rt, int width, int height) const;

    SDL_Renderer* renderer_;
    RenderState state_;
    int height_ = 0;
    SpriteRasters::TimePoint drawUntil_ = SpriteRasters::kWaitForIt;
    // The clip of the masks around the object being drawn, in output pixels (y down).
    std::optional<SDL_Rect> clip_;
    // Kinds by dynamic type; a scene has a few dozen types, so a short list searched in order.
    std::vector<std::pair<const std::type_info*, uint8_t>> kinds_;
    FontCache fonts_;
    TextureCache textures_;
    WorldPainter world_;
    TextCache texts_;
};

}  // namespace engine
