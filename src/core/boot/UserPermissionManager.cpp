/*
 * Runs the boot step that settles the player's permission grade. StartProcess launches Init, which
 * sends the user-status request and then waits for the grade to leave None; OnResponse sets it
 * from the reply. GetAsyncOperation gives the boot queue a view of the done flag and progress that
 * Init changes at its end.
 */
#include "core/boot/UserPermissionManager.h"

#include "core/Logger.h"

namespace UserPermission {

const char* ToString(PermissionGrade grade) {
    switch (grade) {
        case PermissionGrade::None:
            return "None";
        case PermissionGrade::User:
            return "User";
        case PermissionGrade::Tester:
            return "Tester";
        case PermissionGrade::Admin:
            return "Admin";
    }
    return "None";
}

std::shared_ptr<CustomizableAsyncOperation> UserPermissionManager::GetAsyncOperation() {
    // The lambdas read the fields at each call, so one operation object keeps up with Init.
    return CustomizableAsyncOperation::Create([this] { return _isInitialized; },
                                              [this] { return _initProgress; });
}

void UserPermissionManager::StartProcess() {
    StartRoutine([this] { return Init(); });
}

engine::Task<> UserPermissionManager::Init() {
    // A second start, during a run or after one, ends here and sends no second request.
    if (_isInitialized || _isInitProcessStarted) co_return;
    _isInitProcessStarted = true;
    _initProgress = 0;
    if (auto* network = NetworkLoadManager::Instance()) network->RequestCheckUserStatus();
    // Every request ends (a reply, an error or the client's time-out), so this wait ends too.
    auto answered = engine::Until([this] { return _permissionGrade != PermissionGrade::None; });
    co_await answered;
    CustomLogger::Logger::Log(std::string("User Permission is : ") + ToString(_permissionGrade));
    _isInitialized = true;
    _isInitProcessStarted = false;
    _initProgress = 1;
}

void UserPermissionManager::OnResponse(const std::optional<NetworkLoadManager::ResponseData>& res) {
    if (res)
        SetPermissionGrade(res->is_success ? PermissionGrade::Tester : PermissionGrade::User);
    else
        _permissionGrade = PermissionGrade::User;
}

// Clears the flags that make Init return at once, so the step can be started again.
void UserPermissionManager::Reset() {
    _isInitialized = false;
    _isInitProcessStarted = false;
    _initProgress = 0;
}

void UserPermissionManager::SetPermissionGrade(PermissionGrade grade) {
    _permissionGrade = grade;
    OnUserPermissionChanged.Invoke(grade);
}

}  // namespace UserPermission
