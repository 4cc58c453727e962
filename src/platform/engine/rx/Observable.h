#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/engine/rx/Observer.h"
#include "platform/engine/rx/Pair.h"
#include "platform/engine/rx/Subscription.h"

namespace engine::rx {

// A type-erased stream of values. Copies are cheap and share the same source. Every subscription
// to a derived observable runs its own operator state, so Skip counts per subscriber.
// A default-constructed observable never emits.
template <class T>
class Observable {
public:
    using SubscribeFunction = std::function<Subscription(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    Subscription Subscribe(Observer<T> observer) const {
        if (!subscribe_ || !*subscribe_) return {};
        return (*subscribe_)(std::move(observer));
    }
    Subscription Subscribe(std::function<void(const T&)> onNext,
                           std::function<void()> onCompleted = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    template <class F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Observable<U>([source = *this, selector = std::move(selector)](Observer<U> down) {
            return source.Subscribe(
                Observer<T>{[on = std::move(down.OnNext), selector](const T& value) mutable {
                                if (on) on(selector(value));
                            },
                            std::move(down.OnCompleted)});
        });
    }

    template <class P>
    Observable Where(P predicate) const {
        return Observable([source = *this, predicate = std::move(predicate)](Observer<T> down) {
            return source.Subscribe(
                Observer<T>{[on = std::move(down.OnNext), predicate](const T& value) mutable {
                                if (on && predicate(value)) on(value);
                            },
                            std::move(down.OnCompleted)});
        });
    }

    // Passes the first value and then only values that differ (operator!=) from the last passed one.
    Observable DistinctUntilChanged() const {
        return Observable([source = *this](Observer<T> down) {
            auto last = std::make_shared<std::optional<T>>();
            return source.Subscribe(Observer<T>{[on = std::move(down.OnNext), last](const T& value) {
                                                    if (last->has_value() && **last == value) return;
                                                    *last = value;
                                                    if (on) on(value);
                                                },
                                                std::move(down.OnCompleted)});
        });
    }

    // Drops the first `count` values each subscriber receives (on a ReactiveProperty, Skip(1) drops
    // the value delivered at subscription).
    Observable Skip(std::size_t count) const {
        return Observable([source = *this, count](Observer<T> down) {
            auto remaining = std::make_shared<std::size_t>(count);
            return source.Subscribe(Observer<T>{[on = std::move(down.OnNext), remaining](const T& value) {
                                                    if (*remaining > 0) {
                                                        --*remaining;
                                                        return;
                                                    }
                                                    if (on) on(value);
                                                },
                                                std::move(down.OnCompleted)});
        });
    }

    // From the second value on, emits each value together with the one before it.
    Observable<Pair<T>> Pairwise() const {
        return Observable<Pair<T>>([source = *this](Observer<Pair<T>> down) {
            auto previous = std::make_shared<std::optional<T>>();
            return source.Subscribe(Observer<T>{[on = std::move(down.OnNext), previous](const T& value) {
                                                    if (!previous->has_value()) {
                                                        *previous = value;
                                                        return;
                                                    }
                                                    // The state moves on before the call, so a value emitted
                                                    // from inside the handler pairs with this one.
                                                    Pair<T> pair{std::move(**previous), value};
                                                    *previous = value;
                                                    if (on) on(pair);
                                                },
                                                std::move(down.OnCompleted)});
        });
    }

private:
    std::shared_ptr<const SubscribeFunction> subscribe_;
};

}  // namespace engine::rx
