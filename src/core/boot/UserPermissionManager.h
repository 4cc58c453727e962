#pragma once
#include <memory>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "platform/engine/Event.h"

namespace UserPermission {

enum class PermissionGrade { None = 0, User = 1, Tester = 2, Admin = 3 };

// Boot step 3: the player's permission grade. The game-server check is not built yet: the step
// completes at once and the grade stays None, which grants nothing.
class UserPermissionManager : public Singleton<UserPermissionManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "UserPermission.UserPermissionManager";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;

    PermissionGrade GetPermissionGrade() const { return _permissionGrade; }
    // Raised with the new grade whenever it is set.
    static inline engine::Event<PermissionGrade> OnUserPermissionChanged;

    void SetPermissionGrade(PermissionGrade grade);

private:
    PermissionGrade _permissionGrade = PermissionGrade::None;
    bool _isInitialized = false;
    float _initProgress = 0;
};

}  // namespace UserPermission
