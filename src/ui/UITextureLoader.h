#pragma once
#include <memory>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"

// Boot step 6: the UI sprites. The registry comes with the sprite work; loading completes when started.
class UITextureLoader : public Singleton<UITextureLoader>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "UITextureLoader";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        return CustomizableAsyncOperation::Create([this] { return isLoaded; }, [this] { return isLoaded ? 1.f : 0.f; });
    }
    void StartProcess() override { isLoaded = true; }

    bool isLoaded = false;
};
