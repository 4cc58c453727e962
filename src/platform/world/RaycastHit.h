#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Transform;

// What a ray cast found. The collider pointer is valid for the frame of the cast; keep a Ref to hold it
// longer.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;

    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};

}  // namespace engine
