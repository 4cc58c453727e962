#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "core/data/tables/CharacterType.h"
#include "platform/engine/Fresh.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/ui/EventHandlers.h"
#include "ui/UIPopup.h"

namespace engine {
class Button;
class Image;
class PolygonChart;
class TabControl;
class Text;
}  // namespace engine

namespace CharInfoUI {

class PopupCharInfo;

// The drag area under the model: a horizontal drag turns it about its vertical axis.
class ModelRotator : public engine::Component, public engine::IDragHandler {
public:
    TIBBELOT_CLONEABLE(ModelRotator)
    ModelRotator() = default;
    engine::Ref<PopupCharInfo> popup;
    void OnDrag(engine::PointerEventData& e) override;
};

// The pet shown large, turnable, with its stats; opened from the evolution bar's portrait.
class PopupCharInfo : public UIPopup {
public:
    PopupCharInfo() = default;
    TIBBELOT_CLONEABLE(PopupCharInfo)
    static constexpr const char* Kind = "PopupCharInfo";
    enum TabPage { None = -1, Info = 0 };
    // Degrees of turn per pixel dragged.
    static constexpr float kTurnPerPixel = 0.5f;

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::TabControl> tabController;
    // The shown model: the species' picture, turned as a flat card would turn.
    engine::Ref<engine::Image> model;
    engine::Ref<engine::PolygonChart> chart;
    engine::Ref<engine::Text> charNameText;
    engine::Ref<engine::Text> infoTabLabel;
    // One (name, value) row per stat, in the stats' order.
    std::vector<std::pair<engine::Ref<engine::Text>, engine::Ref<engine::Text>>> statTexts;

    // The spot light's strength for a species; 0.6 for a value outside the species.
    static float GetLightIntensity(CharacterType type);

    // The first call wires the close button; later calls do nothing.
    void Init();
    void SetTab(TabPage tab);
    // Shows that species' model under its light. A species without a model keeps the light as it was.
    void SetCharacterObject(CharacterType type);
    CharacterType CurrentCharacterType() const { return _currentType; }
    float SpotLightIntensity() const { return _lightIntensity; }
    // Turns the model by degrees about its vertical axis; the angle stays within 0..360.
    void Turn(float degrees);
    float Angle() const { return _angle; }
    void ResetRotation();

    static UIPopup* Build(engine::GameObject* parent);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void RefreshInfo(CharacterType look);
    void ApplyModel();

    CharacterType _currentType = CharacterType::Cheese;
    float _lightIntensity = 0.6f;
    float _angle = 0.f;
    engine::Fresh<engine::rx::Subscription> _disposable;
    engine::Fresh<bool> _isInitialized{false};
};

}  // namespace CharInfoUI
