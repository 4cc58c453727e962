/*
 * Combines the newest values of several sources through a selector. Subscribing creates a fresh
 * state, then attaches one observer per source; each observer writes its own slot and asks the
 * state to emit, which does nothing until all slots are filled. The returned subscription ends all
 * the source subscriptions together.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/rx/CompositeDisposable.h"
#include "platform/engine/rx/Observable.h"

namespace engine::rx {
namespace detail {

// State of a single subscription, kept alive by the source callbacks that share it.
template <class R, class F, class... Ts>
struct CombineLatestState {
    CombineLatestState(F s, Observer<R> d) : selector(std::move(s)), sink(std::move(d)) {}

    // An empty optional marks a source that hasn't emitted yet, which a default-constructed value
    // could not.
    std::tuple<std::optional<Ts>...> latest;
    std::size_t completed = 0;
    F selector;
    Observer<R> sink;

    void Emit() {
        const bool ready = std::apply([](const auto&... v) { return (v.has_value() && ...); }, latest);
        // Checked before the selector runs, so the selector is never called with a missing value
        // or without a receiver.
        if (!ready || !sink.OnNext) return;
        // Built before the call, so a handler that makes a source emit again cannot change it.
        R combined = std::apply([this](const auto&... v) { return selector(*v...); }, latest);
        sink.OnNext(combined);
    }
};

template <std::size_t I, class R, class F, class... Ts>
Subscription SubscribeSlot(const std::shared_ptr<CombineLatestState<R, F, Ts...>>& state,
                           const Observable<std::tuple_element_t<I, std::tuple<Ts...>>>& source) {
    using T = std::tuple_element_t<I, std::tuple<Ts...>>;
    return source.Subscribe(Observer<T>{[state](const T& value) {
                                            // Stored before Emit, so the selector sees the new
                                            // value. With slots {1, empty}, a 2 from the second
                                            // source gives {1, 2} and emits selector(1, 2).
                                            std::get<I>(state->latest) = value;
                                            state->Emit();
                                        },
                                        [state] {
                                            // The increment comes first so that it counts even
                                            // when no completion handler is set. A completed
                                            // source keeps its last value in its slot, and the
                                            // others go on combining with it.
                                            if (++state->completed == sizeof...(Ts) &&
                                                state->sink.OnCompleted)
                                                state->sink.OnCompleted();
                                        }});
}

// The comma fold subscribes from left to right. If two sources deliver a value during
// subscription, the first only fills its slot and the second triggers a single emission.
template <class R, class F, class... Ts, std::size_t... I>
void SubscribeAll(const std::shared_ptr<CombineLatestState<R, F, Ts...>>& state,
                  const std::tuple<Observable<Ts>...>& sources, CompositeDisposable& group,
                  std::index_sequence<I...>) {
    (group.Add(SubscribeSlot<I>(state, std::get<I>(sources))), ...);
}

template <class R, class F, class... Ts>
Observable<R> CombineLatestOf(F selector, std::tuple<Observable<Ts>...> sources) {
    return Observable<R>([selector = std::move(selector), sources = std::move(sources)](Observer<R> down) {
        // The selector is copied here, not moved, because the same observable can be subscribed to
        // again; a selector with state of its own starts afresh for each subscriber.
        auto state = std::make_shared<CombineLatestState<R, F, Ts...>>(selector, std::move(down));
        auto group = std::make_shared<CompositeDisposable>();
        SubscribeAll(state, sources, *group, std::index_sequence_for<Ts...>{});
        // The lambda shares ownership of the bag, which keeps the source subscriptions from being
        // disposed when this function returns.
        return Subscription([group] { group->Dispose(); });
    });
}

}  // namespace detail

// Emits selector(latest of each) once every source has emitted, then on each value of any source.
// Completes when all sources have completed.
template <class A, class B, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, F selector)
    -> Observable<std::decay_t<std::invoke_result_t<F&, const A&, const B&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
    // The tuple holds copies of the observables, so the result doesn't depend on the lifetime of
    // the arguments.
    return detail::CombineLatestOf<R>(std::move(selector), std::tuple<Observable<A>, Observable<B>>(a, b));
}

// The three-source form differs only in the tuple; readiness and completion adapt to its size.
template <class A, class B, class C, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c, F selector)
    -> Observable<std::decay_t<std::invoke_result_t<F&, const A&, const B&, const C&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&, const C&>>;
    return detail::CombineLatestOf<R>(std::move(selector),
                                      std::tuple<Observable<A>, Observable<B>, Observable<C>>(a, b, c));
}

}  // namespace engine::rx
