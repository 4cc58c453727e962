/*
 * Moves a content rect within a viewport in answer to drags, the wheel, inertia and positions set
 * by code. The drag and wheel handlers move the content at once; LateUpdate then springs it back
 * or lets it glide, measures the speed of a running drag for the glide after release, and reports
 * a changed position. The edge limits come from CalculateOffset, which compares the content's
 * bounds with the view in viewport space and returns the shift that closes a gap. OnDrag does
 * nothing until OnBeginDrag has recorded the start of the drag.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// How far a drag past the edge moves the content: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would lead to a division by zero below.
    if (viewSize <= 0) return 0;
    // Keeps the sign of the pull and approaches the view size without passing it.
    return (1.f - 1.f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.f)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smooth time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame is.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        // As out now equals target, the speed becomes 0 and the spring rests.
        velocity = dt > 0 ? (out - target) / dt : 0.f;
    }
    return out;
}
}  // namespace

void ScrollRect::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void ScrollRect::OnEnable() {
    EventSystem::EnsureExists();
    // Keeps a move made while disabled from being read as drag speed on the first update.
    havePrevious_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.f);
}

RectTransform* ScrollRect::Viewport() const {
    // Without a viewport set, the object's own rect serves as the view.
    if (RectTransform* v = viewport_.Get()) return v;
    return RectTransform::Of(GetGameObject());
}

Rect ScrollRect::ViewRect() const {
    RectTransform* v = Viewport();
    return v ? v->Rect() : Rect{};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content_.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    const auto corners = c->GetWorldCorners();
    // Called for its side effect: it places the viewport's branch before its matrix is read.
    v->GetWorldCorners();
    const glm::mat4 toView = glm::inverse(v->LocalToWorldMatrix());
    Bounds b;
    b.min = b.max = glm::vec2(toView * glm::vec4(corners[0], 1.f));
    for (const auto& w : corners) {
        const glm::vec2 p(toView * glm::vec4(w, 1.f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    const Rect view = ViewRect();
    const glm::vec2 excess = view.Size() - b.Size();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0) continue;
        // In a view of 0..100, content at 60..100 with pivot 1 has its centre at 80 and an excess
        // of 60, so the centre moves to 80 - 30 = 50 and the bounds become 0..100. Short content
        // resting on its pivot's side thus needs no correction.
        const float centre = (b.min[axis] + b.max[axis]) * 0.5f - excess[axis] * (c->Pivot()[axis] - 0.5f);
        b.min[axis] = centre - view.Size()[axis] * 0.5f;
        b.max[axis] = centre + view.Size()[axis] * 0.5f;
    }
    return b;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.f);
    if (movementType_ == MovementType::Unrestricted) return offset;
    Bounds b = ContentBounds();
    const Rect view = ViewRect();
    const bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float lo = b.min[axis] + delta[axis], hi = b.max[axis] + delta[axis];
        // A negative minOffset means the content's lower edge has come inside the view, a positive
        // maxOffset means its upper edge has. Content at 10..210 in a view of 0..100 gives -10,
        // which takes it back to 0..200. The small tolerance ignores rounding noise.
        const float minOffset = view.Min()[axis] - lo;
        const float maxOffset = view.Max()[axis] - hi;
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal_) p.x = current.x;
    if (!vertical_) p.y = current.y;
    if (p != current) c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(glm::vec2 screen, glm::vec2& local) const {
    RectTransform* v = Viewport();
    if (!v) return false;
    v->GetWorldCorners();
    const glm::mat4 world = v->LocalToWorldMatrix();
    // A viewport scaled to nothing on an axis has no inverse, so the pointer cannot be mapped into
    // it.
    if (std::abs(glm::determinant(glm::mat2(world))) < 1e-12f) return false;
    local = glm::vec2(glm::inverse(world) * glm::vec4(screen, 0.f, 1.f));
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    if (!LocalCursor(e.position, pointerStart_)) return;
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled() || !content_) return;
    glm::vec2 local;
    if (!LocalCursor(e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so edge corrections do not
    // pile up from one event to the next.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    const glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // The full offset pins the content to the edge, then Elastic gives part of the overshoot back:
    // pulled 100 past the edge of a view of 100, it ends up about 35.5 past.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Rect view = ViewRect();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    glm::vec2 delta = e.scrollDelta;
    // The wheel turned away from the player shows what is above: the content moves down.
    delta.y = -delta.y;
    if (vertical_ && !horizontal_) {
        // The stronger direction drives the one axis that scrolls, so a sideways wheel moves a
        // vertical list: (3, -1) becomes (0, 3).
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here, as LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
    // The spring and the glide wait for the release, so they do not fight the pointer.
    if (!dragging_ && dt > 0 && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f))) {
        glm::vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
                if (std::abs(speed) < 1.f) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of the frame rate: a rate of
                // 0.1 leaves a tenth of the speed after one second, in however many steps.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                // The decay alone would come ever closer to 0 without stopping, so slow speeds are
                // cut off.
                if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0 && havePrevious_) {
        const glm::vec2 newVelocity = (c->AnchoredPosition() - previousPosition_) / dt;
        // Blending evens out jerky pointer moves: at dt = 0.02 the new speed counts for a fifth.
        // The cap at 1 keeps a long frame from overshooting it.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.f, dt * 10.f));
    }
    if (!horizontal_) velocity_.x = 0;
    if (!vertical_) velocity_.y = 0;
    // Taken after this frame's own move, so the next difference covers what has moved the content
    // since.
    previousPosition_ = c->AnchoredPosition();
    havePrevious_ = true;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const glm::vec2 n = NormalizedPosition();
    if (n == lastNotified_) return;
    // A last value of (-1, -1) stands for nothing reported yet, so the first reading is stored
    // without raising the event.
    const bool first = lastNotified_ == glm::vec2(-1.f);
    lastNotified_ = n;
    if (!first) onValueChanged_.Invoke(n);
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const Bounds b = ContentBounds();
    const Rect view = ViewRect();
    glm::vec2 out(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view: content at -50..150 in a view of 0..100 hides
        // 100 and gives 50 / 100 = 0.5. With nothing hidden there is no range to divide by, and
        // the result is 0 or 1.
        const float hidden = b.Size()[axis] - view.Size()[axis];
        if (hidden <= 0.001f)
            out[axis] = view.Min()[axis] > b.min[axis] + 0.001f ? 1.f : 0.f;
        else
            out[axis] = (view.Min()[axis] - b.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedPositionOnAxis(p.x, 0);
    SetNormalizedPositionOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const Bounds b = ContentBounds();
    const Rect view = ViewRect();
    const float hidden = b.Size()[axis] - view.Size()[axis];
    // Inverts NormalizedPosition: 0 lines up the lower edges and 1 the upper ones. The value is
    // not clamped, so one outside 0..1 moves the content past an edge.
    const float wantedMin = view.Min()[axis] - value * hidden;
    glm::vec2 anchored = c->AnchoredPosition();
    const float target = anchored[axis] + wantedMin - b.min[axis];
    if (std::abs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        c->SetAnchoredPosition(anchored);
        // A glide still running would carry the content away from the position just set.
        velocity_[axis] = 0;
    }
}

}  // namespace engine
