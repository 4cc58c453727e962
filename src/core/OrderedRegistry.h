#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace core {

// Entries kept in the order of their keys, so start-up order is data: each layer adds its own
// entries, and whoever runs them iterates Entries(). Keys leave gaps, so an entry can go between two.
template <class Action>
class OrderedRegistry {
public:
    struct Entry {
        int order = 0;
        std::string name;
        Action action;
    };

    explicit OrderedRegistry(std::string what) : what_(std::move(what)) {}

    // Two entries at one key would leave their order to chance: refused.
    void Add(int order, std::string name, Action action) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, int key) { return e.order < key; });
        if (at != entries_.end() && at->order == order)
            throw std::logic_error(what_ + ": \"" + name + "\" cannot take place " + std::to_string(order) +
                                   ", which \"" + at->name + "\" holds");
        entries_.insert(at, Entry{order, std::move(name), std::move(action)});
    }
    bool Remove(int order) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.order == order; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : entries_) names.push_back(e.name);
        return names;
    }

private:
    std::string what_;
    std::vector<Entry> entries_;
};

}  // namespace core
