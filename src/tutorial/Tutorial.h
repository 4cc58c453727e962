#pragma once
#include "core/Singleton.h"
#include "platform/engine/Event.h"

namespace TBTutorial::Scripts {

enum class TutorialType { None = -1, Initial = 0 };
class TutorialSaveData;

// The tutorial service. Its managers and saved progress come with the tutorial work; with no saved
// progress no tutorial is complete.
class Tutorial : public Singleton<Tutorial> {
public:
    static constexpr std::string_view TypeName = "TBTutorial.Scripts.Tutorial";

    void Init() {
        _isInitialized = true;
        OnInitialized.Invoke();
    }
    bool IsInitialized() const { return _isInitialized; }
    bool IsComplete(TutorialType /*type*/, const TutorialSaveData* /*customData*/ = nullptr) const { return false; }

    engine::Event<> OnInitialized;

private:
    bool _isInitialized = false;
};

}  // namespace TBTutorial::Scripts
