#pragma once
#include <string>
#include <vector>

#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/tween/Tween.h"
#include "ui/UIPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// A short popup over the home that shows foods just received, one slot per food with its picture, a
// turning glow and its count; it closes itself two seconds after its last setup.
class PopupGetFoodEvent : public UIPopup {
public:
    PopupGetFoodEvent() = default;
    TIBBELOT_CLONEABLE(PopupGetFoodEvent)
    static constexpr const char* Kind = "PopupGetFoodEvent";
    static constexpr float kShowSeconds = 2.f;

    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    std::vector<engine::Ref<engine::GameObject>> rotateEffectObjects;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Text>> texts;
    engine::Ref<engine::Button> button;
    std::vector<std::string> foodIDs;
    std::vector<int> foodCounts;

    // Shows one slot per food, up to the number of slots; with lists of different lengths the shorter
    // counts. A second setup while the popup shows starts its two seconds again.
    void Setup(const std::vector<std::string>& ids, const std::vector<int>& counts);

    // Makes the popup, inactive, under a popup layer.
    static UIPopup* Build(engine::GameObject* parent);

protected:
    void OnHide() override;

private:
    engine::Task<> HideLater();
    void StopEffects();

    engine::OwnedRoutine _hideRoutine;
    std::vector<engine::tween::Tween> _spins;
};
