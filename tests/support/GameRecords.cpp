#include "support/GameRecords.h"

#include "core/data/CharacterCollection.h"
#include "core/data/CharacterData.h"
#include "core/data/DataTableLoader.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"

namespace testing_support {

void LoadRecordsWithFirstRunDone() {
    DataTableLoader::Instance()->StartProcess();
    Data::StaticData::Player().Init();
    Data::StaticData::Player().OnLoaded();
    Data::StaticData::Character().Init();
    Data::StaticData::CharacterCollection().Init();
    Data::StaticData::CharacterCollection().OnLoaded();
    // The rooms dressed as a loaded game has them, so the pet stands on its living-room spot.
    Data::StaticData::Room().OnLoaded();
    Data::StaticData::TutorialSaveData().SetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial,
                                                             true);
}

}  // namespace testing_support
