/*
 * Names an answer's category by casting the raw number to the enumeration; the detail code plays
 * no part.
 */
#include "platform/sdk/SdkResult.h"

namespace engine::sdk {

std::string SdkResult::CodeName() const {
    switch (static_cast<ResultCode>(code)) {
        case ResultCode::Success:
            return "SUCCESS";
        case ResultCode::InvalidParameter:
            return "INVALID_PARAMETER";
        case ResultCode::NotInitialized:
            return "NOT_INITIALIZED";
        case ResultCode::NotSignedIn:
            return "NOT_SIGNED_IN";
        case ResultCode::InternalFailure:
            return "INTERNAL_FAILURE";
        case ResultCode::NetworkFailure:
            return "NETWORK_FAILURE";
        case ResultCode::ServerFailure:
            return "SERVER_FAILURE";
        case ResultCode::NeedExit:
            return "NEED_EXIT";
    }
    // Reached by a number the enumeration lacks, such as -7. There is no default case, so a
    // compiler can warn when a new code has no name.
    return "UNKNOWN";
}

}  // namespace engine::sdk
