#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/audio/UIAudioType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Observable.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The parts of one widget, reached by text key, so a bar button, a list cell or a card needs no class
// of its own. The scene that builds the widget fills the three dictionaries. Optionally a button with the
// shared press animation and the click sound.
class UIItem : public engine::Component {
public:
    UIItem() = default;
    TIBBELOT_CLONEABLE(UIItem)

    std::map<std::string, engine::Ref<engine::Image>> images;
    std::map<std::string, engine::Ref<engine::Text>> texts;
    std::map<std::string, engine::Ref<engine::GameObject>> comps;

    // The part under key; none, with an error logged, when the key is not registered (or its part is gone).
    engine::Image* GetImage(const std::string& key);
    engine::Text* GetText(const std::string& key);
    // The T of the object under key; none without a log when that object has no T.
    template <class T>
    T* GetCustomComponent(const std::string& key);

    // Gets or adds the item's button with the press animation; drops the listeners code added earlier
    // (scene-wired ones stay) and adds one that plays clickSound on the interface channel.
    engine::Button* CreateButton(UIAudioType clickSound = UIAudioType::ButtonClick);
    // A button whose click plays the sound, then runs action. Given an interactable value, the button
    // follows it for the item's lifetime, starting with its current value. Calling it again replaces
    // the action; an earlier interactable subscription stays.
    UIItem* Clickable(engine::Delegate<void()> action, UIAudioType clickSound = UIAudioType::ButtonClick,
                      engine::rx::Observable<bool> interactableProperty = {});
    // Sets the interactable state of the item's button, when it has one.
    void SetInteractable(bool interactable);

private:
    engine::GameObject* GetCompObject(const std::string& key);
};

template <class T>
T* UIItem::GetCustomComponent(const std::string& key) {
    engine::GameObject* g = GetCompObject(key);
    return g ? g->GetComponent<T>() : nullptr;
}
