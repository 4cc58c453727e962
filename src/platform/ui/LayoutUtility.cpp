/*
 * Works out what size an object asks for on an axis, and which children take part in a layout.
 * Each size query uses the first enabled component of a kind and falls through a chain of sources
 * until one has an answer. A layout group in that chain reports totals over its own children, so
 * one query can reach down through nested groups.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
const LayoutElement* ElementOf(const GameObject* g) {
    for (LayoutElement* e : g->GetComponents<LayoutElement>())
        if (e->IsEnabled()) return e;
    return nullptr;
}
const LayoutGroup* GroupOf(const GameObject* g) {
    for (LayoutGroup* l : g->GetComponents<LayoutGroup>())
        if (l->IsEnabled()) return l;
    return nullptr;
}
// An enabled Image without a sprite is passed over, as it has no sprite to take a size from.
const Image* ImageOf(const GameObject* g) {
    for (Image* i : g->GetComponents<Image>())
        if (i->IsEnabled() && i->GetSprite()) return i;
    return nullptr;
}
}  // namespace

std::vector<RectTransform*> LayoutUtility::LayoutChildren(const GameObject* parent) {
    std::vector<RectTransform*> out;
    if (!parent) return out;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        GameObject* c = parent->GetChild(i);
        if (c->IsDestroyed() || !c->ActiveSelf()) continue;
        RectTransform* rt = RectTransform::Of(c);
        if (!rt) continue;
        // The first enabled LayoutElement decides; a second one on the same object is not asked.
        if (const LayoutElement* e = ElementOf(c); e && e->IgnoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutUtility::GetMinSize(RectTransform* rt, int axis) {
    const GameObject* g = rt ? rt->GetGameObject() : nullptr;
    if (!g) return 0;
    // A negative value leaves the axis to the group, while an explicit 0 is an answer and ends the
    // search.
    if (const LayoutElement* e = ElementOf(g); e && e->Min(axis) >= 0) return e->Min(axis);
    if (const LayoutGroup* l = GroupOf(g)) return l->TotalMin(axis);
    return 0;
}

float LayoutUtility::GetPreferredSize(RectTransform* rt, int axis) {
    const GameObject* g = rt ? rt->GetGameObject() : nullptr;
    if (!g) return 0;
    float size = 0;
    if (const LayoutElement* e = ElementOf(g); e && e->Preferred(axis) >= 0)
        size = e->Preferred(axis);
    else if (const LayoutGroup* l = GroupOf(g))
        size = l->TotalPreferred(axis);
    else if (const Image* image = ImageOf(g))
        size = image->PreferredSize()[axis];
    // With a minimum of 80, no preferred override and a sprite 50 wide, the result is 80.
    return std::max(size, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rt, int axis) {
    const GameObject* g = rt ? rt->GetGameObject() : nullptr;
    if (!g) return 0;
    if (const LayoutElement* e = ElementOf(g); e && e->Flexible(axis) >= 0) return e->Flexible(axis);
    if (const LayoutGroup* l = GroupOf(g)) return l->TotalFlexible(axis);
    return 0;
}

}  // namespace engine
