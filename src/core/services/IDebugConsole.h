#pragma once

namespace core {

// The in-game debug console, shown while GameManager's debug-console switch is on.
class IDebugConsole {
public:
    virtual ~IDebugConsole() = default;
    virtual void SetVisible(bool visible) = 0;

    // Without a console there is nothing to show.
    static IDebugConsole& Null();
};

class NullDebugConsole : public IDebugConsole {
public:
    void SetVisible(bool visible) override;
};

}  // namespace core
