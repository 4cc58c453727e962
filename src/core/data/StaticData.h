#pragma once

class ISavable;
class CareData;
namespace Data {
class OptionData;
class PlayerData;
class CharacterData;
class FoodData;
class CharacterCollection;
class HighScoreData;
class MissionData;
class AttendanceCheckData;
class EventFlagData;
class CouponData;
}  // namespace Data
namespace DailyReward {
class DailyRewardSaveData;
}
namespace Rooms::Data {
class RoomSaveData;
}
namespace CharacterCustomizing::Data {
class CharCustomizingSaveData;
}
namespace CollectiblesLand::Scripts::Data {
class CollectiblesLandSaveData;
}
namespace AdReward {
class AdRewardData;
}
namespace TBTutorial::Scripts {
class TutorialSaveData;
}

namespace Data {

// The one live record of every kind for the whole run, made with its constructor on first use and
// filled by loading.
class StaticData {
public:
    static OptionData& Option();
    static PlayerData& Player();
    static CharacterData& Character();
    static FoodData& Food();
    static DailyReward::DailyRewardSaveData& DailyResetReward();
    static Data::CharacterCollection& CharacterCollection();
    static HighScoreData& HighScore();
    static Rooms::Data::RoomSaveData& Room();
    static Data::MissionData& MissionData();
    static CharacterCustomizing::Data::CharCustomizingSaveData& CharCustomizingData();
    static AttendanceCheckData& AttendanceCheck();
    static EventFlagData& EventFlag();
    static CollectiblesLand::Scripts::Data::CollectiblesLandSaveData& CollectiblesLandSaveData();
    static AdReward::AdRewardData& AdRewardData();
    static Data::CouponData& CouponData();
    static TBTutorial::Scripts::TutorialSaveData& TutorialSaveData();

    // Puts every live record back in its constructor state, as at process start (tests that simulate
    // a restart). References taken earlier are invalid afterwards.
    static void RecreateAllForTests();
};

}  // namespace Data
