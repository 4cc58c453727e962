#pragma once
#include "core/data/tables/CharacterType.h"

namespace Data {

// The pet's look: the species whose model it shows.
class IAppearance {
public:
    virtual ~IAppearance() = default;
    virtual CharacterType CType() const = 0;

protected:
    IAppearance() = default;
    IAppearance(const IAppearance&) = default;
    IAppearance& operator=(const IAppearance&) = default;
};

}  // namespace Data
