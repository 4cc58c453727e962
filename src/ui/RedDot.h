#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace RedDots {

// An attention badge: lit while its own condition holds or while any badge below it in the hierarchy
// is lit, so a badge on a group button shows that something inside the group wants a look.
class RedDot : public engine::Component {
public:
    RedDot() = default;
    TIBBELOT_CLONEABLE(RedDot)

    // Shown and hidden with the state; may be absent.
    engine::Ref<engine::GameObject> redDotImage;

    // Once: the state off, the badges below collected and followed. It does not compute the state; a
    // badge stays off until one of its events fires.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // The state at once, then each change.
    engine::rx::Observable<bool> OnRedDotActiveChanged() const { return _isRedDotActive.AsObservable(); }
    bool IsRedDotActive() const { return _isRedDotActive.Value(); }
    void CheckRedDot();
    // Each recomputes and returns this badge, for chaining.
    RedDot* AddChild(RedDot* dot);
    RedDot* RemoveChild(RedDot* dot);
    void SetRedDotState(bool active);
    bool AnyChildActive() const;

protected:
    // The badge's own condition.
    virtual bool ShouldShowRedDot() { return false; }
    // Subscribes to what can change the state; the base follows the children.
    virtual void HookEvents();

private:
    struct Child {
        engine::Ref<RedDot> dot;
        engine::rx::Subscription changes;
    };
    void InitializeChildren();
    void Follow(Child& child);
    bool Has(const RedDot* dot) const;

    engine::Fresh<engine::rx::ReactiveProperty<bool>> _isRedDotActive{false};
    engine::Fresh<std::vector<Child>> _children;
    engine::Fresh<bool> _isInitialized = false;
    engine::Fresh<bool> _childrenHooked = false;
};

}  // namespace RedDots
