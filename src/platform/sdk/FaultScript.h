#pragma once
#include <map>
#include <string>

namespace engine::sdk {

// The account answers a script can force: "noSignIn" (no stored sign-in), "implicitFailed",
// "conflict", "alreadySignedIn" (done, but answered as already signed in), "notRegistered".
enum class FaultKind {
    None,
    Network,
    Fail,
    Exit,
    NoStoredSignIn,
    ImplicitFailed,
    Conflict,
    AlreadySignedIn,
    NotRegistered
};

// Failures the stand-in platform plays back, from the setting "/platform/faults": one member per
// operation ("setup", "signIn", "signInDialog", "connect", "conflictDialog", "disconnect",
// "deletePlayer", "setGameData", "getGameData", "getMyGameData", "getUsersGameData").
// A text ("network", "fail", "exit", "ok") applies to every call; a list applies entry by entry to
// successive calls, and calls past its end succeed. The setting is read on every call, so a test can
// change it between calls.
class FaultScript {
public:
    static constexpr const char* SettingPath = "/platform/faults";

    // The fault for this call of the operation; counts the call.
    FaultKind Next(const std::string& operation);
    void ResetCounts() { calls_.clear(); }

    // "network", "fail", "exit"; "ok" and anything unknown (logged) are no fault.
    static FaultKind Parse(const std::string& text);

private:
    std::map<std::string, int> calls_;
};

}  // namespace engine::sdk
