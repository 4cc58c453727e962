/*
 * Copies the Characters rows out of the loader when made, then answers lookups by scanning them in
 * table order.
 */
#include "pet/CharacterDataTable.h"

#include "core/data/DataTableLoader.h"

CharacterDataTable::CharacterDataTable() {
    // Without a loader or its table the optional stays empty.
    if (DataTableLoader* loader = DataTableLoader::Instance())
        if (const auto* rows = loader->GetData<CharactersInfo>()) _charactersInfos = *rows;
}

std::optional<CharactersInfo> CharacterDataTable::TryGetCharacterInfo(int type) const {
    if (!_charactersInfos) return std::nullopt;
    for (const CharactersInfo& row : *_charactersInfos)
        if (row.key == type) return row;
    return std::nullopt;
}
