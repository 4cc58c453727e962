/*
 * Turns a tap on the coin into one call of the action given to Init, which must run first to wire
 * the button. Showing and hiding just switch the object's active state, which IsShown reads back.
 */
#include "minigames/matching/CoinObject.h"

#include "minigames/matching/PairObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace minigames {

void CoinObject::Init(std::function<void()> action) {
    action_ = std::move(action);
    if (engine::GameObject* picture = GetGameObject()->Find("Image"))
        if (auto* image = picture->GetComponent<engine::Image>())
            image->SetAlphaHitTestMinimumThreshold(PairObject::kHitAlpha);
    if (auto* button = GetComponent<engine::Button>())
        button->onClick().AddListener(engine::Delegate<void()>(this, &CoinObject::OnClick));
}

void CoinObject::OnClick() {
    // The coin is hidden before the action runs, so an action that shows it again is not undone.
    const std::function<void()> action = action_;
    Hide();
    if (action) action();
}

void CoinObject::Show(glm::vec2 localPosition) {
    GetTransform()->SetLocalPosition({localPosition, 0.f});
    // Over the pieces, which came into the field after it.
    GetGameObject()->SetAsLastSibling();
    GetGameObject()->SetActive(true);
}

void CoinObject::Hide() {
    GetGameObject()->SetActive(false);
}

bool CoinObject::IsShown() const {
    return GetGameObject()->ActiveSelf();
}

}  // namespace minigames
