/*
 * Grows an object from nothing in a coroutine, one step a frame, through SetScale, which keeps z
 * at 1 and ignores null. The Ref is read afresh at each step, so an object destroyed midway is no
 * longer touched.
 */
#include "minigames/ScaleIn.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace minigames {

void SetScale(engine::GameObject* target, float scale) {
    if (target) target->GetTransform()->SetLocalScale(glm::vec3(scale, scale, 1.f));
}

engine::Task<> ScaleIn(engine::GameObject* target, float duration, ScaleEase ease) {
    engine::Ref<engine::GameObject> object(target);
    SetScale(object.Get(), 0.f);
    float t = 0.f;
    while (t < duration) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float p = std::min(1.f, t / duration);
        SetScale(object.Get(), ease == ScaleEase::OutQuad ? 1.f - (1.f - p) * (1.f - p) : p);
    }
    // A duration of 0 skips the loop, and this line alone gives full size.
    SetScale(object.Get(), 1.f);
}

}  // namespace minigames
