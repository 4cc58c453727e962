/*
 * Keeps textures and fitted sizes per text request, so the work of TextRaster is done at the first
 * ask and reused after it. Both maps stamp an entry with frame_ at each ask; EndFrame, meant to
 * run once a frame, drops entries whose stamp is kKeepFrames old and then advances frame_. The
 * cache owns the textures: a pointer from Get holds until the EndFrame that drops its entry.
 */
#include "platform/render/TextCache.h"

#include <SDL2/SDL.h>

#include <functional>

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
    // A text that renders to nothing stays as an entry without a texture, so it is not rasterised
    // again each frame.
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

size_t TextCache::FitKeyHash::operator()(const FitKey& k) const {
    size_t h = TextRequestHash{}(k.request);
    h ^= static_cast<size_t>(k.boxWidth) * 0x9e3779b97f4a7c15ULL + (static_cast<size_t>(k.boxHeight) << 20) +
         (static_cast<size_t>(k.maxBoxWidth) << 40) + std::hash<float>{}(k.minScale);
    return h;
}

TextRaster::Fitting TextCache::Fitted(const TextRequest& request, int boxWidth, int boxHeight,
                                      int maxBoxWidth, float minScale) {
    if (request.text.empty()) return {request.pixelSize, boxWidth};
    auto [it, added] = fitted_.try_emplace(FitKey{request, boxWidth, boxHeight, maxBoxWidth, minScale});
    if (added) it->second.fitting = raster_.Fit(request, boxWidth, boxHeight, maxBoxWidth, minScale);
    it->second.lastUsed = frame_;
    return it->second.fitting;
}

void TextCache::EndFrame() {
    for (auto it = fitted_.begin(); it != fitted_.end();) {
        // An entry last used in frame 5 survives the ends of frames 6 and 7 and goes at the end of
        // 8 (8 - 5 >= 3).
        if (frame_ - it->second.lastUsed >= kKeepFrames)
            it = fitted_.erase(it);
        else
            ++it;
    }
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
