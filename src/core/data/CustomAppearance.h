#pragma once
#include "core/data/IAppearance.h"

namespace Data {

// A look chosen on top of the pet's own species (a skin of another unlocked species).
class CustomAppearance : public IAppearance {
public:
    CustomAppearance() = default;
    explicit CustomAppearance(CharacterType type) : cType(type) {}
    CharacterType CType() const override { return cType; }

    CharacterType cType = CharacterType::Cheese;

    template <class V>
    void VisitFields(V& v) {
        v("cType", cType);
    }
    bool operator==(const CustomAppearance& other) const { return cType == other.cType; }
};

}  // namespace Data
