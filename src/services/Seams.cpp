#include "services/Seams.h"

#include "core/Seams.h"
#include "services/AdManager.h"
#include "services/ZyvoManager.h"

namespace services {

void RegisterSeams() {
    auto& s = core::Seams::Get();
    s.ZyvoManager = [] { return static_cast<Load::IAsyncInit*>(ZyvoManager::Instance()); };
    s.AdManager = [] { return static_cast<Load::IAsyncInit*>(Advertisement::AdManager::Instance()); };
}

}  // namespace services
