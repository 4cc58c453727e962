#pragma once
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/localization/Languages.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace Localization {

// Keeps every registered text in the face of the current language. A text keeps its own size,
// colour and outline; only the face changes.
class FontManager : public Singleton<FontManager> {
public:
    static constexpr std::string_view TypeName = "FontManager";

    // The first call subscribes to the language (tied to this component); later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // Ignores none and texts already listed; once initialised the text gets the current face at once.
    void RegisterTextComponent(engine::Text* text);
    void UnregisterTextComponent(engine::Text* text);

    void OnLanguageChange(Languages language);
    void UpdateFonts();
    // Gives `text` the current language's face, unless it has it already or the language has none.
    static void UpdateFont(engine::Text* text);

    // The registered texts still alive, in registration order.
    std::vector<engine::Text*> TextComponents() const;

private:
    std::vector<engine::Ref<engine::Text>> textComponents;
    bool _isInitialized = false;
};

}  // namespace Localization
