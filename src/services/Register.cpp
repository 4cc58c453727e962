#include "services/Register.h"

#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/FrameSettle.h"
#include "core/localization/Extend.h"
#include "platform/sdk/SdkDialogs.h"
#include "platform/sdk/ZyvoPlatform.h"
#include "services/CloudStoreService.h"
#include "services/ServicePopups.h"
#include "services/ZyvoManager.h"
#include "services/ads/AdManager.h"

namespace services {

void Register() {
    static CloudStoreService cloud;
    core::Services::Register<core::ICloudStore>(&cloud);
    static ServicePopups popups;
    core::Services::Register<ui::IServicePopups>(&popups);
    // The platform's own dialogs speak the game's language where the table has their texts.
    engine::sdk::SdkTexts::SetSource([](const std::string& key) -> std::optional<std::string> {
        std::string text;
        if (Localization::Extend::TryLocalize(key, text)) return text;
        return std::nullopt;
    });
    auto& steps = Load::BootSteps();
    steps.Add(20, "ZyvoManager", [] { return ZyvoManager::Instance(); });
    steps.Add(80, "Advertisement.AdManager", [] { return Advertisement::AdManager::Instance(); });
    // The platform stand-in's answers come after the same number of frames whatever its worker's speed.
    core::FrameSettles().Add(20, "ZyvoPlatform.DrainAll",
                             [](const core::CountedFrame&) { engine::sdk::ZyvoPlatform::DrainAll(); });
}

}  // namespace services
