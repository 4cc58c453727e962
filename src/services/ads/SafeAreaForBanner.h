#pragma once
#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/rx/Subscription.h"
#include "services/ads/AdManager.h"

namespace engine {
class RectTransform;
}

namespace Advertisement::Util {

// Fits its panel into the screen's safe area, leaving room for a banner at the top or bottom.
class SafeAreaForBanner : public engine::Component {
public:
    TIBBELOT_CLONEABLE(SafeAreaForBanner)
    SafeAreaForBanner() = default;
    // A copy follows the banner on its own once it wakes.

    bool ignoreLeftNRight = false;
    bool ignoreBottom = false;
    bool matchTopBottomMaxValue = false;
    std::function<void(engine::RectTransform*)> onApplied;

    struct Anchors {
        glm::vec2 min{0.f};
        glm::vec2 max{1.f};
    };
    // The anchors for a safe area (left, bottom, width, height in pixels) on a screen of that size.
    static Anchors Compute(glm::vec4 safeArea, glm::vec2 screen, const std::optional<BannerProperty>& banner,
                           bool ignoreLeftNRight, bool ignoreBottom, bool matchTopBottomMaxValue);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Apply(const std::optional<BannerProperty>& banner);

private:
    engine::Fresh<engine::RectTransform*> _panel = nullptr;
    engine::Fresh<engine::rx::Subscription> _subscription;
    engine::Fresh<glm::vec2> _lastSize{-1.f};
};

}  // namespace Advertisement::Util
