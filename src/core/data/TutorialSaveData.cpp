/*
 * Reads and changes per-tutorial progress and completion, with each setter requesting a save of
 * the whole record.
 */
#include "core/data/TutorialSaveData.h"

#include "core/data/SaveNLoadManager.h"

namespace TBTutorial::Scripts {

int TutorialSaveData::GetTutorialProgress(TutorialType type) const {
    int progress = -1;
    return tutorialProgress.TryGetValue(type, progress) ? progress : -1;
}

void TutorialSaveData::SetTutorialProgress(TutorialType type, int progress) {
    tutorialProgress.Set(type, progress);
    // The returned ticket goes unread, so a failed write is not noticed here.
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

bool TutorialSaveData::GetTutorialComplete(TutorialType type) const {
    bool complete = false;
    // A missing entry and a stored false both give false.
    return tutorialComplete.TryGetValue(type, complete) && complete;
}

void TutorialSaveData::SetTutorialComplete(TutorialType type, bool complete) {
    tutorialComplete.Set(type, complete);
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

}  // namespace TBTutorial::Scripts
