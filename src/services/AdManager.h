#pragma once
#include <memory>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"

namespace Advertisement {

// Boot step 8: the ad service, set up synchronously. Placements come with the ads work.
class AdManager : public Singleton<AdManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "Advertisement.AdManager";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        return CustomizableAsyncOperation::Create([this] { return _isInitialized; },
                                                  [this] { return _isInitialized ? 1.f : 0.f; });
    }
    void StartProcess() override { _isInitialized = true; }

    bool AutoBannerControlEnabled = true;

private:
    bool _isInitialized = false;
};

}  // namespace Advertisement
