#pragma once
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/Observer.h"
#include "platform/engine/rx/Subscription.h"

namespace engine::rx::detail {

// The observers of one source, in subscription order. Notification runs over a snapshot, so a
// handler may subscribe or dispose (itself included); an observer disposed during a notification
// is not called later in it, one added during it is not called until the next one.
// The caller of Notify/Complete keeps the list alive for the call (a handler may destroy the source).
template <class T>
class ObserverList {
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // With `initial`, the new observer is called with it at once (after it joined the list, so a
    // value set from inside that call reaches it too).
    static Subscription Add(const std::shared_ptr<ObserverList>& self, Observer<T> observer,
                            const T* initial = nullptr) {
        if (self->closed_) return {};
        if (self->completed_) {
            if (observer.OnCompleted) observer.OnCompleted();
            return {};
        }
        auto node = std::make_shared<Node>(std::move(observer));
        self->nodes_.push_back(node);
        Subscription subscription(
            [list = std::weak_ptr<ObserverList>(self), weakNode = std::weak_ptr<Node>(node)] {
                auto n = weakNode.lock();
                if (!n) return;
                n->active = false;
                if (auto l = list.lock()) l->Remove(n.get());
            });
        if (initial && node->observer.OnNext) node->observer.OnNext(*initial);
        return subscription;
    }

    void Notify(const T& value) {
        if (completed_ || closed_ || nodes_.empty()) return;
        auto snapshot = nodes_;
        for (auto& node : snapshot) {
            if (node->active && node->observer.OnNext) node->observer.OnNext(value);
        }
    }

    void Complete() {
        if (completed_ || closed_) return;
        completed_ = true;
        auto snapshot = std::move(nodes_);
        nodes_.clear();
        for (auto& node : snapshot) {
            if (!node->active) continue;
            node->active = false;
            if (node->observer.OnCompleted) node->observer.OnCompleted();
        }
    }

    // The source is gone: nobody is called any more, not even the rest of a running notification.
    void Close() {
        closed_ = true;
        auto dying = std::move(nodes_);
        nodes_.clear();
        for (auto& node : dying) node->active = false;
        // `dying` is released last: an observer's captures may dispose other subscriptions of this list.
    }

    bool HasObservers() const { return !nodes_.empty(); }
    bool IsCompleted() const { return completed_; }

    // An observable over this list; subscribing after the list is gone yields an empty subscription.
    static Observable<T> MakeObservable(std::weak_ptr<ObserverList> list) {
        return Observable<T>([list = std::move(list)](Observer<T> observer) {
            auto l = list.lock();
            if (!l) return Subscription();
            return Add(l, std::move(observer));
        });
    }

private:
    struct Node {
        explicit Node(Observer<T> o) : observer(std::move(o)) {}
        Observer<T> observer;
        bool active = true;
    };

    void Remove(const Node* node) {
        auto it =
            std::find_if(nodes_.begin(), nodes_.end(), [node](const auto& n) { return n.get() == node; });
        if (it == nodes_.end()) return;
        auto keep = std::move(*it);
        nodes_.erase(it);
        // `keep` is released after the erase: the observer's captures may reach this list again.
    }

    std::vector<std::shared_ptr<Node>> nodes_;
    bool completed_ = false;
    bool closed_ = false;
};

}  // namespace engine::rx::detail
