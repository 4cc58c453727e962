/*
 * Wires the grid's taps once, then redraws the items and the description from the character
 * collection each time the popup is enabled. The same all-collected test picks the description
 * text and decides whether a tap is accepted, so the grid is only a record until the collection is
 * complete. An accepted tap closes the popup, changes the pet's look and asks the home view for
 * the main room.
 */
#include "ui/evolution/PopupEvolutionTree.h"

#include <string>

#include "core/Services.h"
#include "core/data/CharacterCollection.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "pet/CharacterManager.h"
#include "pet/HomeView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void PopupEvolutionTree::Awake() {
    // A second pass would add the listeners again.
    if (_wired) return;
    _wired = true;
    if (auto* close = CloseButton.Get()) close->onClick().AddListener([this] { Hide(); });
    for (auto& [species, item] : CharUIItems)
        if (auto* i = item.Get()) {
            const CharacterType s = species;
            i->Clickable(engine::Delegate<void()>([this, s] { OnClick(s); }));
        }
}

void PopupEvolutionTree::OnEnable() {
    UpdateUIItems();
    SetText();
}

void PopupEvolutionTree::UpdateUIItems() {
    const auto& collection = Data::StaticData::CharacterCollection();
    const bool all = collection.IsAllCollected();
    for (auto& [species, item] : CharUIItems) {
        auto* i = item.Get();
        if (!i) continue;
        const auto level = collection.IsCharacterUnlocked(species);
        i->GetGameObject()->SetActive(level.has_value());
        // Unlocked at level 3 while other species are missing, an item shows "Lv.3" but takes no
        // tap.
        i->SetInteractable(all && level.has_value());
        if (level && i->texts.count("level")) i->GetText("level")->SetText("Lv." + std::to_string(*level));
    }
}

void PopupEvolutionTree::SetText() {
    if (auto* text = DescText.Get())
        text->SetText(Localization::Extend::ToLocalize(
            Data::StaticData::CharacterCollection().IsAllCollected() ? "completeinfo2" : "completeinfo"));
}

void PopupEvolutionTree::OnClick(CharacterType character) {
    Hide();
    CharacterManager::ChangeCustomAppearance(character);
    core::Services::Get<pet::IHomeView>().MoveToWaypoint(IngameWaypoint::Mainroom);
}
