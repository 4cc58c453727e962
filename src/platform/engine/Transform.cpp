/*
 * Derives world-space values from local ones by walking up the chain of parents on each call.
 * World setters go the other way: they undo the parent's world transform and store only a local
 * value, so a later change to a parent still carries this object along.
 */
#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::Parent() const {
    GameObject* g = GetGameObject();
    return (g && g->Parent()) ? g->Parent()->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation_ = glm::quat(glm::radians(d)); }

// Translation * rotation * scale: a point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    // Each ancestor multiplies from the left, so the innermost transform applies to a point first
    // and the root's last.
    for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const {
    Transform* p = Parent();
    // This object's own rotation and scale don't affect its origin, so only the parent's matrix is
    // needed.
    return p ? glm::vec3(p->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = Parent();
    // Inverting the parent's matrix requires that no scale on the chain above is zero.
    localPosition_ = p ? glm::vec3(p->WorldToLocalMatrix() * glm::vec4(world, 1.f)) : world;
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation_;
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = Parent();
    // World rotation is parent * local, so local is inverse(parent) * world.
    localRotation_ = p ? glm::inverse(p->Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

// Multiplies the scales per axis and ignores rotations, so it is only approximate when a rotated
// child sits under a non-uniformly scaled parent.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale_;
    return s;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    // A target at nearly this position gives no direction to normalize, so the rotation stays as
    // it was.
    if (glm::length(dir) < 1e-6f) return;
    // Our forward is +Z, as in the scene descriptions.
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = localRotation_ * glm::quat(glm::radians(eulerDegrees));
}
void Transform::Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

// Copies the local values unchanged, so the world pose matches the other's only if both have
// equivalent parents.
void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

}  // namespace engine
