/*
 * Turns anchors, pivot, size delta and anchored position into a local position, and reads a local
 * position changed from elsewhere back into the anchored position. Place is the core: it adopts
 * such a move, writes the local position, then records what it wrote and in which parent rect, so
 * that a later mismatch shows up as an outside move. Sync places one rect from its parent, while
 * LayoutTree also goes down the active subtree, parents first. A root overlay canvas places its
 * own rect instead.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject* g) {
    return g ? ComponentType::As<RectTransform>(g->GetTransform()) : nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* g) {
    if (!g) return nullptr;
    if (auto* rt = Of(g)) return rt;
    return g->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    GameObject* g = GetGameObject();
    return g ? Of(g->Parent()) : nullptr;
}

Canvas* RectTransform::DrivingCanvas() const {
    if (ParentRectTransform()) return nullptr;
    Canvas* c = GetComponent<Canvas>();
    if (!c || !c->IsEnabled() || c->GetRenderMode() != RenderMode::ScreenSpaceOverlay) return nullptr;
    return c->IsRootCanvas() ? c : nullptr;
}

engine::Rect RectTransform::ParentRect() const {
    RectTransform* p = ParentRectTransform();
    return p ? p->Rect() : engine::Rect{};
}

int RectTransform::ParentId() const {
    GameObject* g = GetGameObject();
    return g && g->Parent() ? g->Parent()->GetInstanceID() : 0;
}

glm::vec2 RectTransform::Size() const {
    if (Canvas* c = DrivingCanvas()) return c->RootSize();
    // In a parent 400 wide, anchors 0.25 and 0.75 with a delta of -20 give 400 * 0.5 - 20 = 180.
    // Equal anchors span nothing, so the delta is then the whole size.
    return ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

engine::Rect RectTransform::Rect() const {
    glm::vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::AnchorReference(const engine::Rect& parent) const {
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 in a parent
    // 400 wide give 100 from its left edge.
    return parent.Min() + parent.Size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

// An outside move is measured in the parent rect of the last placement, so a resize of the same
// parent since then is not mistaken for part of the move. Under another parent that rect no longer
// applies, and the current one is used.
glm::vec2 RectTransform::AnchoredPosition() const {
    // Someone moved the transform itself (a tween, SetParent keeping the world pose): that wins.
    if (placed_ && glm::vec2(LocalPosition()) != glm::vec2(placedLocal_))
        return glm::vec2(LocalPosition()) -
               AnchorReference(ParentId() == placedParentId_ ? placedParent_ : ParentRect());
    return anchoredPosition_;
}

// Has to run before an anchor or the pivot changes, as the offset is worked out from their old
// values. Recording the local position keeps the same move from being counted twice.
void RectTransform::Adopt() {
    anchoredPosition_ = AnchoredPosition();
    placedLocal_ = LocalPosition();
}

void RectTransform::Place(const engine::Rect& parent) {
    if (Canvas* c = DrivingCanvas()) {
        c->DriveRect(*this);
        return;
    }
    Adopt();
    // Anchors say nothing about depth, so z is carried over.
    glm::vec3 local(AnchorReference(parent) + anchoredPosition_, LocalPosition().z);
    SetLocalPosition(local);
    placedLocal_ = local;
    placedParent_ = parent;
    placedParentId_ = ParentId();
    placed_ = true;
}

void RectTransform::Sync() {
    Place(ParentRect());
}

void RectTransform::LayoutChildren(const engine::Rect& own) {
    GameObject* g = GetGameObject();
    if (!g) return;
    // Children of a plain transform see an empty parent rect, as their anchors have nothing to span.
    auto walk = [](auto& self, GameObject* parent, const engine::Rect& rect) -> void {
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            GameObject* child = parent->GetChild(i);
            if (child->IsDestroyed() || !child->ActiveSelf()) continue;
            if (RectTransform* rt = Of(child)) {
                rt->Place(rect);
                // Worked out from the rect passed down, as Size() would climb the parent chain
                // again for each descendant.
                glm::vec2 s = rect.Size() * (rt->anchorMax_ - rt->anchorMin_) + rt->sizeDelta_;
                rt->LayoutChildren({-rt->pivot_.x * s.x, -rt->pivot_.y * s.y, s.x, s.y});
            } else {
                self(self, child, engine::Rect{});
            }
        }
    };
    walk(walk, g, own);
}

void RectTransform::LayoutTree() {
    Sync();
    LayoutChildren(Rect());
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Setting the same value again does not mark the inputs as changed, which would cause another
    // layout pass.
    if (v != anchorMin_) LayoutInputs::Changed();
    Adopt();
    anchorMin_ = v;
    Sync();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v != anchorMax_) LayoutInputs::Changed();
    Adopt();
    anchorMax_ = v;
    Sync();
}
void RectTransform::SetPivot(glm::vec2 v) {
    if (v != pivot_) LayoutInputs::Changed();
    Adopt();
    pivot_ = v;
    Sync();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v != sizeDelta_) LayoutInputs::Changed();
    Adopt();
    sizeDelta_ = v;
    Sync();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (v != anchoredPosition_) LayoutInputs::Changed();
    anchoredPosition_ = v;
    // Without this, the Adopt inside Sync could take a pending outside move and overwrite the
    // value just set.
    placedLocal_ = LocalPosition();
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // In a parent 300 wide with anchors 0 and 1, a size of 200 needs a delta of -100.
    const float delta = size - ParentRect().Size()[i] * (anchorMax_[i] - anchorMin_[i]);
    if (delta != sizeDelta_[i]) LayoutInputs::Changed();
    sizeDelta_[i] = delta;
    Sync();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->ParentRectTransform()) chain.push_back(r);
    // Runs from the outermost rect inwards, so each one is placed after its parent and the world
    // matrix read below includes the updated ancestors.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
    const engine::Rect r = Rect();
    const glm::mat4 m = LocalToWorldMatrix();
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.f, 1.f)); };
    return {world(r.x, r.y), world(r.x, r.YMax()), world(r.XMax(), r.YMax()), world(r.XMax(), r.y)};
}

engine::Rect RectTransform::ScreenRect() {
    auto c = GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return engine::Rect::MinMax(lo, hi);
}

}  // namespace engine
