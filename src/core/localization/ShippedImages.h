#pragma once
#include <string_view>

#include "core/localization/Languages.h"

namespace Localization {

class Localize;

// The short code of a language in the names of its shipped images ("logo_en", "logo_ja", ...).
std::string_view LanguageCode(Languages language);

// Fills the localised image table with the shipped images: the title logo of every language from the
// "Textures/Logo" sprites. An image already in the table is kept.
void AddShippedImages(Localize& localize);

}  // namespace Localization
