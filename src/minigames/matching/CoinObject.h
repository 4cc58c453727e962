#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace minigames {

// The matching game's bonus coin: a button that pays and hides itself when tapped. Only its visible
// picture (child "Image") takes the tap.
class CoinObject : public engine::Component {
public:
    TIBBELOT_CLONEABLE(CoinObject)

    void Init(std::function<void()> action);
    void Show(glm::vec2 localPosition);
    void Hide();
    bool IsShown() const;

private:
    void OnClick();
    engine::Fresh<std::function<void()>> action_;
};

}  // namespace minigames
