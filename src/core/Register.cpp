#include "core/Register.h"

#include "core/Localize.h"
#include "core/boot/BootSteps.h"
#include "core/boot/FrameSettle.h"
#include "core/boot/Scenes.h"
#include "core/boot/UserPermissionManager.h"
#include "core/boot/VersionCheckManager.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"
#include "platform/net/HttpClient.h"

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
    auto& settles = FrameSettles();
    // The start reaches the same frame whatever the key's worker speed: the key is ready before the first.
    settles.Add(10, "SaveNLoadManager.WaitForKey", [](const CountedFrame& frame) {
        if (frame.index == 0) SaveNLoadManager::WaitForKey();
    });
    // A frame waits, up to its own length, for a transfer in flight: game time then keeps pace with the
    // network instead of timing it out in a burst of frames.
    settles.Add(30, "HttpClient.WaitForActivity", [](const CountedFrame& frame) {
        engine::net::HttpClient::Current().WaitForActivity(frame.seconds);
    });
}

}  // namespace core
