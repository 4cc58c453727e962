#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Mirribel::SceneCommon {

// Keeps a full-screen panel inside the screen's safe area (clear of a notch or rounded corners): its
// anchors follow the safe area whenever that or the screen width changes.
class SafeAreaForNotch : public engine::Component {
public:
    SafeAreaForNotch() = default;
    TIBBELOT_CLONEABLE(SafeAreaForNotch)

    bool IgnoreLeftNRight = false;
    bool IgnoreBottom = false;
    // Both vertical insets become the larger of the two.
    bool MatchTopBottomMaxValue = false;
    engine::Fresh<std::function<void(engine::RectTransform*)>> OnApplied;
    engine::Fresh<engine::Rect> LastSafeArea;

    static engine::Rect GetSafeArea();
    void Refresh();
    // r in screen pixels from the bottom left.
    void ApplySafeArea(const engine::Rect& r);

    void Awake() override;
    void Update() override;

    engine::Fresh<engine::Ref<engine::RectTransform>> Panel;

private:
    engine::Fresh<int> previousWidth = 0;
};

}  // namespace Mirribel::SceneCommon
