#include "core/boot/VersionCheckManager.h"

std::shared_ptr<CustomizableAsyncOperation> VersionCheckManager::GetAsyncOperation() {
    return CustomizableAsyncOperation::Create([this] { return _isInitialized; }, [this] { return _progress; });
}

void VersionCheckManager::StartProcess() {
    _isInitialized = true;
    _progress = 1;
}
