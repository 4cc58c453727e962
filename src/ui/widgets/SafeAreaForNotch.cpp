/*
 * Turns the screen's safe area from pixels into panel anchors between 0 and 1. Update compares the
 * current area and screen width with the last applied ones and goes through Refresh to
 * ApplySafeArea, which records both.
 */
#include "ui/widgets/SafeAreaForNotch.h"

#include <algorithm>

#include "core/Logger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "ui/widgets/LayoutGuard.h"

namespace Mirribel::SceneCommon {

void SafeAreaForNotch::Awake() {
    Panel.Reset(engine::RectTransform::Ensure(GetGameObject()));
    previousWidth = engine::Screen::Width();
}

engine::Rect SafeAreaForNotch::GetSafeArea() {
    return engine::Screen::SafeArea();
}

void SafeAreaForNotch::Update() {
    // LastSafeArea starts empty, so the first frame always applies.
    if (GetSafeArea() != LastSafeArea || engine::Screen::Width() != previousWidth) Refresh();
}

void SafeAreaForNotch::Refresh() {
    ApplySafeArea(GetSafeArea());
}

void SafeAreaForNotch::ApplySafeArea(const engine::Rect& r) {
    // Leaving before the records are written keeps the change pending, so a later Update tries
    // again.
    if (!ui::WindowHasArea()) return;
    LastSafeArea = r;
    previousWidth = engine::Screen::Width();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float left = IgnoreLeftNRight ? 0.f : r.x / width;
    const float right = IgnoreLeftNRight ? 1.f : (r.x + r.width) / width;
    const float bottom = IgnoreBottom ? 0.f : r.y / height;
    const float top = (r.y + r.height) / height;
    // On a screen 2000 high with y 60 and height 1840, the insets are 0.03 and 0.05, so m is 0.05
    // and the anchors run from 0.05 to 0.95.
    const float m = std::max(bottom, 1.f - top);
    engine::RectTransform* panel = Panel.Get();
    if (panel) {
        if (MatchTopBottomMaxValue) {
            panel->SetAnchorMin({left, m});
            panel->SetAnchorMax({right, 1.f - m});
        } else {
            panel->SetAnchorMin({left, bottom});
            panel->SetAnchorMax({right, top});
        }
    }
    CustomLogger::Logger::LogFormat(
        "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
        GetGameObject()->Name(), r.x, r.y, r.width, r.height, engine::Screen::Width(),
        engine::Screen::Height());
    // Runs even without a panel, so the listener must accept null.
    if (OnApplied) OnApplied(panel);
}

}  // namespace Mirribel::SceneCommon
