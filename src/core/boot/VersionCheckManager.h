#pragma once
#include <memory>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"

// Boot step 4: the app version check. The game-server check is not built yet: the step
// completes at once, as when no usable answer arrives.
class VersionCheckManager : public Singleton<VersionCheckManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "VersionCheckManager";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;

    bool IsInitialized() const { return _isInitialized; }
    float Progress() const { return _progress; }

private:
    bool _isInitialized = false;
    float _progress = 0;
};
