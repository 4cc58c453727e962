#pragma once
#include <memory>
#include <utility>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ObserverList.h"
#include "platform/engine/rx/Subscription.h"

namespace engine::rx::detail {

// The value and observers of a reactive property, shared by the property, its read-only views and
// its observables (which hold it weakly).
template <class T>
struct ReactivePropertyState {
    explicit ReactivePropertyState(T initial) : value(std::move(initial)) {}

    T value;
    ObserverList<T> observers;

    // A new observer is called at once with the current value.
    static Subscription Subscribe(const std::shared_ptr<ReactivePropertyState>& state, Observer<T> observer) {
        std::shared_ptr<ObserverList<T>> list(state, &state->observers);
        // A copy: the immediate call may set the property again.
        T current = state->value;
        return ObserverList<T>::Add(list, std::move(observer), &current);
    }

    static Observable<T> MakeObservable(std::weak_ptr<ReactivePropertyState> weak) {
        return Observable<T>([weak = std::move(weak)](Observer<T> observer) {
            auto state = weak.lock();
            if (!state) return Subscription();
            return Subscribe(state, std::move(observer));
        });
    }
};

}  // namespace engine::rx::detail
