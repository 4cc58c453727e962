#include "support/ReadyToEvolve.h"

#include "core/data/CharacterData.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialSaveData.h"
#include "support/SavedGame.h"

namespace testing_support {

bool PrepareAGameReadyToEvolve(const std::filesystem::path& dataDir, const char* password) {
    SavedGame game(dataDir, password);
    if (!game.Loaded()) return false;
    Data::StaticData::TutorialSaveData().SetTutorialComplete(TBTutorial::Scripts::TutorialType::Initial,
                                                             true);
    auto& pet = Data::StaticData::Character();
    pet.Exp.SetValue(pet.GetEvolutionNeedExp());
    // A little hungry and in need of the toilet: the replay's care fills the bar again.
    pet.CareData.UpdateCareValue(CareType::Hungry, 55 - pet.CareData.GetCareValue(CareType::Hungry));
    pet.CareData.UpdateCareValue(CareType::Clearness, 30 - pet.CareData.GetCareValue(CareType::Clearness));
    game.SaveAll();
    return true;
}

}  // namespace testing_support
