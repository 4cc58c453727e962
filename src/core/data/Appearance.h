/*
 * Wraps a single stored species and returns it through CType; two appearances are equal exactly
 * when their species match, and a default one is Cheese.
 */
#pragma once
#include "core/data/IAppearance.h"

namespace Data {

// The pet's own species.
class Appearance : public IAppearance {
public:
    Appearance() = default;
    explicit Appearance(CharacterType type) : cType(type) {}
    CharacterType CType() const override { return cType; }

    CharacterType cType = CharacterType::Cheese;

    template <class V>
    void VisitFields(V& v) {
        v("cType", cType);
    }
    bool operator==(const Appearance& other) const { return cType == other.cType; }
};

}  // namespace Data
