#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/world/Ray.h"

namespace engine {

// Looks along its transform's forward (+Z) with +Y up. Screen points are pixels with the origin at the
// bottom-left of the screen; their z is the depth in world units along the camera's forward.
class Camera : public Component {
public:
    TIBBELOT_CLONEABLE(Camera)
    Camera() = default;
    ~Camera() override;

    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera, on an active object, tagged "MainCamera"; nullptr when there is none.
    static Camera* main();

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    // Vertical field of view in degrees (perspective), kept within (0, 179].
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Half the vertical view height in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    // Width over height: the screen's unless set; ResetAspect goes back to following the screen.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.f; }

    // The screen this camera draws to, in pixels (the Screen's size).
    int PixelWidth() const;
    int PixelHeight() const;

    // From the near plane through the screen point (x, y; z is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.f)); }
    // (x, y) in screen pixels and z the depth along the camera's forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen (x, y) and depth z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // The same mappings for an output of width x height pixels (the painters use these).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float width, float height) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, float width, float height) const;
    Ray ScreenPointToRay(const glm::vec3& screen, float width, float height) const;
    // Screen pixels per world unit at a given depth: how large a world-sized thing is drawn there.
    float PixelsPerUnitAt(float depth, float height) const;
    // The camera's pose without scale: camera space to world and back.
    glm::mat4 CameraToWorldMatrix() const;
    glm::mat4 WorldToCameraMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    // Half extents of the view at depth 1 (perspective) or in world units (orthographic).
    glm::vec2 HalfExtent(float width, float height) const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.f;
    float orthographicSize_ = 5.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    float aspect_ = 0.f;  // 0: follow the screen
    Fresh<bool> registered_ = false;
};

}  // namespace engine
