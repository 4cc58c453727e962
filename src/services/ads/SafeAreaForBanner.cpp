/*
 * Turns the device's safe area and the banner's place into panel anchors, given as fractions of
 * the screen. Apply does the work and is reached from the banner subscription, from LateUpdate
 * when the panel's size changes, and straight from Awake when there is no ad service. Compute uses
 * only its arguments, so it can be called without a panel.
 */
#include "services/ads/SafeAreaForBanner.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Advertisement::Util {

SafeAreaForBanner::Anchors SafeAreaForBanner::Compute(glm::vec4 safe, glm::vec2 screen,
                                                      const std::optional<BannerProperty>& banner,
                                                      bool ignoreLeftNRight, bool ignoreBottom,
                                                      bool matchTopBottomMaxValue) {
    const float W = screen.x, H = screen.y;
    const float left = safe.x, bottom = safe.y, width = safe.z, height = safe.w;
    Anchors a;
    a.min.x = ignoreLeftNRight ? 0.f : left / W;
    a.max.x = ignoreLeftNRight ? 1.f : (left + width) / W;
    const float d = banner ? banner->DeltaSize.y * H / 1440.f : 0.f;
    float b = bottom;
    // The banner overlaps the unsafe strip instead of adding to it: the larger of the two counts.
    // With H = 2880 and DeltaSize.y = 144, d is 288; a bottom inset of 120 becomes 288, not 408,
    // and min.y is 0.1.
    if (banner && banner->BannerPosition == AdPosition::Bottom && b <= d) b = d;
    a.min.y = ignoreBottom ? 0.f : b / H;
    float top = bottom + height;
    if (banner && banner->BannerPosition == AdPosition::Top && top > H - d) top = H - d;
    a.max.y = top / H;
    if (matchTopBottomMaxValue) {
        // The larger margin is used on both sides, which keeps the panel vertically centred: 0.1
        // to 0.95 becomes 0.1 to 0.9.
        const float m = std::max(a.min.y, 1.f - a.max.y);
        a.min.y = m;
        a.max.y = 1.f - m;
    }
    return a;
}

void SafeAreaForBanner::Awake() {
    _panel = GetGameObject()->GetComponent<engine::RectTransform>();
    if (AdManager* ads = AdManager::Instance()) {
        engine::Ref<SafeAreaForBanner> self(this);
        _subscription = ads->SubscribeBannerProperty([self](const BannerProperty& banner) {
            if (SafeAreaForBanner* s = self.Get()) s->Apply(banner);
        });
    } else {
        Apply(std::nullopt);
    }
}

void SafeAreaForBanner::OnDestroy() {
    _subscription = engine::rx::Subscription();
}

void SafeAreaForBanner::LateUpdate() {
    if (!_panel) return;
    const glm::vec2 size{_panel->Rect().width, _panel->Rect().height};
    if (size == _lastSize) return;
    // Stored before Apply, so a resize caused by the new anchors is noticed on the next pass.
    // Compute does not depend on the panel's size, so this settles.
    _lastSize = size;
    AdManager* ads = AdManager::Instance();
    Apply(ads ? std::optional<BannerProperty>(ads->GetBannerProperty()) : std::nullopt);
}

void SafeAreaForBanner::Apply(const std::optional<BannerProperty>& banner) {
    if (!_panel) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    const auto a =
        Compute({safe.x, safe.y, safe.width, safe.height},
                {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())},
                banner, ignoreLeftNRight, ignoreBottom, matchTopBottomMaxValue);
    _panel->SetAnchorMin(a.min);
    _panel->SetAnchorMax(a.max);
    if (onApplied) onApplied(_panel);
}

}  // namespace Advertisement::Util
