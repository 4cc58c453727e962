#pragma once
#include <string>

#include "minigames/island/MiniGameType.h"

namespace CollectiblesLand::Scripts {

// The island's scene parameter: what to open on arrival and who sent the player.
struct CollectiblesLandInitParam {
    static constexpr const char* FromMiniGamePopup = "PopupMiniGames";

    Scripts::MiniGameType MiniGameType = Scripts::MiniGameType::HideNSeek;
    std::string PreviousScreenName;

    bool IsEnterFromMiniGamePopup() const { return PreviousScreenName == FromMiniGamePopup; }
};

}  // namespace CollectiblesLand::Scripts
