#include "tutorial/Tutorial.h"

#include "core/data/StaticData.h"

namespace TBTutorial::Scripts {

bool Tutorial::IsComplete(TutorialType type, const TutorialSaveData* customData) const {
    const TutorialSaveData& record = customData ? *customData : Data::StaticData::TutorialSaveData();
    return record.GetTutorialComplete(type);
}

}  // namespace TBTutorial::Scripts
