#pragma once

namespace core {

// Fills the seams that the core's own services answer (tables, money, sounds, volumes). They stay
// seams so tests can stand fakes in for them.
void RegisterCoreSeams();

}  // namespace core
