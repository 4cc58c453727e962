/*
 * Gives a tutorial kind, or None at -1 for no tutorial.
 */
#pragma once

namespace TBTutorial::Scripts {

enum class TutorialType { None = -1, Initial = 0 };

}  // namespace TBTutorial::Scripts
