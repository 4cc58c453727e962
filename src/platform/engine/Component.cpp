/*
 * Pairs a component's enable and disable callbacks and cancels its routines. SetEnabled records
 * the new state first and then calls OnEnable or OnDisable only when enabledCalled_ shows that
 * call is due. Cancellation states are made on demand as a chain: lifetime_, then routines_ as its
 * child, then one child per routine.
 */
#include "platform/engine/Component.h"
#include "platform/engine/LayoutInputs.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

Component::Component() = default;
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    LayoutInputs::Changed();
    // Both states are created on first use, so either may still be null here.
    if (routines_) routines_->Cancel();
    if (lifetime_) lifetime_->Cancel();
}

Transform* Component::GetTransform() const {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    LayoutInputs::Changed();
    if (!gameObject_ || destroying_ || IsDestroyed()) return;
    Engine* engine = Engine::Current();
    if (enabled) {
        if (awoken_ && gameObject_->ActiveInHierarchy() && !enabledCalled_) {
            // Set before the callback, so a SetEnabled(false) made inside OnEnable finds the flag
            // and still runs OnDisable.
            enabledCalled_ = true;
            if (engine) engine->OnComponentEnabled(this);
            try {
                OnEnable();
            } catch (const std::exception& e) {
                Engine::ReportException(e, this);
            }
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        if (engine) engine->OnComponentDisabled(this);
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Engine::ReportException(e, this);
        }
    }
}

std::unique_ptr<Component> Component::Clone() const {
    throw std::logic_error("Component on '" + (gameObject_ ? gameObject_->Name() : Name()) +
                           "' cannot be instantiated: it has no Clone");
}

void Component::AddOnDestroy(std::function<void()> fn) {
    // A callback added after destruction runs at once instead of being stored.
    if (IsDestroyed()) {
        fn();
        return;
    }
    onDestroy_.push_back(std::move(fn));
}

std::shared_ptr<CancellationState> Component::NewRoutineToken() {
    if (!lifetime_) lifetime_ = std::make_shared<CancellationState>();
    if (!routines_) routines_ = lifetime_->MakeChild();
    // Started on a dead or inactive component: the routine is cancelled at its first wait.
    if (IsDestroyed() || destroying_ || !gameObject_ || !gameObject_->ActiveInHierarchy()) {
        auto dead = std::make_shared<CancellationState>();
        dead->Cancel();
        return dead;
    }
    return routines_->MakeChild();
}

void Component::StopAllRoutines() {
    if (routines_) {
        // Moved out before Cancel, so routines_ is already null while cancellation runs and a
        // routine started meanwhile gets a new parent from NewRoutineToken. lifetime_ is not
        // touched.
        auto r = std::move(routines_);
        r->Cancel();
    }
}

CancellationToken Component::GetCancellationTokenOnDestroy() {
    if (!lifetime_) lifetime_ = std::make_shared<CancellationState>();
    return CancellationToken(lifetime_);
}

}  // namespace engine
