#pragma once
#include <memory>
#include <tuple>
#include <utility>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ObserverList.h"

namespace engine::rx::detail {

// The shared state of a move-only reactive container: its contents and its observer lists. State lists
// those with a Lists() member returning std::tie(list, ...). Observables hold the state only weakly,
// and the lists are closed when the container is destroyed or replaced by another one moved into it,
// so its observers hear nothing more from then on.
template <class State>
class ObservedState {
public:
    ObservedState() : state_(std::make_shared<State>()) {}
    ObservedState(ObservedState&& other) noexcept = default;
    ObservedState& operator=(ObservedState&& other) noexcept {
        if (this != &other) {
            Close();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ObservedState(const ObservedState&) = delete;
    ObservedState& operator=(const ObservedState&) = delete;
    ~ObservedState() { Close(); }

    State* operator->() const { return state_.get(); }
    // A strong handle for the length of a change: a handler may destroy the container meanwhile.
    std::shared_ptr<State> Hold() const { return state_; }

    template <class E>
    Observable<E> Observe(ObserverList<E> State::*member) const {
        return ObserverList<E>::MakeObservable(
            std::shared_ptr<ObserverList<E>>(state_, &((*state_).*member)));
    }

private:
    void Close() {
        if (!state_) return;
        std::apply([](auto&... lists) { (lists.Close(), ...); }, state_->Lists());
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine::rx::detail
