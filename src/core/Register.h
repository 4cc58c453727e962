#pragma once

namespace core {

// Adds the core's boot steps and scenes. Each layer has its own Register(); the game calls them all
// once at start-up, in any order: the registries keep their entries in the start-up order.
void Register();

}  // namespace core
