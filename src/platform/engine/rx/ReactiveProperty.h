#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ReactivePropertyState.h"
#include "platform/engine/rx/ReadOnlyReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace engine::rx {

// A value that tells its observers when it changes. Subscribing calls the observer at once with the
// current value; SetValue notifies only when the new value differs (operator==).
// Move-only: assigning a new property drops the old one's observers, which hear nothing more
// (that is how a reloaded record replaces its values). A moved-from property may only be assigned
// or destroyed.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : state_(std::make_shared<detail::ReactivePropertyState<T>>(std::move(initial))) {}
    ReactiveProperty(ReactiveProperty&& other) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&& other) noexcept {
        if (this != &other) {
            Close();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ~ReactiveProperty() { Close(); }

    const T& Value() const { return state_->value; }

    void SetValue(T value) {
        if (state_->value == value) return;
        SetValueAndForceNotify(std::move(value));
    }

    void SetValueAndForceNotify(T value) {
        // Local handles: a handler may destroy this property or set it again.
        auto state = state_;
        state->value = std::move(value);
        T current = state->value;
        state->observers.Notify(current);
    }

    Subscription Subscribe(std::function<void(const T&)> onNext) const {
        return detail::ReactivePropertyState<T>::Subscribe(state_, Observer<T>{std::move(onNext), {}});
    }
    Observable<T> AsObservable() const { return detail::ReactivePropertyState<T>::MakeObservable(state_); }
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(state_); }

private:
    void Close() {
        if (state_) state_->observers.Close();
    }

    std::shared_ptr<detail::ReactivePropertyState<T>> state_;
};

}  // namespace engine::rx
