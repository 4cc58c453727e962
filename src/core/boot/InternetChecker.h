#pragma once
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Task.h"

namespace InterentChecker {

enum class InternetReachabilityState { None = 0, NotReachable = 1, Reachable = 2 };

// A reachability probe: a GET of the connectivity host's "/generate_204", once when it starts and,
// on request, repeated at a fixed interval of real time.
class InternetChecker : public core::Singleton<InternetChecker> {
public:
    static constexpr std::string_view TypeName = "InterentChecker.InternetChecker";

    struct PingPongResult {
        bool isSuccess = false;
        std::optional<std::string> failReason;
        int time = -1;
        std::string address;
    };

    engine::Event<InternetReachabilityState> OnStateChanged;
    int internetCheckInterval = 5000;

    InternetReachabilityState state() const { return _state; }
    void SetState(InternetReachabilityState value);
    bool IsInternetReachable() const { return _state == InternetReachabilityState::Reachable; }
    bool IsAutoChecking() const { return isAutoChecking; }

    engine::Task<PingPongResult> Check();
    void StartAutoCheck();
    void StopAutoCheck() { isAutoChecking = false; }

    void Start() override;

private:
    engine::Task<> AutoCheckLoop();

    InternetReachabilityState _state = InternetReachabilityState::None;
    bool isAutoChecking = false;
    // The loop may still be winding down after a stop; a new start then keeps that one going.
    bool _isLoopRunning = false;
};

}  // namespace InterentChecker

// The component of the same name without behaviour.
class InterentCheckerComponent : public engine::Component {};
