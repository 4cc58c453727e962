#include "platform/engine/Sprite.h"

#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextSpriteId{1};
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height, std::vector<uint32_t> pixels,
                                       glm::vec2 pivot, glm::vec4 border) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("Sprite '" + name + "': pixel count does not match " +
                                    std::to_string(width) + "x" + std::to_string(height));
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(name), width, height, std::move(pixels), pivot, border));
}

Sprite::Sprite(std::string name, int width, int height, std::vector<uint32_t> pixels, glm::vec2 pivot,
               glm::vec4 border)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      pivot_(pivot),
      border_(border),
      id_(g_nextSpriteId++) {}

}  // namespace engine
