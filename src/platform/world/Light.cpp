/*
 * Sums the enabled lights into one tint for a world point. Lights join a shared list in OnEnable
 * and leave it in OnDisable or the destructor; TintAt walks that list.
 */
#include "platform/world/Light.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

Light::~Light() {
    Unregister();
}

void Light::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Lights().push_back(this);
}

void Light::OnDisable() {
    Unregister();
}

void Light::Unregister() {
    if (!registered_) return;
    registered_ = false;
    std::erase(Lights(), this);
}

Color Light::TintAt(const glm::vec3& p) {
    // Kept apart from the sum: a light with zero intensity still counts, giving black rather than
    // white.
    bool any = false;
    glm::vec3 sum(0.f);
    for (const Light* l : Lights()) {
        if (l->IsDestroyed() || !l->IsActiveAndEnabled()) continue;
        any = true;
        const glm::vec3 c = glm::vec3(l->color_.r, l->color_.g, l->color_.b) * l->intensity_;
        if (l->type_ == Type::Directional) {
            sum += c;
            continue;
        }
        if (l->range_ <= 0.f) continue;
        const float d = glm::length(p - l->GetTransform()->Position());
        // Linear: at range 10, a distance of 4 gives 0.6. Past the range it is negative and must
        // not subtract light.
        const float falloff = 1.f - d / l->range_;
        if (falloff > 0.f) sum += c * falloff;
    }
    if (!any) return Color::White();
    sum = glm::clamp(sum, 0.f, 1.f);
    return {sum.x, sum.y, sum.z, 1.f};
}

}  // namespace engine
