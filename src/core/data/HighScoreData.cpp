/*
 * Keeps the highest score per mini game in a map and writes the record after every report, even
 * one that beats nothing.
 */
#include "core/data/HighScoreData.h"

#include "core/data/SaveNLoadManager.h"

namespace Data {

void HighScoreData::UpdateHighScore(const std::string& miniGameName, int score) {
    auto it = highScores.find(miniGameName);
    // A first score is stored whatever its value, even a negative one.
    if (it == highScores.end())
        highScores.emplace(miniGameName, score);
    else if (score > it->second)
        it->second = score;
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

int HighScoreData::GetHighScore(const std::string& miniGameName) const {
    auto it = highScores.find(miniGameName);
    return it == highScores.end() ? 0 : it->second;
}

}  // namespace Data
