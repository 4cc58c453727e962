#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace Localization {

// Its text follows the current language's face while enabled (registered with FontManager).
class LocalizableText : public engine::Component {
public:
    LocalizableText() = default;
    TIBBELOT_CLONEABLE(LocalizableText)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Fresh<engine::Ref<engine::Text>> _text;
};

}  // namespace Localization
