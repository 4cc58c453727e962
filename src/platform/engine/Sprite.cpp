/*
 * Makes sprites through two checking factories, one for ready pixels and one for a drawing
 * function, and hands out their bitmaps. Both end in the private constructor, which draws the next
 * id from a shared counter. Pixels keeps one bitmap at the layout size, while DrawAt returns a new
 * vector on each call.
 */
#include "platform/engine/Sprite.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
// Atomic, so sprites made on different threads get different ids; counting starts at 1, which
// leaves 0 unused.
std::atomic<uint64_t> g_nextSpriteId{1};
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height, std::vector<uint32_t> pixels,
                                       glm::vec2 pivot, glm::vec4 border) {
    // The signs are tested first because the casts wrap: -2 x -2 would come out as 4 and accept
    // four pixels.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("Sprite '" + name + "': pixel count does not match " +
                                    std::to_string(width) + "x" + std::to_string(height));
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(name), width, height, std::move(pixels), nullptr, pivot, border));
}

std::shared_ptr<Sprite> Sprite::CreateDrawn(std::string name, int width, int height, Draw draw,
                                            glm::vec2 pivot, glm::vec4 border) {
    if (width <= 0 || height <= 0 || !draw)
        throw std::invalid_argument("Sprite '" + name + "': a drawn sprite needs a size and a drawing");
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(name), width, height, {}, std::move(draw), pivot, border));
}

const std::vector<uint32_t>& Sprite::Pixels() const {
    // Concurrent first callers wait for a single drawing. If it throws, the flag stays unset and
    // the next call draws again.
    if (draw_) std::call_once(drawn_, [this] { pixels_ = DrawAt(width_, height_); });
    return pixels_;
}

std::vector<uint32_t> Sprite::DrawAt(int width, int height) const {
    if (!draw_) return pixels_;
    std::vector<uint32_t> out = draw_(width, height);
    // A drawing that fails or comes out of the wrong size shows as clear, never as stray memory.
    if (out.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        out.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    return out;
}

Sprite::Sprite(std::string name, int width, int height, std::vector<uint32_t> pixels, Draw draw,
               glm::vec2 pivot, glm::vec4 border)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      draw_(std::move(draw)),
      pivot_(pivot),
      border_(border),
      id_(g_nextSpriteId++) {}

}  // namespace engine
