/*
 * Turns a finger on a pet model into calls to whoever registered interest. Listeners add a
 * delegate, the touch base class calls OnClick, and that invokes the event; letting go does
 * nothing here.
 */
#pragma once
#include "core/data/tables/CharacterType.h"
#include "core/input/TouchObject.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"

namespace CollectiblesLand::Scripts::Character {

// One island pet model; a finger coming down on it tells its listeners (hide-and-seek's find).
class LandChar : public TouchObject {
public:
    CharacterType GetCharacterType() const { return _characterType; }
    void SetCharacterType(CharacterType type) { _characterType = type; }
    void AddOnClickListener(const engine::Delegate<void()>& action) { _onClickAction.AddUnique(action); }
    void RemoveOnClickListener(const engine::Delegate<void()>& action) { _onClickAction.Remove(action); }

protected:
    void OnClick() override { _onClickAction.Invoke(); }
    void OnReleased() override {}

private:
    // Stands only until LandCharacterManager::Start writes the model's dictionary key over it; a
    // model outside that dictionary keeps reporting Cheese.
    CharacterType _characterType = CharacterType::Cheese;
    engine::Event<> _onClickAction;
};

}  // namespace CollectiblesLand::Scripts::Character
