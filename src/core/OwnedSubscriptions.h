#pragma once
#include "platform/engine/rx/CompositeDisposable.h"

namespace core {

// The subscriptions a copyable component holds: a copy (Instantiate) starts with none of its own,
// since it subscribes itself when it is set up.
class OwnedSubscriptions : public engine::rx::CompositeDisposable {
public:
    OwnedSubscriptions() = default;
    OwnedSubscriptions(const OwnedSubscriptions&) : CompositeDisposable() {}
    OwnedSubscriptions& operator=(const OwnedSubscriptions&) { return *this; }
};

}  // namespace core
