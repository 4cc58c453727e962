#include "ui/EfRotate.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

void EfRotate::Awake() {
    img.Reset(GetComponent<engine::Image>());
    mainCam.Reset(engine::Camera::main());
    ResetEffect();
}

void EfRotate::ResetEffect() {
    if (auto* image = img.Get()) image->SetColor(engine::Color::White());
    engine::Transform* t = GetTransform();
    if (!IsOneTimeRotate) t->SetLocalScale({2.f, 2.f, 1.f});
    t->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    _spin = 0.f;
}

void EfRotate::Setup(float max, const glm::vec3& localscale, float speed) {
    scaleSpeed = speed;
    maxScale = max;
    GetTransform()->SetLocalScale(localscale);
}

void EfRotate::Update() {
    // A scene without a main camera yet (or any more) leaves the glow as it is.
    if (!mainCam) mainCam.Reset(engine::Camera::main());
    engine::Camera* cam = mainCam.Get();
    if (!cam) return;
    // Drawn just above the other UI of its canvas's layer; the engine keeps one sorting layer.
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingOrder(1);
    engine::Transform* t = GetTransform();
    // The camera's x and y angles with the glow's own turn about its z axis, which is kept apart so
    // that no decomposition of angles can fold it into the others.
    const float step = rotateSpeed * engine::Time::deltaTime();
    _spin = std::fmod(_spin - step, 360.f);
    const glm::vec3 camAngles = cam->GetTransform()->EulerAngles();
    t->SetRotation(glm::quat(glm::radians(glm::vec3(camAngles.x, camAngles.y, 0.f))) *
                   glm::angleAxis(glm::radians<float>(_spin), glm::vec3(0.f, 0.f, 1.f)));
    if (IsOneTimeRotate) {
        rotationleft -= step;
        if (rotationleft <= 0.f) {
            rotationleft = 360.f;
            GetGameObject()->SetActive(false);
        }
        return;
    }
    glm::vec3 scale = t->LocalScale();
    if (scale.x < maxScale) {
        scale.x += scaleSpeed;
        scale.y += scaleSpeed;
        t->SetLocalScale(scale);
    }
}
