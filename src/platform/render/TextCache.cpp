#include "platform/render/TextCache.h"

#include <SDL2/SDL.h>

#include "platform/render/TextureCache.h"

namespace engine {

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextCache::Entry* TextCache::Get(const TextRequest& request) {
    if (request.text.empty()) return nullptr;
    auto [it, added] = entries_.try_emplace(request);
    Entry& e = it->second;
    if (added) {
        ++renders_;
        PixelBuffer pixels = raster_.Render(request);
        if (!pixels.Empty()) {
            e.texture = TextureCache::Upload(renderer_, pixels.pixels.data(), pixels.width, pixels.height);
            e.width = pixels.width;
            e.height = pixels.height;
        }
    }
    e.lastUsed = frame_;
    return e.texture ? &e : nullptr;
}

void TextCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed >= kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine
