#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

// Category codes of the platform's answers. Negative values are failures.
enum class ResultCode : std::int32_t {
    Success = 0,
    InvalidParameter = -1,
    NotInitialized = -2,
    NotSignedIn = -3,
    InternalFailure = -4,
    NetworkFailure = -5,
    ServerFailure = -6,
    NeedExit = -17,
};

// Detail codes the game tests, and the stand-in's own for the failures it reports.
namespace DetailCode {
inline constexpr std::int32_t Success = 0;
inline constexpr std::int32_t AlreadyAuthorized = -1200006;
inline constexpr std::int32_t AccountConflict = -1200007;
inline constexpr std::int32_t NoStoredSignIn = -1200014;
inline constexpr std::int32_t ConflictSwitchedPlayer = -1200045;
inline constexpr std::int32_t ImplicitSignInFailed = -1200046;
inline constexpr std::int32_t ConflictKeptPlayer = -1200047;
inline constexpr std::int32_t DeviceNotRegistered = -1201300;
inline constexpr std::int32_t SetupFailed = -1100001;
inline constexpr std::int32_t NetworkUnreachable = -1100005;
inline constexpr std::int32_t ExitRequested = -1100017;
inline constexpr std::int32_t NotInitialized = -1100002;
inline constexpr std::int32_t NotSignedIn = -1100003;
inline constexpr std::int32_t InternalFailure = -1100004;
inline constexpr std::int32_t InvalidKey = -1300001;
inline constexpr std::int32_t StorageFailure = -1300004;
// The stand-in's own answers to account calls.
inline constexpr std::int32_t Cancelled = -1200010;              // the player closed the dialog
inline constexpr std::int32_t ProviderAlreadyLinked = -1200011;  // another account of it is linked
inline constexpr std::int32_t ProviderNotLinked = -1200012;
inline constexpr std::int32_t InvalidAccountName = -1200013;
// The stand-in's own: a file of this machine (its database, the device id) is unusable. No retry helps.
inline constexpr std::int32_t LocalStoreFault = -1100020;
}  // namespace DetailCode

// The platform's answer to one call.
struct SdkResult {
    std::int32_t code = 0;
    std::int32_t detailCode = 0;
    std::string message;

    // The platform's own rule: either code at zero or above counts.
    bool IsSuccess() const { return code >= 0 || detailCode >= 0; }
    bool IsExit() const { return code == static_cast<std::int32_t>(ResultCode::NeedExit); }
    bool IsLocalFault() const { return !IsSuccess() && detailCode == DetailCode::LocalStoreFault; }
    // The category code's enumeration name ("NETWORK_FAILURE"); "UNKNOWN" for a value we do not name.
    std::string CodeName() const;

    static SdkResult Ok() { return {}; }
    static SdkResult Failure(ResultCode code, std::int32_t detailCode, std::string message) {
        return {static_cast<std::int32_t>(code), detailCode, std::move(message)};
    }
};

}  // namespace engine::sdk
