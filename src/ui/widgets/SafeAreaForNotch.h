#pragma once
#include <functional>

#include "platform/engine/CloneMap.h"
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
    SafeAreaForNotch(const SafeAreaForNotch& other)
        : Component(other),
          IgnoreLeftNRight(other.IgnoreLeftNRight),
          IgnoreBottom(other.IgnoreBottom),
          MatchTopBottomMaxValue(other.MatchTopBottomMaxValue) {}

    bool IgnoreLeftNRight = false;
    bool IgnoreBottom = false;
    // Both vertical insets become the larger of the two.
    bool MatchTopBottomMaxValue = false;
    std::function<void(engine::RectTransform*)> OnApplied;
    engine::Rect LastSafeArea;

    static engine::Rect GetSafeArea();
    void Refresh();
    // r in screen pixels from the bottom left.
    void ApplySafeArea(const engine::Rect& r);

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(Panel); }

    engine::Ref<engine::RectTransform> Panel;

private:
    int previousWidth = 0;
};

}  // namespace Mirribel::SceneCommon
