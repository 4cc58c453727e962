#pragma once
#include <string_view>

#include "core/data/ISavable.h"
#include "core/data/TutorialType.h"
#include "platform/engine/rx/ReactiveDictionary.h"

namespace TBTutorial::Scripts {

// Tutorial progress (save id "TutorialSaveData"): the last finished step and completion per tutorial.
// Its file is read alone at start-up to decide whether an unfinished first run starts over.
class TutorialSaveData : public core::Savable<TutorialSaveData> {
public:
    static constexpr std::string_view TypeName = "TBTutorial.Scripts.TutorialSaveData";
    static constexpr std::string_view SaveId = "TutorialSaveData";

    TutorialSaveData() = default;
    TutorialSaveData(TutorialSaveData&&) = default;
    TutorialSaveData& operator=(TutorialSaveData&&) = default;

    engine::rx::ReactiveDictionary<TutorialType, int> tutorialProgress;
    engine::rx::ReactiveDictionary<TutorialType, bool> tutorialComplete;

    template <class V>
    void VisitFields(V& v) {
        v("tutorialProgress", tutorialProgress);
        v("tutorialComplete", tutorialComplete);
    }

    void Init() override {}
    void OnLoaded() override {}

    // -1 when nothing is stored.
    int GetTutorialProgress(TutorialType type) const;
    void SetTutorialProgress(TutorialType type, int progress);
    bool GetTutorialComplete(TutorialType type) const;
    void SetTutorialComplete(TutorialType type, bool complete);
};

}  // namespace TBTutorial::Scripts
