/*
 * Maps points between world, camera and screen space, and keeps the list of enabled cameras that
 * main() searches. The mappings share the transform's pose as a matrix and HalfExtent, the
 * half-size of the view. Overloads without an output size pass the screen's pixels to the sized
 * ones.
 */
#include "platform/world/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

// Covers a camera destroyed while still registered, which would otherwise leave a dangling pointer
// in the list.
Camera::~Camera() {
    Unregister();
}

void Camera::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (!registered_) return;
    registered_ = false;
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    // With several tagged cameras the one enabled earliest wins; disabling and enabling a camera
    // again moves it to the end.
    for (Camera* c : Cameras())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && c->GetGameObject()->Tag() == kMainCameraTag)
            return c;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // The tangent of half the angle is 0 at 0 degrees and unbounded at 180, so these limits keep
    // HalfExtent positive and finite.
    fieldOfView_ = std::clamp(degrees, 1e-3f, 179.f);
}

float Camera::Aspect() const {
    if (aspect_ > 0.f) return aspect_;
    const int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.f;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}

glm::mat4 Camera::CameraToWorldMatrix() const {
    const Transform* t = GetTransform();
    if (!t) return glm::mat4(1.f);
    // Scale is left out so that a scaled object does not distort depths or the view size.
    return glm::translate(glm::mat4(1.f), t->Position()) * glm::mat4_cast(t->Rotation());
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    return glm::inverse(CameraToWorldMatrix());
}

glm::vec2 Camera::HalfExtent(float width, float height) const {
    // The aspect comes from the given output, not the screen. At 60 degrees and 1080x1920, the
    // half height is tan(30°), about 0.577, and the half width 0.577 * 0.5625, about 0.325.
    const float aspect = aspect_ > 0.f ? aspect_ : (height > 0.f ? width / height : 1.f);
    const float halfHeight = orthographic_ ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, float width, float height) const {
    const glm::vec3 v = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.f));
    const glm::vec2 half = HalfExtent(width, height);
    glm::vec2 ndc;
    if (orthographic_) {
        ndc = glm::vec2(v) / half;
    } else {
        // A point in the camera's plane has no projection; keep it finite, far off screen.
        const float z = std::abs(v.z) < 1e-6f ? (v.z < 0.f ? -1e-6f : 1e-6f) : v.z;
        // half * z is the half-size of the view at that depth. A negative z flips both signs, so
        // only the returned z tells that a point is behind the camera.
        ndc = glm::vec2(v) / (half * z);
    }
    // Maps -1..1 to pixels: x = 0.5 at width 1080 gives 810. The depth stays in world units, as
    // ScreenToWorldPoint needs to invert this.
    return {(ndc.x + 1.f) * 0.5f * width, (ndc.y + 1.f) * 0.5f * height, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, float width, float height) const {
    const glm::vec2 half = HalfExtent(width, height);
    // An output without width or height falls back to the middle of the view instead of dividing
    // by zero.
    const glm::vec2 ndc(width > 0.f ? screen.x / width * 2.f - 1.f : 0.f,
                        height > 0.f ? screen.y / height * 2.f - 1.f : 0.f);
    const glm::vec2 xy = orthographic_ ? ndc * half : ndc * half * screen.z;
    return glm::vec3(CameraToWorldMatrix() * glm::vec4(xy, screen.z, 1.f));
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen, float width, float height) const {
    const glm::vec3 from = ScreenToWorldPoint({screen.x, screen.y, near_}, width, height);
    if (orthographic_) {
        const Transform* t = GetTransform();
        return Ray(from, t ? t->Forward() : glm::vec3(0, 0, 1));
    }
    // Perspective rays fan out from the eye through the near-plane point, while orthographic ones
    // are parallel to forward.
    const glm::vec3 eye = glm::vec3(CameraToWorldMatrix()[3]);
    return Ray(from, from - eye);
}

float Camera::PixelsPerUnitAt(float depth, float height) const {
    // Only the half height is used, which does not depend on the size passed. Orthographic size 5
    // at 1920 pixels gives 960 / 5 = 192 pixels per unit at any depth.
    const float halfHeight = HalfExtent(1.f, 1.f).y * (orthographic_ ? 1.f : std::max(depth, 1e-6f));
    return halfHeight > 0.f ? height * 0.5f / halfHeight : 0.f;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ScreenPointToRay(screen, static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight()));
}
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight()));
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ScreenToWorldPoint(screen, static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight()));
}

}  // namespace engine
