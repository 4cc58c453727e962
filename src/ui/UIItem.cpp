/*
 * Finds a widget's parts by key in three maps and sets up an optional button on the widget's own
 * object. The lookups share one pattern: log an error and return null when there is no live part.
 * Clickable builds on CreateButton, adding the caller's action and tying the interactable state to
 * an observable.
 */
#include "ui/UIItem.h"

#include <optional>

#include "core/audio/PlayUISound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnimator.h"

engine::Image* UIItem::GetImage(const std::string& key) {
    // Using find instead of the index operator keeps a failed lookup from adding an empty entry to
    // the map.
    auto it = images.find(key);
    if (it == images.end() || !it->second) {
        CustomLogger::Logger::LogError("Images에 " + key + "가 없습니다.", this);
        return nullptr;
    }
    return it->second.Get();
}

engine::Text* UIItem::GetText(const std::string& key) {
    auto it = texts.find(key);
    if (it == texts.end() || !it->second) {
        CustomLogger::Logger::LogError("Texts에 " + key + "가 없습니다.", this);
        return nullptr;
    }
    return it->second.Get();
}

engine::GameObject* UIItem::GetCompObject(const std::string& key) {
    auto it = comps.find(key);
    if (it == comps.end() || !it->second) {
        CustomLogger::Logger::LogError("Comps에 " + key + "가 없습니다.", this);
        return nullptr;
    }
    return it->second.Get();
}

engine::Button* UIItem::CreateButton(UIAudioType clickSound) {
    engine::GameObject* g = GetGameObject();
    auto* button = g->GetComponent<engine::Button>();
    if (!button) button = g->AddComponent<engine::Button>();
    // Clearing first keeps repeated calls from stacking listeners, so one click plays one sound.
    button->onClick().RemoveAllListeners();
    // The press animation shows the button's states, in place of the tint.
    if (!g->GetComponent<ButtonAnimator>()) g->AddComponent<ButtonAnimator>();
    button->SetTransition(engine::Selectable::Transition::None);
    // Interface sounds play at normal speed whatever the game's time scale.
    button->onClick().AddListener([clickSound] { core::PlayUISound(clickSound, false, false); });
    return button;
}

UIItem* UIItem::Clickable(engine::Delegate<void()> action, UIAudioType clickSound,
                          engine::rx::Observable<bool> interactableProperty) {
    engine::Button* button = CreateButton(clickSound);
    // This has to follow CreateButton, which would otherwise clear the action along with the older
    // listeners.
    button->onClick().AddListener(action);
    engine::Ref<engine::Button> target(button);
    interactableProperty
        .Subscribe([target](const bool& interactable) {
            // The subscription is tied to the item, not to the button, so the button may be gone
            // when a value arrives.
            if (engine::Button* b = target.Get()) b->SetInteractable(interactable);
        })
        .AddTo(*this);
    return this;
}

void UIItem::SetInteractable(bool interactable) {
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(interactable);
}
