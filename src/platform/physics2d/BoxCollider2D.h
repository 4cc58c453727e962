#pragma once
#include <glm/glm.hpp>

#include "platform/physics2d/Collider2D.h"

namespace engine {

// A box of a size (full width and height, in field units) centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    TIBBELOT_CLONEABLE(BoxCollider2D)
    BoxCollider2D() = default;

    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size);

private:
    glm::vec2 size_{100.f, 100.f};
};

}  // namespace engine
