#pragma once
#include <string>

class MiniGamePopup;

// The end of the popup games after their game-over panel: the best score is updated (and saved), then
// the result popup opens with the play's coins, the best score (this play included) and the score; it
// closes the game without the exit question.
namespace MiniGameResultFlow {

void ShowResult(MiniGamePopup& game, const std::string& highScoreKey, int score);

}  // namespace MiniGameResultFlow
