/*
 * Holds references that turn empty when their text is destroyed, and gives the live ones the
 * current font. A language change runs through OnLanguageChange and UpdateFonts to UpdateFont for
 * each live text, while registration calls UpdateFont directly once initialised. Texts registered
 * before that are only listed until the next update.
 */
#include "core/localization/FontManager.h"

#include <algorithm>

#include "core/Localize.h"
#include "platform/ui/Text.h"

namespace Localization {

void FontManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    // The lambda captures this, so it must not outlive the component, hence the owner argument.
    if (Localize* service = Localize::Instance())
        service->Subscribe([this](Languages language) { OnLanguageChange(language); }, this);
}

void FontManager::RegisterTextComponent(engine::Text* text) {
    if (!text || text->IsDestroyed()) return;
    // Destroyed texts leave the list here, so it does not grow over scene loads.
    std::erase_if(textComponents, [](const engine::Ref<engine::Text>& t) { return !t; });
    if (std::any_of(textComponents.begin(), textComponents.end(),
                    [text](const engine::Ref<engine::Text>& t) { return t.Get() == text; }))
        return;
    textComponents.emplace_back(text);
    if (_isInitialized) UpdateFont(text);
}

void FontManager::UnregisterTextComponent(engine::Text* text) {
    if (!text) return;
    // Empty references are dropped along with the match.
    std::erase_if(textComponents,
                  [text](const engine::Ref<engine::Text>& t) { return !t || t.Get() == text; });
}

void FontManager::OnLanguageChange(Languages) {
    UpdateFonts();
}

void FontManager::UpdateFonts() {
    // Works on a copied list, so registering or unregistering a text meanwhile does not disturb
    // the loop.
    for (engine::Text* text : TextComponents()) UpdateFont(text);
}

void FontManager::UpdateFont(engine::Text* text) {
    if (!text) return;
    Localize* service = Localize::Instance();
    if (!service) return;
    auto face = service->GetCurrentFontAsset();
    if (!face || text->Font() == *face) return;
    text->SetFont(*face);
}

std::vector<engine::Text*> FontManager::TextComponents() const {
    std::vector<engine::Text*> alive;
    alive.reserve(textComponents.size());
    for (const auto& t : textComponents)
        if (engine::Text* text = t.Get()) alive.push_back(text);
    return alive;
}

}  // namespace Localization
