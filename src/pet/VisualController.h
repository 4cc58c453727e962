#pragma once
#include "core/Singleton.h"

// The home view (camera waypoints, lights); its views come with the home work. Init marks it ready.
class VisualController : public Singleton<VisualController> {
public:
    static constexpr std::string_view TypeName = "VisualController";
    void Init() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};
