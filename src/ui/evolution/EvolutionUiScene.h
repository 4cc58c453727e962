#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class GameObject;
}
class EvolutionView;
class EvolutionBar;
class BottomView;
class UIPopup;

namespace ui {

// Hands the scene's evolution view to UIManager and starts the evolution bar once the scene runs; the
// bar stands only while the pet is awake.
class EvolutionUiRoot : public engine::Component {
public:
    EvolutionUiRoot() = default;
    TIBBELOT_CLONEABLE(EvolutionUiRoot)
    engine::Ref<EvolutionView> view;
    engine::Ref<EvolutionBar> bar;
    void Start() override;

private:
    engine::Fresh<std::vector<engine::rx::Subscription>> _subscriptions;
};

// The evolution bar on the bottom bar, the touch hint and the level-up text, and the evolution view
// over the home (the in-game scene's main canvas, after the bars).
void BuildEvolutionUi(engine::GameObject& mainCanvas);
// The species grid popup and the priced confirmation popup.
UIPopup* BuildEvolutionTree(engine::GameObject* parent);
UIPopup* BuildEvolutionConfirm(engine::GameObject* parent);
// Registers the show's service and the scene part.
void RegisterEvolution();

}  // namespace ui
