#pragma once
#include <memory>

#include "core/boot/CustomizableAsyncOperation.h"

namespace Load {

// A boot step of the start-up queue: StartProcess starts the work and returns at once;
// the queue then polls the operation once per frame.
class IAsyncInit {
public:
    virtual ~IAsyncInit() = default;
    virtual std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() = 0;
    virtual void StartProcess() = 0;
};

}  // namespace Load
