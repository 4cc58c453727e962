#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

// Sprite textures of one SDL renderer, uploaded on first draw. A texture goes when its sprite is gone
// or has not been drawn for a while.
class TextureCache {
public:
    static constexpr uint64_t kKeepFrames = 600;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr when the upload failed (logged).
    SDL_Texture* Get(const std::shared_ptr<Sprite>& sprite);
    void EndFrame();
    size_t Count() const { return entries_.size(); }

    // A blendable, linearly filtered texture of 0xAARRGGBB pixels; nullptr (logged) on failure.
    static SDL_Texture* Upload(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height);

private:
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
