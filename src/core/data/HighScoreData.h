#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/data/ISavable.h"

namespace Data {

// The best score of every mini game (save id "HighScoreData").
class HighScoreData : public core::Savable<HighScoreData> {
public:
    static constexpr std::string_view TypeName = "Data.HighScoreData";
    static constexpr std::string_view SaveId = "HighScoreData";

    std::map<std::string, int> highScores;

    template <class V>
    void VisitFields(V& v) {
        v("highScores", highScores);
    }

    void Init() override {}
    void OnLoaded() override {}

    // Keeps the better score; saves on every call.
    void UpdateHighScore(const std::string& miniGameName, int score);
    int GetHighScore(const std::string& miniGameName) const;
};

}  // namespace Data
