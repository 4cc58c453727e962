#pragma once
#include <memory>
#include <optional>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/boot/NetworkLoadManager.h"
#include "platform/engine/Event.h"

namespace UserPermission {

enum class PermissionGrade { None = 0, User = 1, Tester = 2, Admin = 3 };
const char* ToString(PermissionGrade grade);

// Boot step 3: the player's permission grade, asked of the game server. Done once the user-status
// reply (or its failure) has set the grade.
class UserPermissionManager : public core::Singleton<UserPermissionManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "UserPermission.UserPermissionManager";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;
    engine::Task<> Init();
    // A record gives Tester when it reports success, else User, and raises the change event;
    // none (no usable reply) gives User without the event.
    void OnResponse(const std::optional<NetworkLoadManager::ResponseData>& res);
    void Reset();

    PermissionGrade GetPermissionGrade() const { return _permissionGrade; }
    // Raised with the new grade whenever it is set.
    static inline engine::Event<PermissionGrade> OnUserPermissionChanged;

    void SetPermissionGrade(PermissionGrade grade);

private:
    PermissionGrade _permissionGrade = PermissionGrade::None;
    bool _isInitialized = false;
    bool _isInitProcessStarted = false;
    float _initProgress = 0;
};

}  // namespace UserPermission
