#pragma once
#include <memory>

#include "platform/engine/Component.h"

namespace core {

// The base of every settings record passed to Initialize.
struct InitSetting {
    virtual ~InitSetting() = default;
};

// A component configured exactly once: the first Initialize keeps its setting and runs OnInitialize.
template <class T>
class InitializationRequired : public engine::Component {
public:
    T* Initialize(std::shared_ptr<InitSetting> setting = nullptr) {
        if (!isInitialized) {
            initSetting_ = std::move(setting);
            OnInitialize();
            isInitialized = true;
        }
        return static_cast<T*>(this);
    }
    bool IsInitialized() const { return isInitialized; }
    const std::shared_ptr<InitSetting>& GetInitSetting() const { return initSetting_; }

protected:
    virtual void OnInitialize() = 0;
    bool isInitialized = false;

private:
    std::shared_ptr<InitSetting> initSetting_;
};

}  // namespace core

using core::InitializationRequired;
using core::InitSetting;
