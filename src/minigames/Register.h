#pragma once

namespace minigames {
// Registers the mini games' popups with the popup service, adds the avoid-poops button's behaviour
// to the home's bottom bar, and brings the island scene and its popups.
void Register();
}  // namespace minigames
