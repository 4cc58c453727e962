/*
 * Each dispatch ray casts every touch, feeds the hit to Press, Move or Release by phase, and keeps
 * what a press found in a PointerState per finger until its release. Targets are chosen at the
 * press and held, so a drag keeps going to the same object wherever the pointer moves. Afterwards
 * leftover pointers are cancelled, then mouse hover and the wheel are handled. Handlers run in the
 * middle of all this and may destroy objects, so targets are held as Refs and read again between
 * events.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<EventSystem*> g_enabled;  // in enabling order; the last is current

// Folds this object's enabled groups, in component order, into the value from above. A group that
// ignores its parents replaces the value so far, so inherited false with such a blocking group
// gives true; any other group can only turn it off.
bool OwnBlocksRaycasts(const GameObject* g, bool inherited) {
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled()) continue;
        inherited =
            group->IgnoreParentGroups() ? group->BlocksRaycasts() : inherited && group->BlocksRaycasts();
    }
    return inherited;
}

// Collects hits in draw order (later ones draw on top).
void Collect(GameObject* g, const glm::mat4& world, glm::vec2 p, bool blocks, std::optional<Rect> clip,
             std::vector<RaycastResult>& out) {
    blocks = OwnBlocksRaycasts(g, blocks);
    // A disabled nested canvas takes its whole subtree out of hit testing.
    if (Canvas* nested = g->GetComponent<Canvas>(); nested && !nested->IsEnabled()) return;
    // Masks nest by intersection: the clip passed down only shrinks.
    if (const Mask* mask = Mask::On(g)) {
        if (auto r = mask->ScreenClipRect()) clip = clip ? Mask::Intersect(*clip, *r) : *r;
        // Nothing under a mask can be hit outside it, so the subtree is skipped.
        if (!clip->Contains(p)) return;
    }
    // When blocking is off only this object's own graphics are skipped. The children are still
    // visited, as a group below that ignores its parents can turn blocking on again.
    if (blocks) {
        if (const RectTransform* rt = RectTransform::Of(g)) {
            for (const auto& c : g->Components()) {
                auto* graphic = ComponentType::As<Graphic>(c.get());
                if (!graphic || c->IsDestroyed() || !c->IsEnabled() || !graphic->RaycastTarget()) continue;
                // A rect scaled to nothing (a button popping in) cannot be hit.
                if (std::abs(glm::determinant(glm::mat2(world))) < 1e-12f) break;
                // The point is brought into the object's local space, so rotated and scaled rects
                // are tested as plain ones.
                glm::vec4 local = glm::inverse(world) * glm::vec4(p, 0.f, 1.f);
                const engine::Rect rect = rt->Rect();
                if (rect.Contains(glm::vec2(local)) &&
                    graphic->IsRaycastLocationValid(glm::vec2(local), rect))
                    out.push_back({g, graphic});
                // The first enabled raycast target decides for the object, hit or miss, so an
                // object appears at most once in the results.
                break;
            }
        }
    }
    // Children come after their parent and in sibling order, matching the draw order the caller
    // reverses.
    for (size_t i = 0; i < g->ChildCount(); ++i) {
        GameObject* child = g->GetChild(i);
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        Collect(child, world * child->GetTransform()->LocalMatrix(), p, blocks, clip, out);
    }
}

bool SameObject(const Ref<GameObject>& a, GameObject* b) {
    return a.Get() == b;
}
}  // namespace

EventSystem* EventSystem::Current() {
    return g_enabled.empty() ? nullptr : g_enabled.back();
}

// Returns nullptr when no engine is running, so callers must check.
EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* es = Current()) return es;
    if (!Engine::Current()) return nullptr;
    auto* go = GameObject::Create("EventSystem");
    DontDestroyOnLoad(go);
    return go->AddComponent<EventSystem>();
}

// Every enabled system hooks the phase, but the check inside lets just the current one dispatch.
// When that one is disabled, the one enabled before it takes over without registering anything
// new.
void EventSystem::OnEnable() {
    g_enabled.push_back(this);
    engine_ = Engine::Current();
    if (engine_)
        hookId_ = engine_->AddPhaseHook(
            FramePhase::UIEvents,
            [this] {
                if (Current() == this) Process();
            },
            this);
}

// The hook is removed only while the engine it was added to is still the current one. Presses in
// progress are dropped without up or end-drag events, and the selection is kept.
void EventSystem::OnDisable() {
    std::erase(g_enabled, this);
    if (engine_ && engine_ == Engine::Current() && hookId_) engine_->RemovePhaseHook(hookId_);
    engine_ = nullptr;
    hookId_ = 0;
    pointers_.clear();
    over_.clear();
}

void EventSystem::PrepareLayout() {
    LayoutRebuilder::RebuildAll();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder())
        if (RectTransform* rt = RectTransform::Of(c->GetGameObject())) rt->LayoutTree();
}

// Uses the layout as it stands; callers that need it fresh run PrepareLayout first. Each root
// canvas starts from the blocking state of the groups above it, since Collect sees only the canvas
// and what lies below.
std::vector<RaycastResult> EventSystem::Raycast(glm::vec2 p) {
    std::vector<RaycastResult> hits;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        GameObject* g = c->GetGameObject();
        Transform* t = g->GetTransform();
        Collect(g, t->LocalToWorldMatrix(), p, CanvasGroup::IsBlockingRaycasts(g->Parent()), std::nullopt,
                hits);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    PrepareLayout();
    return Raycast(screenPoint);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) {
        if (Input::mousePresent()) return mouseOver_;
        if (Input::touchCount() == 0) return false;
        pointerId = Input::GetTouch(0).fingerId;
    }
    auto it = over_.find(pointerId);
    return it != over_.end() && it->second;
}

// The new selection is stored before either handler runs, so a handler that asks for the current
// selection gets the new object. Selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.Get();
    if (old == g) return;
    selected_.Reset(g);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (g) ExecuteEvents::Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

PointerEventData EventSystem::MakeData(int id, const PointerState& s, glm::vec2 delta) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = s.position;
    d.delta = delta;
    d.pressPosition = s.pressPosition;
    d.pointerCurrentRaycast = s.current.Get();
    d.pointerPressRaycast = s.pressRaycast.Get();
    d.pointerPress = s.press.Get();
    d.rawPointerPress = s.rawPress.Get();
    d.pointerDrag = s.drag.Get();
    d.eligibleForClick = s.eligibleForClick;
    d.dragging = s.dragging;
    d.clickCount = 1;
    return d;
}

// Replaces any state the finger still had, then fixes the targets for the whole gesture from this
// one hit.
void EventSystem::Press(int id, PointerState& s, glm::vec2 pos, GameObject* hit) {
    s = PointerState{};
    s.position = s.pressPosition = pos;
    s.current.Reset(hit);
    s.pressRaycast.Reset(hit);
    s.eligibleForClick = true;

    // Selection follows the press; pressing nothing deselects.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));
    // The selection handlers may have destroyed the hit.
    if (hit && hit->IsDestroyed()) hit = nullptr;

    PointerEventData d = MakeData(id, s, glm::vec2(0.f));
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the nearest click handler becomes the pressed object, so a click-only
    // widget still works. When a down handler does take the press, a click needs that same object
    // to be the nearest click handler too.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    s.press.Reset(press);
    s.rawPress.Reset(hit);
    s.drag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
}

// Sends nothing unless the press found a drag handler. Without one the press stays eligible for a
// click however far it moves, as long as it is released over the same target.
void EventSystem::Move(int id, PointerState& s, glm::vec2 pos, GameObject* hit) {
    const glm::vec2 delta = pos - s.position;
    s.position = pos;
    s.current.Reset(hit);
    if (delta == glm::vec2(0.f)) return;
    GameObject* drag = s.drag.Get();
    if (!drag) return;
    if (!s.dragging) {
        const glm::vec2 moved = pos - s.pressPosition;
        const float t = static_cast<float>(dragThreshold_);
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and does not.
        if (glm::dot(moved, moved) < t * t) return;
        PointerEventData d = MakeData(id, s, delta);
        // The drag starts where the press was, so the handler sees the whole movement.
        d.position = s.pressPosition;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        s.dragging = true;
        // A press that became a drag no longer clicks; the pressed object is released now.
        s.eligibleForClick = false;
        // An object that is both pressed and dragged stays pressed, and gets its up event at the
        // release instead.
        if (GameObject* press = s.press.Get(); press && press != drag) {
            PointerEventData up = MakeData(id, s, delta);
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            s.press.Reset();
            s.rawPress.Reset();
        }
    }
    // Read again, as the handlers above may have destroyed the target. The move that starts a drag
    // also sends its first OnDrag, at the real position.
    if ((drag = s.drag.Get())) {
        PointerEventData d = MakeData(id, s, delta);
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

// The order is up, click, end-drag, all sharing data built before the first of them. A cancelled
// pointer still gets up and end-drag, so handlers can undo their pressed state, but never a click.
void EventSystem::Release(int id, PointerState& s, GameObject* hit, bool canceled) {
    s.current.Reset(hit);
    PointerEventData d = MakeData(id, s, glm::vec2(0.f));
    if (GameObject* press = s.press.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // A click needs the release over the same object that took the press.
        GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // The press is compared once more because the up handler ran in between.
        if (!canceled && s.eligibleForClick && clickTarget == press && SameObject(s.press, press))
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = s.drag.Get(); drag && s.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    s = PointerState{};
}

void EventSystem::Process() {
    const auto& touches = Input::touches();
    const bool mouse = Input::mousePresent();
    const glm::vec2 scroll = Input::mouseScrollDelta();
    over_.clear();
    mouseOver_ = false;
    // Pointers still held keep the step going without any touches, so that they get cancelled
    // below.
    if (touches.empty() && !mouse && pointers_.empty()) return;
    // Presses and wheels bring layout up to date, so a UI built this frame is hit where it will be
    // drawn; hover alone uses last frame's layout, which is what is on screen.
    if (!touches.empty() || !pointers_.empty() || scroll != glm::vec2(0.f)) PrepareLayout();

    auto topHit = [](glm::vec2 p) -> GameObject* {
        auto hits = Raycast(p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    };
    // A copy, as handlers may queue input of their own.
    const std::vector<Touch> frame(touches.begin(), touches.end());
    for (const Touch& t : frame) {
        GameObject* hit = topHit(t.position);
        over_[t.fingerId] = hit != nullptr;
        // A finger first seen without a Began gets an empty state with no press or drag target, so
        // Move and Release send no events for it.
        PointerState& s = pointers_[t.fingerId];
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, s, t.position, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(t.fingerId, s, t.position, hit);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last movement is applied before the release, so it can still start or
                // advance a drag. The hit is then taken again, since drag handlers may have moved
                // what lies under the finger.
                Move(t.fingerId, s, t.position, hit);
                Release(t.fingerId, s, topHit(t.position), t.phase == TouchPhase::Canceled);
                break;
        }
    }
    // Pointers whose touch is gone without an end (an input reset) are cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const int id = it->first;
        bool live = std::any_of(frame.begin(), frame.end(), [&](const Touch& t) {
            return t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        if (!live) {
            bool endedNow =
                std::any_of(frame.begin(), frame.end(), [&](const Touch& t) { return t.fingerId == id; });
            // A touch that ended this frame was released in the loop above and only needs erasing.
            if (!endedNow) Release(id, it->second, nullptr, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }

    if (mouse) {
        GameObject* hover = topHit(Input::mousePosition());
        mouseOver_ = hover != nullptr;
        // The wheel needs no press: it goes to the nearest scroll handler at or above the hovered
        // object.
        if (scroll != glm::vec2(0.f) && hover) {
            PointerEventData d;
            d.pointerId = -1;
            d.position = Input::mousePosition();
            d.scrollDelta = scroll;
            d.pointerCurrentRaycast = hover;
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hover, [&](IScrollHandler& h) { h.OnScroll(d); });
        }
    }
}

}  // namespace engine
