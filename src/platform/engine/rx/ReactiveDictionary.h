#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ObservedState.h"
#include "platform/engine/rx/ObserverList.h"
#include "platform/engine/rx/Unit.h"

namespace engine::rx {

template <class K, class V>
struct DictionaryAddEvent {
    K Key;
    V Value;
};

template <class K, class V>
struct DictionaryReplaceEvent {
    K Key;
    V OldValue;
    V NewValue;
};

template <class K, class V>
struct DictionaryRemoveEvent {
    K Key;
    V Value;
};

// A map (ordered by key) that reports additions, replacements, removals, count changes and clears.
// Setting an existing key always reports a replacement, also when the value is equal.
// Move-only; observers of a replaced dictionary hear nothing more.
template <class K, class V>
class ReactiveDictionary {
    class Slot;

public:
    using const_iterator = typename std::map<K, V>::const_iterator;

    ReactiveDictionary() = default;

    // Throws std::invalid_argument when the key is already present.
    void Add(const K& key, V value) {
        if (state_->items.contains(key))
            throw std::invalid_argument(
                "ReactiveDictionary::Add: an item with the same key has already been added");
        Insert(key, std::move(value));
    }

    // Adds the key, or replaces its value (always reported, also when equal).
    void Set(const K& key, V value) {
        auto state = state_.Hold();  // a handler may destroy this dictionary
        auto it = state->items.find(key);
        if (it == state->items.end()) {
            Insert(key, std::move(value));
            return;
        }
        V old = std::exchange(it->second, value);
        state->replaced.Notify(DictionaryReplaceEvent<K, V>{key, std::move(old), std::move(value)});
    }

    // `dict[key] = value` is Set; reading a missing key throws std::out_of_range.
    Slot operator[](const K& key) { return Slot(*this, key); }
    const V& operator[](const K& key) const {
        auto it = state_->items.find(key);
        if (it == state_->items.end()) throw std::out_of_range("ReactiveDictionary: key not found");
        return it->second;
    }

    bool TryGetValue(const K& key, V& value) const {
        auto it = state_->items.find(key);
        if (it == state_->items.end()) return false;
        value = it->second;
        return true;
    }

    bool Remove(const K& key) {
        auto state = state_.Hold();
        auto it = state->items.find(key);
        if (it == state->items.end()) return false;
        // Both copied out before the erase: `key` may refer to the stored key itself.
        DictionaryRemoveEvent<K, V> removed{it->first, std::move(it->second)};
        state->items.erase(it);
        state->removed.Notify(removed);
        state->countChanged.Notify(state->items.size());
        return true;
    }

    // Empties the map: one reset notification, and a count notification when it was not empty.
    void Clear() {
        auto state = state_.Hold();
        const bool hadItems = !state->items.empty();
        state->items.clear();
        state->reset.Notify(Unit{});
        if (hadItems) state->countChanged.Notify(state->items.size());
    }

    bool ContainsKey(const K& key) const { return state_->items.contains(key); }
    std::size_t Count() const { return state_->items.size(); }
    const_iterator begin() const { return state_->items.cbegin(); }
    const_iterator end() const { return state_->items.cend(); }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return state_.Observe(&State::added); }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const {
        return state_.Observe(&State::replaced);
    }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return state_.Observe(&State::removed); }
    // Only changes; nothing is delivered at subscription.
    Observable<std::size_t> ObserveCountChanged() const { return state_.Observe(&State::countChanged); }
    Observable<Unit> ObserveReset() const { return state_.Observe(&State::reset); }

private:
    // What `dict[key]` yields on a mutable dictionary: assignment sets, conversion reads.
    class Slot {
    public:
        Slot(ReactiveDictionary& owner, K key) : owner_(owner), key_(std::move(key)) {}
        Slot& operator=(V value) {
            owner_.Set(key_, std::move(value));
            return *this;
        }
        Slot& operator=(const Slot& other) { return *this = static_cast<const V&>(other); }
        operator const V&() const { return std::as_const(owner_)[key_]; }

    private:
        ReactiveDictionary& owner_;
        K key_;
    };

    struct State {
        std::map<K, V> items;
        detail::ObserverList<DictionaryAddEvent<K, V>> added;
        detail::ObserverList<DictionaryReplaceEvent<K, V>> replaced;
        detail::ObserverList<DictionaryRemoveEvent<K, V>> removed;
        detail::ObserverList<std::size_t> countChanged;
        detail::ObserverList<Unit> reset;
        auto Lists() { return std::tie(added, replaced, removed, countChanged, reset); }
    };

    void Insert(const K& key, V value) {
        auto state = state_.Hold();
        state->items.emplace(key, value);
        state->added.Notify(DictionaryAddEvent<K, V>{key, std::move(value)});
        state->countChanged.Notify(state->items.size());
    }

    detail::ObservedState<State> state_;
};

}  // namespace engine::rx
