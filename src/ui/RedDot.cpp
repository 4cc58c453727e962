#include "ui/RedDot.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace RedDots {

void RedDot::Initialize() {
    if (_isInitialized) return;
    SetRedDotState(false);
    InitializeChildren();
    HookEvents();
    _isInitialized = true;
}

void RedDot::InitializeChildren() {
    // Every badge at any depth, inactive ones too, so this badge follows all below it.
    for (RedDot* dot : GetGameObject()->GetComponentsInChildren<RedDot>(true))
        if (dot != this && !Has(dot)) _children.push_back({engine::Ref<RedDot>(dot), {}});
}

void RedDot::HookEvents() {
    _childrenHooked = true;
    for (Child& child : _children) Follow(child);
}

void RedDot::Follow(Child& child) {
    RedDot* dot = child.dot.Get();
    if (!dot || child.changes) return;
    // The value delivered at subscription is skipped: only a change of the child recomputes this badge.
    // The handle lives in this badge, so the subscription ends with it.
    child.changes = dot->OnRedDotActiveChanged().Skip(1).Subscribe([this](const bool&) { CheckRedDot(); });
}

bool RedDot::Has(const RedDot* dot) const {
    return std::any_of(_children.begin(), _children.end(),
                       [dot](const Child& c) { return c.dot.Get() == dot; });
}

void RedDot::CheckRedDot() {
    SetRedDotState(ShouldShowRedDot() || AnyChildActive());
}

RedDot* RedDot::AddChild(RedDot* dot) {
    if (dot && dot != this && !Has(dot)) {
        _children.push_back({engine::Ref<RedDot>(dot), {}});
        // A badge added after the start is followed as the ones found at the start are.
        if (_childrenHooked) Follow(_children.back());
    }
    CheckRedDot();
    return this;
}

RedDot* RedDot::RemoveChild(RedDot* dot) {
    std::erase_if(_children, [dot](const Child& c) { return c.dot.Get() == dot; });
    CheckRedDot();
    return this;
}

void RedDot::SetRedDotState(bool active) {
    if (auto* image = redDotImage.Get()) image->SetActive(active);
    _isRedDotActive.SetValue(active);
}

bool RedDot::AnyChildActive() const {
    return std::any_of(_children.begin(), _children.end(), [](const Child& c) {
        const RedDot* dot = c.dot.Get();
        return dot && dot->IsRedDotActive();
    });
}

}  // namespace RedDots
