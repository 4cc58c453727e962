/*
 * Switches a button between two looks by toggling a pair of objects and the button's interactable
 * state. The button is found or added on first request, so SetActive and AddListener need not wait
 * for Awake, but the looks change only once their objects are set.
 */
#include "ui/widgets/ButtonActive.h"

#include "core/ExtendClass.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void ButtonActive::Awake() {
    if (!Enabled) Enabled.Reset(ExtendClass::FindSceneObject(GetTransform(), "Enabled"));
    if (!Disabled) Disabled.Reset(ExtendClass::FindSceneObject(GetTransform(), "Disabled"));
    Button();
}

engine::Button* ButtonActive::Button() {
    if (!m_Button) {
        auto* button = GetComponent<engine::Button>();
        m_Button.Reset(button ? button : GetGameObject()->AddComponent<engine::Button>());
    }
    return m_Button.Get();
}

void ButtonActive::SetActive(bool active) {
    engine::Button* button = Button();
    if (active) {
        button->SetInteractable(true);
    } else {
        button->SetInteractable(interactableOnDisable);
        // A press animation cut half way must not leave the button shrunk.
        button->GetTransform()->SetLocalScale(glm::vec3(1.f));
    }
    if (auto* on = Enabled.Get()) on->SetActive(active);
    if (auto* off = Disabled.Get()) off->SetActive(!active);
}

void ButtonActive::AddListener(std::function<void()> onClick) {
    // An empty function is dropped here, since calling one would throw at the tap.
    if (onClick) Button()->onClick().AddListener(engine::Delegate<void()>(std::move(onClick)));
}

bool ButtonActive::IsActive() const {
    const engine::GameObject* on = Enabled.Get();
    // Also false while a parent is hidden or when there is no Enabled object, whatever SetActive
    // was last given.
    return on && on->ActiveInHierarchy();
}
