#pragma once
#include <optional>

class IState;

// A way out of a state. Validate gives the next state when the link may be taken.
class ILink {
public:
    virtual ~ILink() = default;
    virtual std::optional<IState*> Validate() = 0;
    virtual void Enable() {}
    virtual void Disable() {}
};
