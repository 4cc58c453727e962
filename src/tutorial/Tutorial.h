#pragma once
#include "core/Singleton.h"
#include "core/data/TutorialSaveData.h"
#include "core/data/TutorialType.h"
#include "platform/engine/Event.h"

namespace TBTutorial::Scripts {

// The tutorial service. Its managers come with the tutorial work; completeness is read from the
// tutorial save record.
class Tutorial : public Singleton<Tutorial> {
public:
    static constexpr std::string_view TypeName = "TBTutorial.Scripts.Tutorial";

    void Init() {
        _isInitialized = true;
        OnInitialized.Invoke();
    }
    bool IsInitialized() const { return _isInitialized; }
    // Whether the record (the live one when none is given) marks the tutorial of type complete.
    bool IsComplete(TutorialType type, const TutorialSaveData* customData = nullptr) const;
    // Starts the tutorial of type at its next step. There is no first-run tutorial yet: the first
    // run is recorded as complete and play starts at once in the living room.
    void StartTutorial(TutorialType type);

    engine::Event<> OnInitialized;

private:
    bool _isInitialized = false;
};

}  // namespace TBTutorial::Scripts
