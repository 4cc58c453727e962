#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ReactivePropertyState.h"
#include "platform/engine/rx/Subscription.h"

namespace engine::rx {

// A view of a ReactiveProperty that can read and observe but not set. It keeps the value readable
// after the property is destroyed; new subscriptions then receive nothing.
template <class T>
class ReadOnlyReactiveProperty {
public:
    explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::ReactivePropertyState<T>> state)
        : state_(std::move(state)) {}

    const T& Value() const { return state_->value; }
    Subscription Subscribe(std::function<void(const T&)> onNext) const {
        return detail::ReactivePropertyState<T>::Subscribe(state_, Observer<T>{std::move(onNext), {}});
    }
    Observable<T> AsObservable() const { return detail::ReactivePropertyState<T>::MakeObservable(state_); }

private:
    std::shared_ptr<detail::ReactivePropertyState<T>> state_;
};

}  // namespace engine::rx
