#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/engine/Task.h"

namespace Load {
class IAsyncInit;
}

namespace core {

// Where the core calls services of higher layers (main UI, pet, progression, platform services,
// tutorial). The higher layers register these at start-up; the core never includes them.
struct Seams {
    // Boot steps owned by higher layers, in the order the start-up queue needs them.
    std::function<Load::IAsyncInit*()> ZyvoManager;
    std::function<Load::IAsyncInit*()> UITextureLoader;
    std::function<Load::IAsyncInit*()> AdManager;

    // Main UI.
    std::function<void(bool)> SetUIVisibility;
    std::function<engine::Task<>()> LoadingCloudIn;
    std::function<engine::Task<>()> LoadingCloudOut;
    // Yes/no popup: text key, yes action. Used by the exit prompt.
    std::function<void(const std::string& textKey, std::function<void()> onYes)> ShowYesNo;
    std::function<void()> FontManagerInitialize;
    std::function<void(bool)> ShowDebugConsole;

    // The one-time initialisation of the in-game managers, in GameManager's order.
    std::function<void()> UIManagerInit;
    std::function<void()> CharacterManagerInit;
    std::function<void()> DidovazoduControllerInit;
    std::function<void()> DailyResetControllerInit;
    std::function<void()> VisualControllerInit;
    std::function<void()> TutorialInit;

    static Seams& Get();
    // Throws std::logic_error naming the seam when a required one was not registered.
    template <class F>
    static const F& Require(const F& f, const char* name) {
        if (!f) throw std::logic_error(std::string("service not registered: ") + name);
        return f;
    }
};

}  // namespace core
