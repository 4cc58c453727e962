/*
 * Carries one drop from Start, which sets its lifetime and speed, through Update, which moves,
 * fades and finally destroys it.
 */
#include "ui/WaterObject.h"

#include <random>

#include "core/RandomUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void WaterObject::Start() {
    remainingTime = lifespan;
    objectImage.Reset(GetComponent<engine::Image>());
    // Each drop a little faster or slower than the next, so the spray does not fall as one sheet.
    std::uniform_real_distribution<float> spread(-100.f, 200.f);
    // With the default 1200 the speed lies between 1100 and 1400.
    fallSpeed = initFallSpeed + spread(core::RandomUtil::Generator());
}

void WaterObject::Update() {
    const float dt = engine::Time::deltaTime();
    remainingTime -= dt;
    engine::Transform* t = GetTransform();
    glm::vec3 p = t->Position();
    p.y -= fallSpeed * dt;
    t->SetPosition(p);
    // fadeTime is the divisor below, hence the test against 0; with 0.1 s left of 0.25 the alpha
    // is 0.4.
    if (remainingTime < fadeTime && fadeTime > 0.f) {
        if (auto* image = objectImage.Get()) {
            engine::Color c = image->GetColor();
            c.a = remainingTime > 0.f ? remainingTime / fadeTime : 0.f;
            image->SetColor(c);
        }
    }
    if (remainingTime <= 0.f) engine::Destroy(GetGameObject());
}
