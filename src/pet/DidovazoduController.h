#pragma once
#include "core/Singleton.h"

// The care service (decay, sleep, touches, bubbles); its loop comes with the care work. Init marks it ready.
class DidovazoduController : public Singleton<DidovazoduController> {
public:
    static constexpr std::string_view TypeName = "DidovazoduController";
    void Init() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};
