#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/SpriteLayer.h"

namespace engine {

// A named sprite as described in a definition file, before it is rasterised.
struct SpriteDefinition {
    std::string name;
    std::string file;    // the definition file it came from, for messages
    std::string folder;  // the resource folder it is listed under, e.g. "Textures/UI"
    glm::ivec2 size{0, 0};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0.f};  // left, bottom, right, top: kept unscaled when sliced
    SpriteLayer root;
};

}  // namespace engine
