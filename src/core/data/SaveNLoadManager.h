#pragma once
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"

// Boot step 7: loads every save record. No record is registered yet, so loading has nothing to do
// and the step completes when started.
class SaveNLoadManager : public Singleton<SaveNLoadManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "SaveNLoadManager";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override {
        return CustomizableAsyncOperation::Create([this] { return IsInitialized; },
                                                  [this] { return IsInitialized ? 1.f : 0.f; });
    }
    void StartProcess() override { IsInitialized = true; }

    // Loads one record by save id (none is registered yet).
    void LoadDataFromLocal(const std::string& /*saveId*/) {}
    // Deletes every local record and the preferences.
    void ResetAllLocalData();

    bool IsInitialized = false;
};
