/*
 * Picks the fault that a call of an operation must report. Next counts the call, reads that
 * operation's setting afresh and passes the chosen text to Parse, which maps it to a kind.
 */
#include "platform/sdk/FaultScript.h"

#include <nlohmann/json.hpp>

#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"

namespace engine::sdk {

FaultKind FaultScript::Parse(const std::string& text) {
    if (text == "network") return FaultKind::Network;
    if (text == "fail") return FaultKind::Fail;
    if (text == "exit") return FaultKind::Exit;
    if (text == "noSignIn") return FaultKind::NoStoredSignIn;
    if (text == "implicitFailed") return FaultKind::ImplicitFailed;
    if (text == "conflict") return FaultKind::Conflict;
    if (text == "alreadySignedIn") return FaultKind::AlreadySignedIn;
    if (text == "notRegistered") return FaultKind::NotRegistered;
    if (text != "ok") Debug::LogWarning("Unknown platform fault \"" + text + "\" ignored");
    return FaultKind::None;
}

FaultKind FaultScript::Next(const std::string& operation) {
    // Counted before the setting is looked at, so calls made under a plain text or no setting use
    // up list positions too: a list set after two calls is first read at entry 2.
    const int call = calls_[operation]++;
    const auto entry =
        Settings::Get<nlohmann::json>(std::string(SettingPath) + "/" + operation, nlohmann::json());
    if (entry.is_string()) return Parse(entry.get<std::string>());
    if (entry.is_array()) {
        if (call >= static_cast<int>(entry.size())) return FaultKind::None;
        const auto& step = entry[static_cast<size_t>(call)];
        if (step.is_string()) return Parse(step.get<std::string>());
        Debug::LogWarning("Platform fault of \"" + operation + "\" is not a text; ignored");
        return FaultKind::None;
    }
    // Null is the default passed above for an absent setting, so it gives no warning.
    if (!entry.is_null())
        Debug::LogWarning("Platform fault of \"" + operation + "\" is neither a text nor a list; ignored");
    return FaultKind::None;
}

}  // namespace engine::sdk
