#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace Localization {

// Keeps its text showing `key` in the current language.
class LocalizeText : public engine::Component {
public:
    LocalizeText() = default;
    explicit LocalizeText(std::string key, bool initOnAwake = true)
        : key(std::move(key)), initOnAwake(initOnAwake) {}
    TIBBELOT_CLONEABLE(LocalizeText)
    // A copy takes the settings and subscribes for itself.

    std::string key;
    bool initOnAwake = true;

    // The first call takes the text component and subscribes to the language; later calls do nothing.
    void Initialize();

    void Awake() override;

private:
    engine::Fresh<bool> _isInitialized = false;
    engine::Fresh<engine::Ref<engine::Text>> text;
};

}  // namespace Localization
