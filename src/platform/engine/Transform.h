/*
 * Declares a transform that stores only its local position, rotation and scale and computes
 * world-space values on demand. Nothing is cached, so a change to an ancestor shows at the next
 * read, and each world-space read costs a walk up the parents.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent object's transform.
class Transform : public Component {
public:
    TIBBELOT_CLONEABLE(Transform)
    Transform() = default;

    // Null for a root object, and also when the transform has no game object; the world-space
    // methods then treat local values as world values.
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    // Stored as given, without normalizing; pass a unit quaternion, since the matrix and direction
    // code relies on one.
    void SetLocalRotation(const glm::quat& q) { localRotation_ = q; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
    glm::vec3 LocalEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    // The direction vectors are the rotated unit axes, so scale doesn't change their length.
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees);  // in local space
    void Translate(const glm::vec3& delta);      // in world space

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    // Applies rotation only: position and scale have no effect, unlike in TransformPoint.
    glm::vec3 TransformDirection(const glm::vec3& d) const;

    // Keeps the world pose when the parent changes (used by SetParent with worldPositionStays).
    void CopyLocalFrom(const Transform& other);

private:
    glm::vec3 localPosition_{0.f};
    // The components are in the order w, x, y, z, so this is the identity rotation.
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
};

}  // namespace engine
