#pragma once
#include "core/Singleton.h"

// Owner of the pet object; creation, actions and evolution come with the pet work. Init marks it ready.
class CharacterManager : public Singleton<CharacterManager> {
public:
    static constexpr std::string_view TypeName = "CharacterManager";
    void Init() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};
