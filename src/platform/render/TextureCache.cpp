#include "platform/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Sprite.h"

namespace engine {

SDL_Texture* TextureCache::Upload(SDL_Renderer* renderer, const uint32_t* pixels, int width, int height) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Debug::LogError("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto [it, added] = entries_.try_emplace(sprite->Id());
    Entry& e = it->second;
    if (added) {
        e.sprite = sprite;
        e.texture = Upload(renderer_, sprite->Pixels().data(), sprite->Width(), sprite->Height());
    }
    e.lastUsed = frame_;
    return e.texture;
}

void TextureCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired() || frame_ - it->second.lastUsed >= kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
