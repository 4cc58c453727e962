/*
 * Probes one address and turns the outcome into a reachability state. Check hands a request to
 * NetworkHandler and suspends until the completion callback fills in the reply. Start runs it
 * once, and AutoCheckLoop repeats it while auto checking is on.
 */
#include "core/boot/InternetChecker.h"

#include "core/Logger.h"
#include "core/boot/NetworkHandler.h"
#include "core/boot/ServerAddress.h"

using CustomLogger::Logger;

namespace InterentChecker {

// An unchanged state raises no event, so repeated probes with the same outcome stay quiet. The
// state is stored first, so a listener that reads state() gets the new value.
void InternetChecker::SetState(InternetReachabilityState value) {
    if (value == _state) return;
    _state = value;
    OnStateChanged.Invoke(value);
}

void InternetChecker::Start() {
    StartRoutine([this]() -> engine::Task<> { co_await Check(); });
}

engine::Task<InternetChecker::PingPongResult> InternetChecker::Check() {
    const std::string address = boot::ServerAddress::ProbeUrl();
    engine::TaskCompletionSource<engine::net::HttpResponse> reply;
    try {
        engine::net::HttpRequest request;
        request.url = address;
        NetworkHandler::StartTransfer(std::move(request), [reply](engine::net::HttpResponse r) mutable {
            reply.TrySetResult(std::move(r));
        });
    } catch (const std::exception& e) {
        // A transfer that cannot start becomes a failed result rather than an exception, so the
        // auto-check loop carries on.
        SetState(InternetReachabilityState::NotReachable);
        Logger::LogError(std::string("Connection failed: ") + e.what());
        co_return PingPongResult{false, std::string(e.what()), -1, address};
    }
    engine::net::HttpResponse r = co_await reply.GetTask();
    if (r.result == engine::net::HttpResult::Success) {
        SetState(InternetReachabilityState::Reachable);
        Logger::LogWarning("Connected to the server");
        co_return PingPongResult{true, std::nullopt, -1, address};
    }
    SetState(InternetReachabilityState::NotReachable);
    Logger::LogError("Connection failed");
    co_return PingPongResult{false, r.error, -1, address};
}

void InternetChecker::StartAutoCheck() {
    if (isAutoChecking && _isLoopRunning) return;
    isAutoChecking = true;
    if (_isLoopRunning) return;
    StartRoutine([this] { return AutoCheckLoop(); });
}

engine::Task<> InternetChecker::AutoCheckLoop() {
    _isLoopRunning = true;
    // Lowers the flag on every way out, also when the routine is destroyed while it waits;
    // otherwise no later start could launch a loop.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_isLoopRunning};
    while (isAutoChecking) {
        co_await Check();
        // The wait begins after the reply, so at 5000 the probes are 5 seconds plus the probe's
        // own time apart.
        if (isAutoChecking) co_await engine::RealSeconds(internetCheckInterval / 1000.0);
    }
}

}  // namespace InterentChecker
