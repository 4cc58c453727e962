#pragma once
#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/rx/CompositeDisposable.h"
#include "platform/engine/rx/Observable.h"

namespace engine::rx {

// Emits every value of every source, in the order they arrive; completes when all sources have.
template <class T, std::same_as<Observable<T>>... More>
Observable<T> Merge(const Observable<T>& first, const More&... more) {
    std::vector<Observable<T>> sources{first, more...};
    return Observable<T>([sources = std::move(sources)](Observer<T> down) {
        // One shared sink, so a handler with state of its own sees every source.
        auto sink = std::make_shared<Observer<T>>(std::move(down));
        auto remaining = std::make_shared<std::size_t>(sources.size());
        auto group = std::make_shared<CompositeDisposable>();
        for (const auto& source : sources) {
            group->Add(source.Subscribe(Observer<T>{[sink](const T& value) {
                                                        if (sink->OnNext) sink->OnNext(value);
                                                    },
                                                    [sink, remaining] {
                                                        if (--*remaining == 0 && sink->OnCompleted)
                                                            sink->OnCompleted();
                                                    }}));
        }
        return Subscription([group] { group->Dispose(); });
    });
}

}  // namespace engine::rx
