#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/rx/Observable.h"
#include "platform/engine/rx/ObserverList.h"
#include "platform/engine/rx/Subscription.h"

namespace engine::rx {

// A source the owner pushes values into. After OnCompleted it emits nothing more, and a late
// subscriber only receives the completion. When the subject is destroyed its observers are dropped
// without a completion; their subscriptions stay safe to dispose.
template <class T>
class Subject {
public:
    Subject() : observers_(std::make_shared<detail::ObserverList<T>>()) {}
    Subject(Subject&& other) noexcept = default;
    Subject& operator=(Subject&& other) noexcept {
        if (this != &other) {
            Close();
            observers_ = std::move(other.observers_);
        }
        return *this;
    }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { Close(); }

    // Takes the value by copy so handlers that change its origin do not change what later ones see.
    void OnNext(T value) {
        if (auto keep = observers_) keep->Notify(value);
    }
    void OnCompleted() {
        if (auto keep = observers_) keep->Complete();
    }
    bool HasObservers() const { return observers_ && observers_->HasObservers(); }

    Subscription Subscribe(std::function<void(const T&)> onNext,
                           std::function<void()> onCompleted = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }
    Subscription Subscribe(Observer<T> observer) const {
        if (!observers_) return {};
        return detail::ObserverList<T>::Add(observers_, std::move(observer));
    }
    Observable<T> AsObservable() const { return detail::ObserverList<T>::MakeObservable(observers_); }

private:
    void Close() {
        if (observers_) observers_->Close();
    }

    std::shared_ptr<detail::ObserverList<T>> observers_;
};

}  // namespace engine::rx
