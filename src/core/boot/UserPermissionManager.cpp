#include "core/boot/UserPermissionManager.h"

namespace UserPermission {

std::shared_ptr<CustomizableAsyncOperation> UserPermissionManager::GetAsyncOperation() {
    return CustomizableAsyncOperation::Create([this] { return _isInitialized; }, [this] { return _initProgress; });
}

void UserPermissionManager::StartProcess() {
    _isInitialized = true;
    _initProgress = 1;
}

void UserPermissionManager::SetPermissionGrade(PermissionGrade grade) {
    _permissionGrade = grade;
    OnUserPermissionChanged.Invoke(grade);
}

}  // namespace UserPermission
