#pragma once
#include <optional>
#include <vector>

#include "core/data/tables/CharacterType.h"
#include "core/data/tables/CharactersInfo.h"

// The Characters rows, read once from the data tables when made.
class CharacterDataTable {
public:
    CharacterDataTable();
    // The first row whose key is the type; none without one (or without the table).
    std::optional<CharactersInfo> TryGetCharacterInfo(int type) const;
    std::optional<CharactersInfo> TryGetCharacterInfo(CharacterType type) const {
        return TryGetCharacterInfo(static_cast<int>(type));
    }

private:
    std::optional<std::vector<CharactersInfo>> _charactersInfos;
};
