#include "core/Register.h"

#include "core/Localize.h"
#include "core/boot/BootSteps.h"
#include "core/boot/Scenes.h"
#include "core/boot/UserPermissionManager.h"
#include "core/boot/VersionCheckManager.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"

namespace core {

void Register() {
    auto& steps = Load::BootSteps();
    steps.Add(10, "Localization.Localize", [] { return Localization::Localize::Instance(); });
    steps.Add(30, "UserPermission.UserPermissionManager",
              [] { return UserPermission::UserPermissionManager::Instance(); });
    steps.Add(40, "VersionCheckManager", [] { return VersionCheckManager::Instance(); });
    steps.Add(50, "DataTableLoader", [] { return DataTableLoader::Instance(); });
    steps.Add(70, "SaveNLoadManager", [] { return SaveNLoadManager::Instance(); });
    boot::RegisterScenes();
}

}  // namespace core
