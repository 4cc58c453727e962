#include "core/data/SaveNLoadManager.h"

#include "platform/device/PlayerPrefs.h"

void SaveNLoadManager::ResetAllLocalData() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}
