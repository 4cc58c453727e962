/*
 * A press or drag becomes a fraction along the track in UpdateDrag, SetNormalizedValue maps it
 * onto the range, and Set clamps, stores, redraws and optionally notifies. UpdateVisuals runs the
 * other way, from the stored value to a fraction that places the fill and the handle. Changes to
 * the range also pass through Set, so the value is clamped again at once.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // NaN would pass through std::clamp unchanged, so it becomes the minimum. The bounds are
    // sorted because std::clamp needs them in order; a minimum of 10 and a maximum of 0 still turn
    // 12 into 10.
    if (std::isnan(v)) v = minValue_;
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    // Redraws even when the value turns out unchanged, because the range may have moved: 5 of 0 to
    // 10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it reads as the start.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
    Set(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.f, 1.f), true);
}

void Slider::SetFillRect(RectTransform* rt) {
    fillRect_.Reset(rt);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rt) {
    handleRect_.Reset(rt);
    UpdateVisuals();
}

int Slider::AxisIndex() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = AxisIndex();
    if (RectTransform* fill = fillRect_.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            // The cross axis keeps the full 0 to 1 span. At n = 0.25 the fill covers 0 to 0.25
            // along the axis, or 0.75 to 1 when reversed.
            glm::vec2 lo(0.f), hi(1.f);
            if (Reversed())
                lo[axis] = 1.f - n;
            else
                hi[axis] = n;
            fill->SetAnchorMin(lo);
            fill->SetAnchorMax(hi);
        }
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 lo(0.f), hi(1.f);
        lo[axis] = hi[axis] = Reversed() ? 1.f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The value follows the pointer across the rect the handle (or the fill) moves in.
    RectTransform* area = nullptr;
    // The parent's rect is measured because the handle itself moves with the value.
    if (RectTransform* h = handleRect_.Get()) area = h->ParentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect_.Get()) area = f->ParentRectTransform();
    if (!area) area = RectTransform::Of(GetGameObject());
    if (!area) return;
    area->GetWorldCorners();  // places the chain
    const glm::mat4 world = area->LocalToWorldMatrix();
    // A rect scaled to nothing has no usable inverse, so the pointer is ignored.
    if (std::abs(glm::determinant(glm::mat2(world))) < 1e-12f) return;
    const glm::vec2 local(glm::inverse(world) * glm::vec4(e.position, 0.f, 1.f));
    const Rect r = area->Rect();
    const int axis = AxisIndex();
    if (r.Size()[axis] <= 0) return;
    // With the rect starting at -50 and 200 long, a pointer at 30 gives 80 / 200 = 0.4, or 0.6
    // when reversed.
    float n = std::clamp((local[axis] - r.Min()[axis]) / r.Size()[axis], 0.f, 1.f);
    if (Reversed()) n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base call does not report whether it took the press, so the check is repeated before the
    // value moves.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
