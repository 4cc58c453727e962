#pragma once
#include "core/boot/SceneName.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class Transform;
}

namespace AvoidPoops {

// The avoid-poops button of the home's bottom bar: hidden while the game rests, popping in and
// pulsing once it may be played.
class AvoidPoopsButton : public engine::Component {
public:
    engine::Ref<engine::Transform> scaleTarget;

    // Hidden at once; then, in the home and while active, shown as soon as the game may be played.
    void ResetButton();
    // Every button in the loaded scenes (the game over calls it).
    static void ResetAll();
    bool IsResting() const;
    void OnClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> WaitThenShow();
    engine::Task<> PopIn();
    void OnSceneChanged(SceneName scene);

    engine::OwnedRoutine _routine;
    bool _subscribed = false;
};

}  // namespace AvoidPoops
