#include "services/Register.h"

#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "services/AdManager.h"
#include "services/CloudStoreService.h"
#include "services/ZyvoManager.h"

namespace services {

void Register() {
    static CloudStoreService cloud;
    core::Services::Register<core::ICloudStore>(&cloud);
    auto& steps = Load::BootSteps();
    steps.Add(20, "ZyvoManager", [] { return ZyvoManager::Instance(); });
    steps.Add(80, "Advertisement.AdManager", [] { return Advertisement::AdManager::Instance(); });
}

}  // namespace services
