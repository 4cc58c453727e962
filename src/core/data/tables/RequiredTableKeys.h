#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "core/data/tables/DataTableKey.h"
#include "core/data/tables/IKey.h"

namespace Data {

// Every common key the game reads through the common table.
std::span<const std::string_view> CommonKeys();

// The keys the game reads from a table by name; a shipped or downloaded table without one of them
// fails to load.
std::vector<TableKey> RequiredTableKeys(DataTableKey table);

}  // namespace Data
