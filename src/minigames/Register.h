#pragma once

namespace minigames {
// Registers the mini games' popups with the popup service and adds the avoid-poops button's behaviour
// to the home's bottom bar.
void Register();
}  // namespace minigames
