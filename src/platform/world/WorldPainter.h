#pragma once
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/SpriteRasters.h"
#include "platform/render/TextureCache.h"

namespace engine {

class Camera;
class ParticleSystem;
class Sprite;
class SpriteRenderer;

// Draws the world into one SDL renderer: the SpriteRenderers and world particle systems seen by the
// main camera (culled by depth and by the view), projected 2.5D and sorted back to front (sorting order
// first, then distance), each tinted by the lights at its position; and, over the UI, the particle systems
// that live on overlay canvases. The painter of the frame calls DrawWorld after clearing and before the
// canvases, and DrawOverlayParticles after the canvases. Buffers are kept between frames, so a steady scene
// draws without allocating. A drawn sprite's bitmap is made at the size its quad covers on screen. A
// frame waits for it only when drawUntil is kWaitForIt (screenshots); otherwise the nearest size
// already made stands in until the workers deliver it (see TextureCache::Get), so a room seen for the
// first time never holds the frame.
class WorldPainter {
public:
    explicit WorldPainter(SDL_Renderer* renderer);
    ~WorldPainter();
    WorldPainter(const WorldPainter&) = delete;
    WorldPainter& operator=(const WorldPainter&) = delete;

    void DrawWorld(int width, int height, SpriteRasters::TimePoint drawUntil = SpriteRasters::kWaitForIt);
    void DrawOverlayParticles(int width, int height);

    // Queues to the raster workers the bitmaps of the sprites the camera would draw from that pose
    // (world position and rotation) into the screen (Screen::Width x Height), at their drawn sizes:
    // a view about to be shown then finds them made. The camera itself stays where it is.
    static void PrefetchView(Camera& camera, const glm::vec3& position, const glm::quat& rotation);

    // Queues the bitmaps of sprites the renderer is about to show (the frames of an animation), at the
    // size it is drawn at now with the main camera.
    static void PrefetchSprites(const SpriteRenderer& renderer,
                                const std::vector<std::shared_ptr<Sprite>>& sprites);

    // True for a system on a RectTransform under an overlay canvas (simulated in screen pixels).
    static bool IsOverlayParticleSystem(const ParticleSystem& system);

private:
    struct Item {
        float depth;
        int order;
        const SpriteRenderer* sprite;  // or
        const ParticleSystem* particles;
        // A sprite's projected quad, tinted, and its bitmap size there.
        SDL_Vertex quad[4];
        glm::ivec2 size;
        float across = 0.f, up = 0.f;  // the quad's longer edges, in pixels
    };

    // Whether any of the sprite's quad can reach the screen; off-screen sprites are neither drawn nor
    // rasterised.
    static bool InView(const Camera& cam, const SpriteRenderer& sr, float width, float height);
    // The sprite's quad on screen and the bitmap size that covers it.
    static void Project(const Camera& cam, Item& item, float width, float height);
    void DrawSprite(const Item& item);
    void DrawWorldParticles(const Camera& cam, const ParticleSystem& ps, float width, float height);
    // Queues a screen-aligned square of side size centred at (x, y) (SDL pixels, y down).
    void QueueSquare(float x, float y, float size, SDL_Color color);
    void FlushSquares(SDL_Texture* texture);
    SDL_Texture* ParticleTexture(const ParticleSystem& ps);

    SDL_Renderer* renderer_;
    SpriteRasters::TimePoint drawUntil_ = SpriteRasters::kWaitForIt;
    TextureCache textures_;
    std::shared_ptr<Sprite> dot_;  // the soft dot of systems without a sprite
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
