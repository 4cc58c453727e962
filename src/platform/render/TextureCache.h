#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/SpriteRasters.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

// Sprite textures of one SDL renderer, made on the renderer's thread. A fixed sprite has one texture,
// uploaded on its first draw. A drawn sprite has one per bitmap size it was drawn at (SpriteRasters
// sizes); until the size asked for is ready, the nearest other size of it stands in; a sprite with no
// size made yet gets a small one drawn at once (at most kStandInSide pixels a side) by a frame that has
// time to spare, or is not drawn. A texture goes when its sprite is gone or it has not been drawn for a
// while.
class TextureCache {
public:
    static constexpr uint64_t kKeepFrames = 600;
    // A drawn sprite's texture at a size no longer asked for goes sooner.
    static constexpr uint64_t kKeepOtherSizeFrames = 60;
    static constexpr int kStandInSide = 64;
    // Texture bytes kept beyond what the frame drew; past it the longest unused go at the frame's end.
    static constexpr size_t kBudgetBytes = size_t{16} << 20;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture at its layout size; nullptr when the upload failed (logged).
    SDL_Texture* Get(const std::shared_ptr<Sprite>& sprite);
    // For a drawn sprite, the texture with a bitmap of that size (see SpriteRasters::Take for
    // drawUntil); while it is not ready, another size of the sprite (a small stand-in when there is
    // none and drawUntil is a time not yet past) or nullptr. A fixed sprite ignores the size.
    SDL_Texture* Get(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size,
                     SpriteRasters::TimePoint drawUntil);
    void EndFrame();
    size_t Count() const { return entries_.size(); }
    void SetBudgetBytes(size_t bytes) { budgetBytes_ = bytes; }

    // A blendable, linearly filtered texture of 0xAARRGGBB pixels; nullptr (logged) on failure.
    static SDL_Texture* Upload(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height);

    // The size of a stand-in for a bitmap of that size: the same shape, at most kStandInSide a side.
    static glm::ivec2 StandInSize(glm::ivec2 size);

private:
    struct Variant {
        glm::ivec2 size;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        std::vector<Variant> variants;
        uint64_t lastUsed = 0;
    };
    static size_t Bytes(const Variant& v) { return static_cast<size_t>(v.size.x) * v.size.y * 4; }
    void Trim(size_t bytes);

    SDL_Renderer* renderer_;
    size_t budgetBytes_ = kBudgetBytes;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
