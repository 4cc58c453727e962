#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ObservedState.h"
#include "platform/engine/rx/ObserverList.h"
#include "platform/engine/rx/Unit.h"

namespace engine::rx {

template <class T>
struct CollectionAddEvent {
    std::size_t Index;
    T Value;
};

template <class T>
struct CollectionRemoveEvent {
    std::size_t Index;
    T Value;
};

// An ordered list that reports additions, removals, count changes and clears. Notifications run
// after the change is made; a count notification carries the count at the moment it is sent.
// Move-only; observers of a replaced collection hear nothing more.
template <class T>
class ReactiveCollection {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ReactiveCollection() = default;

    void Add(T value) {
        auto state = state_.Hold();  // a handler may destroy this collection
        state->items.push_back(value);
        state->added.Notify(CollectionAddEvent<T>{state->items.size() - 1, std::move(value)});
        state->countChanged.Notify(state->items.size());
    }

    // Removes the first element equal to `value`; false when there is none.
    bool Remove(const T& value) {
        for (std::size_t i = 0; i < state_->items.size(); ++i) {
            if (state_->items[i] == value) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }

    void RemoveAt(std::size_t index) {
        auto state = state_.Hold();
        if (index >= state->items.size())
            throw std::out_of_range("ReactiveCollection::RemoveAt: index out of range");
        T removed = std::move(state->items[index]);
        state->items.erase(state->items.begin() + static_cast<std::ptrdiff_t>(index));
        state->removed.Notify(CollectionRemoveEvent<T>{index, std::move(removed)});
        state->countChanged.Notify(state->items.size());
    }

    // Empties the list: one reset notification, and a count notification when it was not empty.
    void Clear() {
        auto state = state_.Hold();
        const bool hadItems = !state->items.empty();
        state->items.clear();
        state->reset.Notify(Unit{});
        if (hadItems) state->countChanged.Notify(state->items.size());
    }

    std::size_t Count() const { return state_->items.size(); }
    // Checked: an index out of range throws std::out_of_range.
    const T& operator[](std::size_t index) const { return state_->items.at(index); }
    const_iterator begin() const { return state_->items.cbegin(); }
    const_iterator end() const { return state_->items.cend(); }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return state_.Observe(&State::added); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return state_.Observe(&State::removed); }
    // Only changes; nothing is delivered at subscription.
    Observable<std::size_t> ObserveCountChanged() const { return state_.Observe(&State::countChanged); }
    Observable<Unit> ObserveReset() const { return state_.Observe(&State::reset); }

private:
    struct State {
        std::vector<T> items;
        detail::ObserverList<CollectionAddEvent<T>> added;
        detail::ObserverList<CollectionRemoveEvent<T>> removed;
        detail::ObserverList<std::size_t> countChanged;
        detail::ObserverList<Unit> reset;
        auto Lists() { return std::tie(added, removed, countChanged, reset); }
    };

    detail::ObservedState<State> state_;
};

}  // namespace engine::rx
