#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/SpriteDefinition.h"

namespace engine {

// Reads one sprite definition file:
//   { "folder": "Textures/UI", "palette": { "pink": "#FF9EBB" },
//     "sprites": { "name": { "size": [w, h], ...one layer... , "pivot": [x, y], "border": [l, b, r, t] } } }
// A layer is a glyph ("glyph"), a shape ("shape": "roundedRect" | "ellipse" | "circle" | "pill" | "polygon")
// or a group ("layers": [...]), with optional "size", "offset", "scale", "rotation", "fill" or
// "gradient": [top, bottom], "outline": {"width", "color"}, "shadow": true | {"offset", "blur", "color"},
// "radius", "points", "color", "bold", "tint". Colours are "#RRGGBB", "#RRGGBBAA" or a palette name.
class SpriteDefinitionParser {
public:
    // Throws std::runtime_error naming the file and, where it is one sprite's fault, the sprite.
    static std::vector<SpriteDefinition> Parse(const nlohmann::ordered_json& document,
                                               const std::string& file);
};

}  // namespace engine
