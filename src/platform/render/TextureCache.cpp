#include "platform/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
    // Rows are packed at 4 bytes a pixel, so pixels must hold width * height values. SDL copies
    // them, so the caller may free the buffer afterwards.
    SDL_UpdateTexture(t, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The renderer must still exist here: SDL_DestroyRenderer frees its textures itself, and
// destroying them again would touch freed memory.
TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_)
        for (Variant& v : e.variants)
            if (v.texture) SDL_DestroyTexture(v.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return nullptr;
    return Get(sprite, {sprite->Width(), sprite->Height()}, SpriteRasters::kWaitForIt);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size,
                               SpriteRasters::TimePoint drawUntil) {
    if (!sprite) return nullptr;
    // A fixed sprite has just its own size, so every request for it finds the same variant.
    if (!sprite->IsDrawn()) size = {sprite->Width(), sprite->Height()};
    auto [it, added] = entries_.try_emplace(sprite->Id());
    Entry& e = it->second;
    // Held weakly, so the cache does not keep a sprite alive; EndFrame notices when it has
    // expired.
    if (added) e.sprite = sprite;
    e.lastUsed = frame_;
    for (Variant& v : e.variants)
        if (v.size == size) {
            v.lastUsed = frame_;
            return v.texture;
        }
    std::optional<std::vector<uint32_t>> pixels;
    if (sprite->IsDrawn())
        pixels = SpriteRasters::Take(sprite, size, drawUntil);
    else
        pixels = sprite->Pixels();
    if (pixels) {
        // A failed upload is stored too, with a null texture: later requests for this size return
        // nullptr instead of trying again each frame.
        Variant v{size, Upload(renderer_, pixels->data(), size.x, size.y), frame_};
        e.variants.push_back(v);
        return v.texture;
    }
    // Not ready yet: the size nearest to the one asked for stands in until it is.
    Variant* best = nullptr;
    // Nearness is judged by width alone: asked for 100 with 64 and 128 at hand, 128 wins (28 away
    // against 36).
    for (Variant& v : e.variants)
        if (v.texture && (!best || std::abs(v.size.x - size.x) < std::abs(best->size.x - size.x))) best = &v;
    if (best) {
        // Marks the substitute as drawn, so neither the other-size limit nor Trim takes it while
        // it is still needed.
        best->lastUsed = frame_;
        return best->texture;
    }
    // None made yet: a frame with time to spare draws a small one here, which stands in until the
    // workers deliver the size asked for.
    if (drawUntil == SpriteRasters::kNoTime || drawUntil == SpriteRasters::kWaitForIt ||
        std::chrono::steady_clock::now() >= drawUntil)
        return nullptr;
    const glm::ivec2 small = StandInSize(size);
    if (small == size) return nullptr;  // small enough to have been drawn here already
    pixels = SpriteRasters::Take(sprite, small, SpriteRasters::kWaitForIt);
    if (!pixels) return nullptr;
    // Stored like any other variant, so the next frame finds it as the nearest size and need not
    // draw it again.
    Variant v{small, Upload(renderer_, pixels->data(), small.x, small.y), frame_};
    e.variants.push_back(v);
    return v.texture;
}

glm::ivec2 TextureCache::StandInSize(glm::ivec2 size) {
    const int longer = std::max(size.x, size.y);
    if (longer <= kStandInSide) return size;
    // Integer scaling by the longer side: 200x100 gives 64x32. The minimum of 1 keeps thin shapes
    // valid, as 1000x10 would otherwise get height 0.
    const auto side = [longer](int s) { return std::max(1, s * kStandInSide / longer); };
    return {side(size.x), side(size.y)};
}

void TextureCache::EndFrame() {
    size_t bytes = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        const bool gone = e.sprite.expired() || frame_ - e.lastUsed >= kKeepFrames;
        for (auto v = e.variants.begin(); v != e.variants.end();) {
            // The size is checked again after each erase, so a live entry keeps its last variant
            // however old it is. With two or more, one last drawn in frame 100 goes at the end of
            // frame 160.
            if (gone || (e.variants.size() > 1 && frame_ - v->lastUsed >= kKeepOtherSizeFrames)) {
                if (v->texture) SDL_DestroyTexture(v->texture);
                v = e.variants.erase(v);
            } else {
                bytes += Bytes(*v);
                ++v;
            }
        }
        it = gone ? entries_.erase(it) : std::next(it);
    }
    // Trim must run before the frame number advances, because it recognises this frame's textures
    // by that number.
    if (bytes > budgetBytes_) Trim(bytes);
    ++frame_;
}

void TextureCache::Trim(size_t bytes) {
    // Beyond the budget, the textures not drawn this frame go, the longest unused first: the rooms and
    // views not on show. A sprite asked for again is uploaded again.
    struct Candidate {
        uint64_t lastUsed;
        uint64_t id;
        glm::ivec2 size;
    };
    // Holds ids and sizes rather than pointers, since erasing a variant moves the others in its
    // vector.
    std::vector<Candidate> candidates;
    for (const auto& [id, e] : entries_)
        for (const Variant& v : e.variants)
            if (v.lastUsed != frame_) candidates.push_back({v.lastUsed, id, v.size});
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& c : candidates) {
        // Stops as soon as the total fits: at 20 MiB with a 16 MiB budget, dropping one 1024x1024
        // texture (4 MiB) is enough. Textures drawn this frame are not candidates, so the total
        // can stay above the budget.
        if (bytes <= budgetBytes_) break;
        auto it = entries_.find(c.id);
        auto& variants = it->second.variants;
        auto v = std::find_if(variants.begin(), variants.end(),
                              [&](const Variant& x) { return x.size == c.size; });
        bytes -= Bytes(*v);
        if (v->texture) SDL_DestroyTexture(v->texture);
        variants.erase(v);
        if (variants.empty()) entries_.erase(it);
    }
}

}  // namespace engine
